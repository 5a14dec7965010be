#pragma once

#include <array>

#include "tools/horses/rigging.h"

enum Leg { kLeftFore, kRightFore, kLeftHind, kRightHind, kLegCount };

constexpr bool IsFore(int leg) { return leg == kLeftFore || leg == kRightFore; }
constexpr float SideOf(int leg) { return leg == kLeftFore || leg == kLeftHind ? -1 : 1; }

constexpr int kTailBoneCount = 5;

// The bones from kUpperLeg on are those of the first leg: see LegBone.
enum Bone {
  kChest,
  kPelvis,
  kLowerNeck,
  kUpperNeck,
  kHead,
  kDock,
  kUpperLeg = kDock + kTailBoneCount,  // shoulder or thigh
  kMiddleLeg,                          // forearm or gaskin
  kCannon,
  kPastern,
  kHoof,
};

constexpr int kBonesPerLeg = kHoof - kUpperLeg + 1;
constexpr int kBoneCount = kUpperLeg + kBonesPerLeg * kLegCount;

constexpr int LegBone(int bone, int leg) { return bone < kUpperLeg ? bone : bone + leg * kBonesPerLeg; }

// The horse is modelled standing square, with its tail straight out behind.
constexpr Vector3 kPoll = Side(1.28f, 1.985f);
constexpr Vector3 kTailRoot = Side(-0.74f, 1.48f);
constexpr float kTailBoneLength = 0.18f;
constexpr Vector3 RestingToe(int leg) { return Side(IsFore(leg) ? 0.665f : -0.615f, 0); }

// From the head's own space, where the face runs along z from the poll, to the standing horse.
Matrix4 HeadPlacement();

struct Foot {
  // Of the toe, from where it rests.
  float forward = 0;
  float height = 0;
  float pitch = 0;
  // How far the pastern gives under the weight.
  float sink = 0;
};

struct HorsePose {
  float lift = 0;
  float pitch = 0;
  // The hindquarters come under the body.
  float tuck = 0;
  float neckPitch = 0;
  float neckTurn = 0;
  float headPitch = 0;
  // From the root to the tip, each against the one before. A positive angle raises the tail.
  std::array<float, kTailBoneCount> tailPitch{};
  float tailTurn = 0;
  // From 0 for a mane that lies to 1 for one that flies, and the phase of its ripple.
  float wind = 0;
  float ripple = 0;
  std::array<Foot, kLegCount> feet{};
};

// For each bone, what takes a point of the standing horse to its place in a pose.
using Skeleton = std::array<Matrix4, kBoneCount>;

Matrix4 ChestPlacement(const HorsePose& pose);
// A foot that is out of reach falls short.
Skeleton SolveSkeleton(const HorsePose& pose);

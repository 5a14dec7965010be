#pragma once

#include "tools/horses/skeleton.h"

// Pairs are left and then right.
struct RiderPose {
  Vector3 hips;
  // The pitch of the back, from upright.
  float lean = 0;
  float headPitch = 0;
  std::array<Vector3, 2> ankles;
  std::array<Vector3, 2> hands;
  // From the right hand.
  Vector3 whip;
  // Where each rein is held, and where it ends.
  std::array<Vector3, 2> grips;
  std::array<Vector3, 2> bit;
  // Where the reins pass over a harnessed horse's back.
  std::vector<Vector3> reinGuides;
};

enum class Seat { Racing, Trotting, Sulky };

RiderPose Riding(Seat seat, const HorsePose& horse);
RiderPose Waiting(const HorsePose& horse);

// Each of these is plain riding when `progress` is 0 or 1.
RiderPose Whipping(Seat seat, const HorsePose& horse, float progress);
// Up in the irons, with the whip held high.
RiderPose Saluting(Seat seat, const HorsePose& horse, float progress);
RiderPose PunchingTheAir(Seat seat, const HorsePose& horse, float progress);

/*
 * Turns a pose into one matrix per bone, each taking points of the standing horse straight to
 * their posed place. The trunk comes first, and neck, head and tail are chained from it, each
 * bone's own turn standing to the left of its parent's matrix so that joints can be given as they
 * are at rest. Legs come last, since they hang from the finished chest and pelvis. The foot fixes
 * hoof and pastern, the trunk fixes the upper bone, and the two bones between are bent to meet.
 */
#include "tools/horses/skeleton.h"

namespace {

constexpr Vector3 kCentreOfMass = Side(0.1f, 1.25f);
constexpr Vector3 kLoins = Side(-0.22f, 1.42f);
constexpr Vector3 kNeckRoot = Side(0.6f, 1.38f);
constexpr Vector3 kNeckMiddle = Side(0.95f, 1.68f);
constexpr Vector3 kAtlas = Side(1.24f, 1.89f);

struct LegBuild {
  Vector3 root;        // top of the shoulder blade, or hip
  Vector3 upperJoint;  // elbow or stifle
  Vector3 lowerJoint;  // knee or hock
  Vector3 fetlock;
  Vector3 coffin;
  // 1 where the lower joint bends forward.
  float bend;
  // The share of the whole leg's swing that the upper bone takes, and its pitch for each metre the leg is drawn up.
  float swing;
  float fold;
  // No bone joins a foreleg to the trunk: the shoulder rides up this far before the knee bends.
  float give;
};

constexpr LegBuild kForeleg = {Side(0.5f, 1.42f),
                               Side(0.515f, 0.93f),
                               Side(0.528f, 0.49f),
                               Side(0.525f, 0.17f),
                               Side(0.565f, 0.065f),
                               1,
                               0.62f,
                               -12,
                               0.11f};
// The two middle bones measure 0.502 + 0.395 = 0.897 m but span 0.859 m at rest, so the hock is
// bent even then.
constexpr LegBuild kHindLeg = {Side(-0.56f, 1.33f),
                               Side(-0.45f, 0.98f),
                               Side(-0.74f, 0.57f),
                               Side(-0.75f, 0.175f),
                               Side(-0.71f, 0.065f),
                               -1,
                               0.8f,
                               -48,
                               0};
// How far a leg may be drawn out of the body.
constexpr float kStretch = 0.12f;

// Turns about the resting start, then carries that to the new one. Nothing is scaled, so the far
// end meets `end` only if the distance is the same as at rest.
Matrix4 Between(const Vector3& restStart, const Vector3& restEnd, const Vector3& start, const Vector3& end) {
  return Pitch(PitchBetween(restEnd - restStart, end - start), restStart) * MatrixTranslation(start - restStart);
}

// The angle is measured on the posed trunk but applied at rest, which agrees because the trunk
// only pitches. A hind fetlock 0.1 m nearer to the hip adds 0.1 * -48 = -4.8 degrees, which brings
// the stifle forward.
Matrix4 SwingUpperLeg(const LegBuild& build, const Matrix4& trunk, const Vector3& fetlock) {
  const Vector3 resting = trunk.TransformDirection(build.fetlock - build.root);
  const Vector3 wanted = fetlock - build.root * trunk;
  const float drawnUp = resting.Length() - wanted.Length();
  return Pitch(PitchBetween(resting, wanted) * build.swing + drawnUp * build.fold, build.root) * trunk;
}

void SolveLeg(Skeleton& bones, int leg, const Foot& foot) {
  const LegBuild& build = IsFore(leg) ? kForeleg : kHindLeg;
  const Matrix4 hoof = Pitch(foot.pitch, RestingToe(leg)) * MatrixTranslation(Side(foot.forward, foot.height));
  const Matrix4 pastern = Pitch(-foot.sink, build.coffin) * hoof;
  const Vector3 target = build.fetlock * pastern;
  const Matrix4 upper = SwingUpperLeg(build, bones[IsFore(leg) ? kChest : kPelvis], target);

  const float middleLength = (build.lowerJoint - build.upperJoint).Length();
  const float cannonLength = (build.fetlock - build.lowerJoint).Length();
  const Vector3 reach = target - build.upperJoint * upper;
  const Vector3 down = reach.Normalized();
  const float lacking = reach.Length() - (middleLength + cannonLength);
  // A leg 0.15 m too short slides 0.12 m out of the body, and the foot gives up the other 0.03 m.
  // A foreleg with 0.2 m to spare rides up 0.11 m, and bending the knee takes up the rest.
  const Vector3 slide = down * std::clamp(lacking, -build.give, kStretch);
  const Vector3 shortfall = down * -std::max(lacking - kStretch, 0.0f);

  const Vector3 upperJoint = build.upperJoint * upper + slide;
  const Vector3 fetlock = target + shortfall;
  // For a leg that points straight down, the direction given here is forward, and `bend` reverses
  // it for the hock.
  const Vector3 lowerJoint =
      MiddleJoint(upperJoint, fetlock, middleLength, cannonLength, Side(-down.y, down.z) * build.bend);
  bones[LegBone(kUpperLeg, leg)] = upper * MatrixTranslation(slide);
  bones[LegBone(kMiddleLeg, leg)] = Between(build.upperJoint, build.lowerJoint, upperJoint, lowerJoint);
  bones[LegBone(kCannon, leg)] = Between(build.lowerJoint, build.fetlock, lowerJoint, fetlock);
  // Pastern and hoof share the shortfall, or the foot would come away from the cannon.
  bones[LegBone(kPastern, leg)] = pastern * MatrixTranslation(shortfall);
  bones[LegBone(kHoof, leg)] = hoof * MatrixTranslation(shortfall);
}

}  // namespace

Matrix4 HeadPlacement() { return Pitch(46) * MatrixTranslation(kPoll); }

Matrix4 ChestPlacement(const HorsePose& pose) {
  return Pitch(pose.pitch, kCentreOfMass) * MatrixTranslation({0, pose.lift, 0});
}

Skeleton SolveSkeleton(const HorsePose& pose) {
  Skeleton bones;
  bones[kChest] = ChestPlacement(pose);
  bones[kPelvis] = Pitch(-pose.tuck, kLoins) * bones[kChest];
  // The two shares of the pitch add up to 1, and each neck bone takes half the turn, so the head
  // inherits the whole.
  const auto bendNeck = [&](float share, const Vector3& joint) {
    return Pitch(pose.neckPitch * share, joint) * Turn(pose.neckTurn / 2, joint);
  };
  bones[kLowerNeck] = bendNeck(0.75f, kNeckRoot) * bones[kChest];
  bones[kUpperNeck] = bendNeck(0.25f, kNeckMiddle) * bones[kLowerNeck];
  bones[kHead] = Pitch(pose.headPitch, kAtlas) * bones[kUpperNeck];
  // Each bone builds on the one before, so a tailTurn of 4 degrees has grown to 20 by the last.
  for (int i = 0; i < kTailBoneCount; ++i) {
    const Vector3 joint = kTailRoot - Side(kTailBoneLength * static_cast<float>(i), 0);
    bones[kDock + i] =
        Turn(pose.tailTurn, joint) * Pitch(pose.tailPitch[i], joint) * bones[i == 0 ? kPelvis : kDock + i - 1];
  }
  for (int leg = 0; leg < kLegCount; ++leg) SolveLeg(bones, leg, pose.feet[leg]);
  return bones;
}

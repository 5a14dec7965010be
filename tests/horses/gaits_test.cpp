/*
 * Samples the pose functions of horse and rider over time and checks the resulting geometry:
 * hooves that grip the ground, the order of the beats, clearance above ground and hedge, and clips
 * that join without a jump. Hoof tests follow a toe through the solved skeleton, while the others
 * on the horse compare or measure the vertices of its posed skin. Poses stay in the horse's own
 * frame, so forward travel has to be added as speed times time.
 */
#include "tools/horses/gaits.h"

#include <gmock/gmock.h>

#include "tools/horses/horse_body.h"
#include "tools/horses/rider_poses.h"

namespace {

using testing::ElementsAre;

struct Pace {
  HorsePose (*pose)(float seconds, float speed);
  float speed;
};

constexpr Pace kPaces[] = {{GallopPose, 10}, {GallopPose, 12}, {GallopPose, 14},
                           {TrotPose, 8},    {TrotPose, 10},   {TrotPose, 12}};
constexpr int kSteps = 200;
constexpr float kStep = kStrideSeconds / kSteps;

Vector3 Toe(const HorsePose& pose, int leg) { return RestingToe(leg) * SolveSkeleton(pose)[LegBone(kHoof, leg)]; }

// The small tolerance absorbs rounding in the solved skeleton, which may leave a standing toe
// slightly above zero.
bool IsDown(const Vector3& toe) { return toe.y < 0.00001f; }

// Built on first use and then shared, since the tests pose it many times.
const Skin& Horse() {
  static const Skin skin = HorseSkin(1);
  return skin;
}

// The largest distance between matching vertices. Both shapes come from the same skin, so equal
// indices mean the same vertex.
float Difference(const HorsePose& a, const HorsePose& b) {
  const Shape first = Horse().Posed(a);
  const Shape second = Horse().Posed(b);
  float most = 0;
  for (size_t i = 0; i < first.vertices.size(); ++i) {
    most = std::max(most, (first.vertices[i].position - second.vertices[i].position).Length());
  }
  return most;
}

TEST(Gaits, AHoofOnTheGroundStaysWhereItIs) {
  for (const Pace& pace : kPaces) {
    for (int leg = 0; leg < kLegCount; ++leg) {
      SCOPED_TRACE(testing::Message() << "speed " << pace.speed << ", leg " << leg);
      int stepsDown = 0;
      float slide = 0;
      for (int step = 0; step < kSteps; ++step) {
        const Vector3 before = Toe(pace.pose(step * kStep, pace.speed), leg);
        const Vector3 after = Toe(pace.pose((step + 1) * kStep, pace.speed), leg);
        if (!IsDown(before) || !IsDown(after)) continue;
        ++stepsDown;
        // Seen from the horse, the ground runs backwards, so a gripping toe must lose speed *
        // kStep in z and the sum is zero. Absolute values keep slips in opposite directions from
        // cancelling out.
        slide += std::abs(after.z - before.z + pace.speed * kStep);
      }
      // Without a minimum of 29 steps on the ground, a hoof that never landed would pass with no
      // slide at all.
      EXPECT_GT(stepsDown, kSteps / 7);
      EXPECT_LT(slide, 0.03f);
    }
  }
}

TEST(Gaits, TheGallopHasFourBeatsAndTheTrotTwoDiagonalOnes) {
  // The legs that land together, and an empty beat where the last hoof leaves the ground.
  using Beat = std::vector<int>;
  const auto beatsOf = [](const Pace& pace) {
    std::vector<Beat> beats;
    for (int step = 0; step < kSteps; ++step) {
      Beat landing;
      int downBefore = 0;
      int downNow = 0;
      for (int leg = 0; leg < kLegCount; ++leg) {
        // The window covers one whole stride but starts ten steps early, so that a landing close
        // to time zero is found as the first beat and not at the end of the list.
        const bool before = IsDown(Toe(pace.pose((step - 10) * kStep, pace.speed), leg));
        const bool now = IsDown(Toe(pace.pose((step - 9) * kStep, pace.speed), leg));
        if (now && !before) landing.push_back(leg);
        downBefore += before;
        downNow += now;
      }
      if (!landing.empty() || (downBefore > 0 && downNow == 0)) beats.push_back(landing);
    }
    return beats;
  };
  EXPECT_THAT(beatsOf({GallopPose, 10}),
              ElementsAre(Beat{kLeftHind}, Beat{kRightHind}, Beat{kLeftFore}, Beat{kRightFore}, Beat{}));
  EXPECT_THAT(beatsOf({TrotPose, 10}),
              ElementsAre(Beat{kLeftFore, kRightHind}, Beat{}, Beat{kRightFore, kLeftHind}, Beat{}));
}

TEST(Gaits, NothingSinksIntoTheGround) {
  const auto expectAbove = [](const char* name, float length, const std::function<HorsePose(float)>& poseAt) {
    for (int frame = 0; frame < 48; ++frame) {
      MshBounds bounds;
      for (const MshVertex& vertex : Horse().Posed(poseAt(length * frame / 48)).vertices) bounds.Add(vertex.position);
      EXPECT_GT(bounds.Min().y, -0.015f) << name << " " << frame;
    }
  };
  for (const Pace& pace : kPaces) {
    expectAbove("running", kStrideSeconds, [&](float seconds) { return pace.pose(seconds, pace.speed); });
  }
  expectAbove("jump", kJumpSeconds, JumpPose);
  expectAbove("stumble", kJumpSeconds, StumblePose);
  expectAbove("looking about", kWaitSeconds, LookingAboutPose);
  expectAbove("pawing", kWaitSeconds, PawingPose);
}

TEST(Gaits, ClipsLoopAndJoin) {
  constexpr float kUnseen = 0.01f;
  for (const Pace& pace : kPaces) {
    // Stops just short of the full stride, because a pose function that wraps its time would
    // return the first pose again there and hide a jump.
    EXPECT_LT(Difference(pace.pose(0, pace.speed), pace.pose(kStrideSeconds - 0.0001f, pace.speed)), kUnseen);
  }
  // Leaps begin and end in the first pose of the gallop at speed 12, waits in the first pose of
  // looking about, so clips of a group can follow one another.
  for (const auto leap : {JumpPose, StumblePose}) {
    EXPECT_LT(Difference(leap(0), GallopPose(0, 12)), kUnseen);
    EXPECT_LT(Difference(leap(kJumpSeconds), GallopPose(0, 12)), kUnseen);
  }
  for (const auto wait : {LookingAboutPose, PawingPose}) {
    EXPECT_LT(Difference(wait(0), LookingAboutPose(0)), kUnseen);
    EXPECT_LT(Difference(wait(kWaitSeconds), LookingAboutPose(0)), kUnseen);
  }
}

TEST(Gaits, AJumpClearsTheHedge) {
  constexpr float kSpeed = 14;
  // The top of a hedge is brush, which a hoof may go through.
  constexpr float kSolidHeight = 0.8f;
  for (int frame = 0; frame < 24; ++frame) {
    const float seconds = frame / 48.0f;
    for (const MshVertex& vertex : Horse().Posed(JumpPose(seconds)).vertices) {
      // Looks only at vertices within 0.3 of a hedge 2 ahead of the start. At frame 6, after 0.125
      // seconds, the horse has come 1.75, so those with z from -0.05 to 0.55 count.
      if (std::abs(vertex.position.z + kSpeed * seconds - 2) > 0.3f) continue;
      ASSERT_GT(vertex.position.y, kSolidHeight) << frame;
    }
  }
}

// Ankles and bit must match exactly at speeds 8 and 14, so a rider's clip need not be made for
// each speed.
TEST(Riders, OnePoseFitsEverySpeed) {
  for (const auto& [seat, gait] : {std::pair(Seat::Racing, &GallopPose), {Seat::Sulky, &TrotPose}}) {
    const RiderPose slow = Riding(seat, gait(0.2f, 8));
    const RiderPose fast = Riding(seat, gait(0.2f, 14));
    EXPECT_EQ(slow.ankles, fast.ankles);
    EXPECT_EQ(slow.bit, fast.bit);
  }
}

}  // namespace

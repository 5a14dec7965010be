/*
 * Checks path splines against curves whose positions, tangents and curvature are known exactly.
 * FitPath turns two edge functions into a path, from which a spline is made directly or through a
 * written file, and the samples are compared with the formula. The remaining tests damage single
 * coefficients or whole paths to pin down what sampling gives for bad data.
 */
#include <limits>

#include "core/numbers.h"
#include "scene/path_spline.h"
#include "tests/scene/fixtures.h"
#include "tests/support/log_capture.h"
#include "tests/support/scratch_directory.h"
#include "tools/mesh/path_fitting.h"
#include "tools/mesh/scene_writer.h"

using testing::ElementsAre;
using testing::FloatNear;

namespace {

constexpr float kNan = std::numeric_limits<float>::quiet_NaN();

// Ten metres between points, along x.
MshPath Straight(int points) {
  const auto edge = [](float d) { return Vector3{d, 0, 0}; };
  return FitPath(10.f * (points - 1), points, edge, edge);
}

Vector3 PositionAt(const MshPathSpline& spline, float distance) {
  // The nines show up in a comparison if sampling leaves the output untouched.
  Vector3 position{9, 9, 9};
  spline.SampleCubic(distance, &position, nullptr);
  return position;
}

TEST(Spline, FollowsACircleEitherWayRound) {
  const ScratchDirectory scratch;
  constexpr float kRadius = 100;
  constexpr float kLength = 2 * kPi * kRadius;
  for (const float left : {1.f, -1.f}) {
    // The sign of z decides the way round. Moving a quarter of the length along turns this unit
    // vector into the direction of travel, which is how the tangents are checked below.
    const auto around = [&](float d) { return Vector3{std::cos(d / kRadius), 0, left * std::sin(d / kRadius)}; };
    const MshPath path = FitPath(
        kLength, 127, [&](float d) { return around(d) * kRadius; }, [&](float d) { return around(d) * 120; });
    ASSERT_TRUE(WriteScene({.path = path}, "splines/ring.msh"));
    MshPathSpline spline;
    ASSERT_TRUE(spline.Load("ring.msh", "splines"));
    EXPECT_THAT(spline.Values(), ElementsAre(200, kLength - 400));

    for (float distance = -20; distance < kLength + 20; distance += 7.3f) {
      // Distances before the start and past the end must give the end points.
      const float clamped = std::clamp(distance, 0.f, kLength);
      Vector3 a;
      Vector3 b;
      spline.SampleCubic(distance, &a, &b);
      EXPECT_THAT(a, NearVector(around(clamped) * kRadius, 0.002f));
      EXPECT_THAT(b, NearVector(around(clamped) * 120, 0.002f));
      spline.Sample(distance, &a, &b);
      EXPECT_THAT(a, NearVector(around(clamped + kLength / 4), 0.001f));
      EXPECT_THAT(b, NearVector(a, 0.001f));
      EXPECT_NEAR(spline.SampleCurvature(distance), left / kRadius, 0.00005f);
    }
  }
}

TEST(Spline, InterpolatesCurvatureBetweenPoints) {
  MshPath path = Straight(4);
  path.curveA[1].c2.z = 1;
  path.curveA[3].c1 = {0, 5, 0};
  const MshPathSpline spline(path);
  // Point 1 has a first derivative of 10 and a second of 2 x 1, so its curvature is 10 x 2 / 10^3
  // = 0.02. Point 0 has none, and a quarter of the way between them gives 0.005.
  EXPECT_FLOAT_EQ(spline.SampleCurvature(2.5f), 0.005f);
  // The last point's tangent is vertical, which leaves no direction on the ground to measure a
  // bend by.
  EXPECT_EQ(spline.SampleCurvature(30), std::numeric_limits<float>::max());
  EXPECT_EQ(spline.SampleCurvature(kNan), 0);
}

TEST(Spline, RepairsMissingPointsAfterTheFirstTwo) {
  MshPath path = Straight(5);
  path.curveA[1].c2.x = kNan;
  path.curveA[2] = path.curveA[3] = {{kNan, 1, 1}, {kNan, 1, 1}, {kNan, 1, 1}};
  const MshPathSpline spline(path);
  // Points 2 and 3 were replaced as a whole, since their ones in y and z are gone too. Point 1 is
  // not repaired, so sampling at 15 metres gives zeros.
  EXPECT_THAT(PositionAt(spline, 35), IsAt(35, 0, 0));
  EXPECT_EQ(PositionAt(spline, 15), Vector3());
}

TEST(Spline, SurfacesFollowTheLabelsAndEffortTheSlope) {
  MshPath path = Straight(7);
  path.labels = {{5, "ROUTE_PAVES"}, {30, "mud"}};
  const float rises[] = {9, 4, 2, 1, -4, -1, 9};
  for (int i = 0; i < 7; ++i) path.curveB[i].c1.y = rises[i];
  const MshPathSpline spline(path);

  using enum MshSurface;
  // Points lie 10 metres apart. The label at 5 reaches the points at 10, 20 and 30; the one at 30
  // takes over from the next point, and its text gives the normal surface.
  EXPECT_THAT(spline.Surfaces(), ElementsAre(Normal, Paved, Paved, Paved, Normal, Normal, Normal));
  EXPECT_TRUE(spline.HasSurface(Paved));
  EXPECT_FALSE(MshPathSpline(Straight(3)).HasSurface(Paved));
  // Effort is a running sum from 0. The steps here are 30, 19.17, 20, 1, 7 and 7, so it grows
  // downhill too.
  EXPECT_THAT(spline.Effort(),
              testing::Pointwise(FloatNear(0.01f), {0.f, 30.f, 49.17f, 69.17f, 70.17f, 77.17f, 84.17f}));
}

TEST(Spline, EmptyOrDegenerateSamplesToZeros) {
  LogCapture log;
  std::vector<MshPathSpline> splines = {MshPathSpline(Straight(3)), MshPathSpline(Straight(3))};
  splines[0].Release();
  // A failed load has to drop the path that the spline held before.
  EXPECT_FALSE(splines[1].Load("missing.msh", "nowhere"));
  // The values are not zero, so zeros in the samples cannot come from the data. The cases below
  // are a path with one point and paths whose length is zero, negative or not finite.
  const MshCurveSegment segment{{1, 1, 1}, {1, 0, 0}, {0, 0, 1}};
  splines.emplace_back(MshPath{10, {segment}, {segment}});
  for (const float length : {0.f, -5.f, kNan, std::numeric_limits<float>::infinity()}) {
    splines.emplace_back(MshPath{length, {segment, segment}, {segment, segment}});
  }
  for (const MshPathSpline& spline : splines) {
    Vector3 tangent{9, 9, 9};
    spline.Sample(5, nullptr, &tangent);
    EXPECT_EQ(tangent, Vector3());
    EXPECT_EQ(PositionAt(spline, 5), Vector3());
    EXPECT_EQ(spline.SampleCurvature(5), 0);
    EXPECT_EQ(spline.Values().size(), 2);
  }
}

}  // namespace

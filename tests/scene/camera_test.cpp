/*
 * Checks projection matrices, sphere culling and the controllers that steer a camera, against
 * numbers worked out by hand. A controller turns its position and target into a view in
 * UpdateViewMatrix, and a camera takes that over through SetViewFromController, so the calls come
 * in that order. Points are row vectors and stand to the left of their matrix.
 */
#include "scene/camera.h"

#include "core/numbers.h"
#include "scene/camera_controller.h"
#include "tests/scene/fixtures.h"

namespace {

TEST(Camera, ProjectsItsLens) {
  const MshCamera camera(54.4f, 4.f / 3, 1, 1300);
  // The lens angle is horizontal and in degrees: 1 / tan(54.4 / 2) = 1.94579 scales x, and y gets
  // that times the aspect of 4 / 3.
  constexpr float kCot = 1.9457894f;
  constexpr float kDepth = 1300.f / 1299;
  const float expected[] = {kCot, 0, 0, 0, 0, kCot * 4 / 3, 0, 0, 0, 0, kDepth, 1, 0, 0, -kDepth, 0};
  EXPECT_THAT(camera.projection.m, testing::Pointwise(testing::FloatNear(1e-5f), expected));
  EXPECT_THAT((Vector3{1, 3, 5} * camera.projectionNoDepth), IsAt(kCot, kCot * 4, 5));
}

TEST(Camera, CullsSpheresJustBeyondEachPlane) {
  // An angle of 90 and an aspect of 2 put the side planes at x = ±z and the upper and lower ones
  // at y = ±z / 2. The points below are in view space, hence the product with camera.world.
  MshCamera camera(90, 2, 1, 100);
  MshLookAtCamera eye;
  eye.position = {50, 3, 0};
  eye.target = {0, 3, 20};
  eye.UpdateViewMatrix();
  camera.SetViewFromController(eye);

  // A point on each plane, and the way out.
  const std::pair<Vector3, Vector3> planes[] = {{{10, 0, 10}, {1, 0, -1}}, {{-10, 0, 10}, {-1, 0, -1}},
                                                {{0, 5, 10}, {0, 2, -1}},  {{0, -5, 10}, {0, -2, -1}},
                                                {{0, 0, 1}, {0, 0, -1}},   {{0, 0, 100}, {0, 0, 1}}};
  for (const auto& [point, outward] : planes) {
    EXPECT_TRUE(camera.SphereInFrustum((point + outward.Normalized() * 0.49f) * camera.world, 0.5f));
    EXPECT_FALSE(camera.SphereInFrustum((point + outward.Normalized() * 0.51f) * camera.world, 0.5f));
  }

  float size = 0;
  float squaredDistance = 0;
  // The size is radius over depth, 2 / 20 = 0.1, as the cotangent is 1 here; the squared distance
  // is 9 + 400.
  EXPECT_TRUE(camera.SphereInFrustum(Vector3{3, 0, 20} * camera.world, 2, &size, &squaredDistance));
  EXPECT_NEAR(size, 0.1f, 1e-5f);
  EXPECT_NEAR(squaredDistance, 409, 0.01f);
  EXPECT_FALSE(camera.SphereInFrustum(Vector3{3, 0, 20} * camera.world, 2, nullptr, nullptr, 17.f));
  EXPECT_TRUE(camera.SphereInFrustum(camera.world.Position(), 2, &size));
  EXPECT_NEAR(size, 2, 1e-5f);
}

TEST(CameraController, LooksAtItsTargetAndMeasuresItsSpeed) {
  MshLookAtCamera eye;
  eye.position = {4, 0, 0};
  eye.UpdateViewMatrix();
  EXPECT_THAT((Vector3{0, 1, 2} * eye.view), IsAt(2, 1, 4));

  MshFollowCamera copy;
  copy.PlaceFromMatrix(eye);
  EXPECT_THAT(copy.target, IsAt(3, 0, 0));

  const Matrix4 view = eye.view;
  // With the target on the eye there is no direction to look in, so the previous view has to stay.
  eye.target = eye.position;
  eye.UpdateViewMatrix();
  EXPECT_EQ(eye.view, view);

  eye.Update(0.0005f);
  EXPECT_EQ(eye.velocity, Vector3());
  eye.position.y = 1;
  eye.Update(0.5f);
  EXPECT_THAT(eye.velocity, IsAt(0, 2, 0));
}

TEST(CameraController, OrbitStartsBehindTheHeading) {
  MshOrbitCamera orbit;
  orbit.target = {10, 1, 0};
  const Vector3 heading{0, 7, 3};
  orbit.Orbit(0, &heading);
  // The height of the heading is ignored: the eye sits 8 behind the target along z and 2 above it.
  EXPECT_THAT(orbit.position, IsAt(10, 3, -8));
  orbit.Orbit(kPi / 2);
  EXPECT_THAT(orbit.position, IsAt(18, 3, 0));
  EXPECT_THAT(orbit.target * orbit.view, IsAt(0, 0, std::sqrt(68.f)));

  orbit.tilt = kPi / 2;
  orbit.Orbit(0);
  // The point that lands on the eye is the position (18, 3, 0) turned a quarter about the world's
  // x axis.
  EXPECT_THAT((Vector3{18, 0, 3} * orbit.view), IsAt(0, 0, 0));
}

TEST(CameraController, FollowerLagsAndZoomsInOnlyBeyond45Metres) {
  MshFollowCamera camera;
  camera.position = {};
  camera.followed = {0, 0, 45};
  camera.Update(0.5f);
  EXPECT_EQ(camera.cotHalfFov, camera.wideCot);
  // Half a second covers 95 percent of the way: 45 x 0.95 = 42.75.
  EXPECT_THAT(camera.target, IsAt(0, 0, 42.75f));

  camera.followed.z = 45.1f;
  camera.Update(0.5f);
  EXPECT_NEAR(camera.cotHalfFov, (11.430f + 2.125f) / 2, 0.001f);

  MshCamera lens(90, 1, 1, 100);
  lens.SetLensFromController(camera);
  // The factor is 1.3 although the lens was built with an aspect of 1.
  EXPECT_FLOAT_EQ(lens.projection[5], camera.cotHalfFov * 1.3f);
}

}  // namespace

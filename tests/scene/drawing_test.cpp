/*
 * Renders a small scene built in code on a test device and checks the pixels where chosen world
 * points fall. SetUp writes the pictures and the mesh file and places the camera; each test then
 * loads the file into an MshRenderScene and draws it through Draw. One test compares colours
 * worked out from light and blending, the other compares whole screens drawn with and without the
 * meshes' copies in memory.
 */
#include "core/color.h"
#include "graphics/pictures/tga_writer.h"
#include "scene/camera.h"
#include "scene/camera_controller.h"
#include "scene/object_instance.h"
#include "scene/render_scene.h"
#include "tests/scene/fixtures.h"
#include "tests/support/scratch_directory.h"
#include "tests/support/test_device.h"
#include "tools/mesh/scene_builder.h"
#include "tools/mesh/scene_writer.h"

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;
// Enough for the scene and the cursor, but not for the scene twice.
constexpr int kBufferSlots = 8;

MATCHER_P3(IsColor, red, green, blue, "") {
  *result_listener << FormatText("%08X", arg);
  // Rounding in lighting and blending may shift a channel by a few steps, so 3 is allowed either
  // way. Alpha is not compared.
  return std::abs(RedOf(arg) - red) <= 3 && std::abs(GreenOf(arg) - green) <= 3 && std::abs(BlueOf(arg) - blue) <= 3;
}

// Red and green along the bottom, blue and white along the top.
Picture Quarters() {
  Picture picture(32, 32);
  const uint32_t colors[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF};
  // The column half adds 0 or 1 and the row half 0 or 2. Pixel (20, 3) is i = 116, so 116 % 32 /
  // 16 = 1 and 116 / 512 * 2 = 0, which is green.
  for (int i = 0; i < 32 * 32; ++i) picture.At(i % 32, i / 32) = colors[i % 32 / 16 + i / 512 * 2];
  return picture;
}

// A yellow post in the left half, and nothing in the right.
Picture Fence() {
  Picture picture(32, 32);
  for (int i = 0; i < 32 * 16; ++i) picture.At(i % 16, i / 16) = 0xFFFFFF00;
  return picture;
}

// A crate on a lawn, behind it a cone that walks, and before it two tinted panes and a fence.
MshScene Yard() {
  SceneBuilder builder;
  builder.AddSun({0, -0.8f, 0.6f}, {0.75f, 0.75f, 0.75f}, {0.25f, 0.25f, 0.25f});
  const int lawn = builder.AddMaterial({.name = "lawn", .lit = false});
  const int crate = builder.AddMaterial({.name = "crate", .picture = "quarters.tga", .repeats = false});
  const int plaster = builder.AddMaterial({.name = "plaster"});
  const int glass = builder.AddMaterial({.name = "glass", .type = MshMaterialType::AlphaBlend, .lit = false});
  const int fence = builder.AddMaterial({"fence", "fence.tga", MshMaterialType::CutOut, false, false});

  // This clip has to be added first, since Draw plays object 0 as the walker and draws the objects
  // from 1 on as they stand.
  builder.AddClip({"walk", 3, 1}, [&](int, int frame) {
    // The cone moves 4 to the right with each frame, so frames 0, 1 and 2 stand at x = 0, 4 and 8
    // from the walker's position.
    return Model{{plaster, LatheShape({{1, 0}, {0, 2}}, 24).Transform(MatrixTranslation({4.f * frame, 0, 0}))}};
  });
  // The nearer pane comes first, and the panes before what is behind them: only sorting gets this right.
  Shape panes = QuadShape({2, 0, -2}, {2, 0, 0}, {0, 2, 0}).Paint(0x80FF0000);
  panes.Append(QuadShape({2, 0, -1}, {2, 0, 0}, {0, 2, 0}).Paint(0x800000FF));
  builder.AddObject("panes", {{glass, panes}});
  builder.AddObject("fence", {{fence, QuadShape({-4, 0, -2}, {2, 0, 0}, {0, 2, 0})}});
  builder.AddObject("crate", {{crate, BoxShape({-1, -1, -1}, {1, 1, 1})}}, {0, 1, 0});
  builder.AddObject("lawn", {{lawn, QuadShape({-8, 0, -6}, {16, 0, 0}, {0, 0, 16}).Paint(0xFF008000)}});
  return builder.Scene();
}

class Drawing : public testing::Test {
 protected:
  void SetUp() override {
    // Both pictures and the mesh must be on disk before a test body loads the scene. A failed
    // ASSERT in SetUp keeps the test body from running.
    ASSERT_TRUE(WriteTga("quarters.tga", Quarters()) && WriteTga("fence.tga", Fence()));
    ASSERT_TRUE(WriteScene(Yard(), "yard.msh"));
    MshLookAtCamera eye;
    eye.position = {0, 5, -11};
    eye.UpdateViewMatrix();
    camera.SetViewFromController(eye);
  }

  void Draw(MshRenderScene& scene, float seconds) {
    MshObjectInstance walker(scene);
    walker.Play(0, seconds);
    // The matrix places the walker and centre tells where it is, so both have to get the same
    // point before SelectLod judges it against the camera.
    walker.matrix.SetPosition(walker.centre = {-4, 0, 5});
    ASSERT_TRUE(walker.SelectLod(camera));
    // The camera's chain comes first so that its matrices are in force for what follows. The
    // walker is local, so the frame must be drawn before Draw returns.
    DisplayList frame = {{DisplayCommand::RunList, camera.Chain()}, {DisplayCommand::RunList, walker.Chain()}};
    for (size_t i = 1; i < scene.Objects().size(); ++i) {
      frame.Add({DisplayCommand::RunList, scene.Objects()[i].lods[0].Chain()});
    }
    device.DrawFrame(frame);
  }

  // Gives the screen colour at the pixel where a world point falls. It does not test whether
  // something hides the point, so callers must choose points on the foremost surface.
  uint32_t ColorAt(const Vector3& point) const {
    // This projection leaves the depth in z, so dividing x and y by z gives -1 to 1 across the
    // screen. The origin, which the camera looks at, lands on pixel (160, 120); y is subtracted
    // because rows run downwards.
    const Vector3 seen = point * camera.view * camera.projectionNoDepth;
    return device.Pixel(int((1 + seen.x / seen.z) * kWidth / 2), int((1 - seen.y / seen.z) * kHeight / 2));
  }

  // Members are destroyed in reverse order, so the directory outlives the device and the camera.
  ScratchDirectory scratch;
  TestDevice device{kWidth, kHeight, 16, kBufferSlots};
  // The aspect must match kWidth / kHeight, 320 / 240.
  MshCamera camera{kMshDefaultFieldOfView, 4.f / 3, 1, 100};
};

TEST_F(Drawing, ShowsALitTexturedAnimatedSceneWithTransparentParts) {
  MshRenderScene scene(device.Renderer(), "yard.msh");
  Draw(scene, 0);
  const auto lawn = IsColor(0, 128, 0);
  EXPECT_THAT(ColorAt({0, 0, -4}), lawn);
  // The crate's front gets 0.25 + 0.75 x 0.6 of the light, and its top 0.25 + 0.75 x 0.8.
  EXPECT_THAT(ColorAt({-0.5f, 0.5f, -1}), IsColor(178, 0, 0));
  EXPECT_THAT(ColorAt({0.5f, 0.5f, -1}), IsColor(0, 178, 0));
  EXPECT_THAT(ColorAt({-0.5f, 1.5f, -1}), IsColor(0, 0, 178));
  // The top face shows its white quarter here: 0.85 x 255 = 217. The front's 0.7 x 255 gives 178.
  EXPECT_THAT(ColorAt({0.5f, 2, 0.5f}), IsColor(217, 217, 217));
  // Blue at half strength over the lawn's (0, 128, 0) gives (0, 64, 128), and red over that (128,
  // 32, 64). Blending the nearer pane first would give (64, 32, 128).
  EXPECT_THAT(ColorAt({3, 1, -2}), IsColor(128, 32, 64));
  EXPECT_THAT(ColorAt({-3.5f, 1, -2}), IsColor(255, 255, 0));
  EXPECT_THAT(ColorAt({-2.5f, 1, -2}), lawn);
  EXPECT_GT(RedOf(ColorAt({-4, 0.5f, 4.25f})), 200);
  EXPECT_THAT(ColorAt({4, 0.5f, 4.25f}), lawn);

  // At 2.5 seconds the clip is in frame 2, so the cone has gone from x = -4 to x = 4.
  Draw(scene, 2.5f);
  EXPECT_THAT(ColorAt({-4, 0.5f, 4.25f}), lawn);
  EXPECT_GT(RedOf(ColorAt({4, 0.5f, 4.25f})), 200);
}

TEST_F(Drawing, LooksTheSameFromDeviceBuffersAndGivesThemBack) {
  {
    MshRenderScene scene(device.Renderer(), "yard.msh");
    Draw(scene, 1);
  }
  // The block above has ended its scene by now, which matters because the buffer slots do not hold
  // the scene twice.
  const Picture expected = device.Screen();
  // Repeating the cycle shows that the slots come back: a round that kept its buffers would leave
  // too few for the next.
  for (int round = 0; round < 3; ++round) {
    MshRenderScene scene(device.Renderer(), "yard.msh", {.uploadNow = false});
    // As for a device that transforms in hardware.
    for (MshRenderObject& object : scene.Objects()) {
      object.ForEachPart([](MshRenderPart& part) { part.primitive.flags |= kPrimitiveUpload; });
    }
    // The flags must be set before this upload, and the copies in memory may go only after it.
    device.Renderer().Run({scene.UploadList().Run(), scene.MaterialStates().UploadList().Run()});
    scene.ReleaseMeshCopies(MshCopyRelease::Everything);
    for (MshRenderObject& object : scene.Objects()) {
      object.ForEachPart([](const MshRenderPart& part) { EXPECT_TRUE(part.source.vertices.empty()); });
    }
    Draw(scene, 1);
    EXPECT_TRUE(device.Screen() == expected);
    // The release lists belong to the scene, so they have to run before the round ends and
    // destroys it.
    device.Renderer().Run({scene.ReleaseList().Run(), scene.MaterialStates().ReleaseList().Run()});
  }
}

}  // namespace

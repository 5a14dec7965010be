/*
 * Runs small menu scripts, draws them on a test device and compares the pixels with a picture
 * painted by hand. Screen puts the steps into the script's Start function and draws one frame;
 * Continue runs the Later function and draws again, which shows whether a change reaches what was
 * already built. Expected holds the wanted picture, painted from back to front on black, and Shows
 * compares the two over the whole screen. Where exact pixels would say too much, as with lit
 * meshes, single points are read instead.
 */
#include <gmock/gmock.h>

#include "core/color.h"
#include "core/log.h"
#include "core/matrix4.h"
#include "core/numbers.h"
#include "graphics/graphics_multi_api.h"
#include "graphics/render_primitive.h"
#include "sprites/sprite_viewport.h"
#include "tests/support/allocation_counter.h"
#include "tests/support/project_paths.h"
#include "tests/support/test_menus.h"

namespace {

constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kRed = 0xFF0000;
constexpr uint32_t kGreen = 0x00FF00;
constexpr uint32_t kBlue = 0x0000FF;
constexpr uint32_t kYellow = 0xFFFF00;
constexpr int kGlyph = TestMenus::kGlyphSize;
constexpr ScreenRect kScreen = {0, 0, TestMenus::kWidth, TestMenus::kHeight};

// What the whole screen should look like.
class Expected {
 public:
  // The right and bottom edges are exclusive. Nothing is clipped here, so the rectangle has to lie
  // on the screen.
  Expected& Fill(const ScreenRect& rect, uint32_t color) {
    return Paint(rect, [&](int, int) { return std::optional(color); });
  }

  Expected& Text(std::string_view text, int left, int top, const ScreenRect& clip = kScreen, uint32_t color = kWhite) {
    const ScreenRect rect = ScreenRect::At({1.0f * left, 1.0f * top}, {1.0f * text.size() * kGlyph, kGlyph});
    // Only the painted area is clipped. Glyph and column are still counted from `left`, so with
    // glyphs 8 wide, text at 10 that is cut at 23 starts with column 5 of its second letter.
    return Paint(rect.Intersect(clip), [&](int x, int y) {
      const bool isInk = TestMenus::IsInk(text[(x - left) / kGlyph], (x - left) % kGlyph, y - top);
      return isInk ? std::optional(color) : std::nullopt;
    });
  }

  uint32_t At(int x, int y) const { return pixels_[y * TestMenus::kWidth + x]; }

 private:
  template <typename ColorAt>
  Expected& Paint(const ScreenRect& rect, const ColorAt& colorAt) {
    for (int y = ToInt(rect.top); y < ToInt(rect.bottom); ++y) {
      for (int x = ToInt(rect.left); x < ToInt(rect.right); ++x) {
        // No color means that the pixel keeps what an earlier call painted, as between the strokes
        // of a letter.
        pixels_[y * TestMenus::kWidth + x] = colorAt(x, y).value_or(At(x, y));
      }
    }
    return *this;
  }

  std::vector<uint32_t> pixels_ = std::vector<uint32_t>(TestMenus::kWidth * TestMenus::kHeight, kBlack);
};

class Screen : public TestMenus {
 public:
  // `later` is the body of the function that Continue runs.
  explicit Screen(const std::string& steps, const std::string& later = "")
      : TestMenus(Script(steps, "var Gui_Component a, b, c; var Gfx_Sprite s;") + "export func void Later() {" + later +
                  "}\n") {
    scripts.Call("Start");
    Frame();
  }

  void Continue() {
    scripts.Call("Later");
    Frame();
  }

  // Drops the alpha, so that the result can be compared with the constants above.
  uint32_t At(int x, int y) { return device.Pixel(x, y) & kWhite; }
};

// Within rounding, which a blurred edge is not.
testing::AssertionResult Shows(TestMenus& menus, const Expected& expected) {
  for (int y = 0; y < TestMenus::kHeight; ++y) {
    for (int x = 0; x < TestMenus::kWidth; ++x) {
      const uint32_t is = menus.device.Pixel(x, y);
      const uint32_t wanted = expected.At(x, y);
      for (auto channel : {RedOf, GreenOf, BlueOf}) {
        // Each channel may be off by 2. Halving white gives 127 or 128 depending on the rounding,
        // and both must pass for 0x80.
        if (std::abs(channel(is) - channel(wanted)) <= 2) continue;
        return testing::AssertionFailure() << FormatText("%06X at %d, %d in place of %06X", is & kWhite, x, y, wanted);
      }
    }
  }
  return testing::AssertionSuccess();
}

TEST(Drawing, TextIsCrispAndAligned) {
  // The odd sizes and the 10.3 put the centered text between pixels, where it would blur if it
  // were not moved onto the grid.
  Screen screen(R"(
    Put(Saying(NewSprite2D(font), "Top left"), 0, 0, 0, 0);
    SetAlign(Put(Saying(NewSprite2D(font), "Odd"), 10.3, 20, 101, 31), kAlignCenter, kAlignCenter);
    SetAlign(Put(Saying(NewSprite2D(font), "Right"), 220, 200, 100, 40), kAlignEnd, kAlignEnd);
    a = Put(Saying(NewSprite2D(font), "Two\nlines"), 100, 100, 100, 0);
    SetOffset(a, 0, 3);
    SetAlign(a, kAlignEnd, kAlignStart);
    Put(Saying(NewSprite2DUT(font), "In\nspace"), 30, 150, 0, 0);
    a = Put(Saying(NewSprite2DUT(font), "Pivot"), 30, 200, 100, 20);
    SetAlign(a, kAlignCenter, kAlignCenter);
    SetHotspot(a, 50, 10);
  )");
  Expected expected;
  // "Odd" is 24 wide: 10.3 + (101 - 24) / 2 = 48.8 goes to 49, and 20 + (31 - 8) / 2 = 31.5 to 32.
  // "Two" ends at 200 and so starts at 176. The second line lies 8 + 3 below the first, as the
  // offset adds to the line height.
  expected.Text("Top left", 0, 0).Text("Odd", 49, 32).Text("Right", 280, 232).Text("Two", 176, 100);
  expected.Text("lines", 160, 111).Text("In", 30, 150).Text("space", 30, 158).Text("Pivot", 60, 206);
  EXPECT_TRUE(Shows(screen, expected));
}

TEST(Drawing, TextIsClippedByItsContainerAndTheAncestorsThatClip) {
  // `root` is set to a component inside `a`, so that what follows is put two levels below the one
  // that clips. "Not cut" doesn't clip itself and therefore escapes the clipping of `a` too.
  Screen screen(R"(
    var Gui_Component outermost;
    outermost = root;
    a = NewObject(Passive);
    MountComponent(root, a);
    MoveTo(a, 23, 43);
    StretchTo(a, 30, 100);
    Clip(a);
    root = NewObject(Passive);
    MountComponent(a, root);
    Clip(Put(Saying(NewSprite2D(font), "Cut on\nall the\nsides"), -13, -3, 200, 13));
    Clip(Put(Saying(NewSprite2DUT(font), "Turnable"), -5, 30, 200, 5));
    Put(Saying(NewSprite2D(font), "Not cut"), -13, 60, 0, 0);
    Clip(Put(Saying(NewSprite2D(font), "Outside"), 100, 0, 100, 20));
  )",
                "StretchTo(a, 20, 100);");
  // `a` starts at 23, 43, so the first text lies at 10, 40 and is cut at the left and top by `a`,
  // at the bottom by its own 13 pixels: 40 + 13 = 53. "sides" would start at 56 and "Outside" at
  // 123, so neither shows.
  const auto cutAt = [](float right) {
    return Expected()
        .Text("Cut on", 10, 40, {23, 43, right, 53})
        .Text("all the", 10, 48, {23, 43, right, 53})
        .Text("Turnable", 18, 73, {23, 73, right, 78})
        .Text("Not cut", 10, 103);
  };
  EXPECT_TRUE(Shows(screen, cutAt(53)));
  // Only the ancestor gets narrower, 23 + 20 = 43, yet the texts below it must be cut anew.
  screen.Continue();
  EXPECT_TRUE(Shows(screen, cutAt(43)));
}

TEST(Drawing, FollowsTheOrderVisibilityAndColoursOfTheTree) {
  // The three are mounted as a, b, c; the last two calls make that c, b, a from back to front, the
  // order of the fills below.
  Screen screen(R"(
    a = Put(Showing(NewSprite2D(shapes), 0), 10, 10, 40, 40);
    b = Put(Showing(NewSprite2D(shapes), 0), 20, 20, 40, 40);
    c = Put(Showing(NewSprite2D(shapes), 0), 30, 30, 40, 40);
    SetAlign(a, kAlignStretch, kAlignStretch);
    SetAlign(b, kAlignStretch, kAlignStretch);
    SetAlign(c, kAlignStretch, kAlignStretch);
    SetColor(a, HLSToRGB(0, 0.5, 1));
    SetColor(b, HLSToRGB(120, 0.5, 1));
    GoToBackground(root, GetId(c));
    GoToForeground(root, GetId(a));
  )",
                "b << Hide(); SetModulateColor(root, HLSToRGB(0, 0.5, 0)); Move(root, 5, 0);");
  EXPECT_TRUE(Shows(
      screen, Expected().Fill({30, 30, 70, 70}, kWhite).Fill({20, 20, 60, 60}, kGreen).Fill({10, 10, 50, 50}, kRed)));
  // The grey of the root halves the colors of its children: white becomes 0x808080 and red
  // 0x800000. The move by 5 has to carry them along as well.
  screen.Continue();
  EXPECT_TRUE(Shows(screen, Expected().Fill({35, 30, 75, 70}, 0x808080).Fill({15, 10, 55, 50}, 0x800000)));
}

TEST(Drawing, AnAreaIsUprightAndCanBeTurnedAboutTheHotspot) {
  // The area is 16 by 16 with a color in each quarter, so a flip, a mirroring or a wrong turn each
  // give another pattern.
  Screen screen(R"(
    s = Showing(NewSprite2D(shapes), 1);
    SetBlendingMode(s, kBlendModulate);
    Put(s, 10, 10, 0, 0);
    s = Showing(NewSprite2DUT(shapes), 1);
    SetHotspot(Put(s, 100, 10, 0, 0), 8, 8);
    Rotate(s, 0, 0, 1.5707963);
  )");
  Expected expected;
  expected.Fill({10, 10, 18, 18}, kRed).Fill({18, 10, 26, 18}, kGreen);
  expected.Fill({10, 18, 18, 26}, kBlue).Fill({18, 18, 26, 26}, kYellow);
  // A quarter turn clockwise about the middle: the blue from the bottom left is now at the top
  // left, the red at the top right.
  expected.Fill({100, 10, 108, 18}, kBlue).Fill({108, 10, 116, 18}, kRed);
  expected.Fill({100, 18, 108, 26}, kYellow).Fill({108, 18, 116, 26}, kGreen);
  EXPECT_TRUE(Shows(screen, expected));
}

TEST(Drawing, AGraphSpreadsItsRangeOverTheContainer) {
  // The range 10 to 30 spreads over 200 pixels from 20, so the value 20 lies at 20 + 10 / 20 * 200
  // = 120. The value 1 is the top edge and -1 the bottom one.
  Screen screen(R"(
    s = NewSpriteGraph(shapes);
    SetShadingMode(s, kShadeColor, kShadeColor);
    SetColor(Put(s, 20, 20, 200, 100), HLSToRGB(120, 0.5, 1));
    GraphSetRange(s, 10, -1, 30, 1);
    GraphSetWidth(s, 6);
    GraphAddData(s, 10, 1);
    GraphAddData(s, 20, 1);
    GraphAddData(s, 20, -1);
    GraphAddData(s, 30, -1);
  )",
                "GraphClearData(s); GraphAddData(s, 20, 0);");
  // A width of 6 is 3 to each side of the line. The corners are filled out to 123 and 117, but the
  // ends stay flush at 20 and 220.
  EXPECT_TRUE(Shows(
      screen,
      Expected().Fill({20, 17, 123, 23}, kGreen).Fill({117, 17, 123, 123}, kGreen).Fill({117, 117, 220, 123}, kGreen)));
  // A single point makes no line, and the old ones must be gone.
  screen.Continue();
  EXPECT_TRUE(Shows(screen, Expected()));
}

TEST(Drawing, AMeshIsAUnitToThePixelAndLeavesItsLightsBehind) {
  // The slab is put on the screen before LoadKit, so it must show even though its kit is loaded
  // only afterwards.
  Screen screen(R"(
    SetAlign(Put(NewSprite3D(FindMesh(meshKit, "slab")), 10, 20, 200, 100), kAlignCenter, kAlignCenter);
    LoadKit(meshKit);
    s = NewSprite3D(FindMesh(meshKit, "cube"));
    Rotate(s, 0.5, 0.5, 0);
    SetScale(Put(s, 240, 160, 0, 0), 2);
    Put(Showing(NewSprite2DUT(shapes), 1), 10, 200, 0, 0);
  )",
                R"(SetMeshLod(FindMesh(meshKit, "slab"), 99);)");
  // The slab is centered on 110, 70 and covers about 100 by 50 pixels, from 60, 45 to 160, 95. The
  // points lie two pixels inside and outside these edges.
  EXPECT_THAT((std::vector{screen.At(62, 47), screen.At(158, 93)}), testing::Each(kRed));
  EXPECT_THAT((std::vector{screen.At(58, 70), screen.At(162, 70), screen.At(110, 43), screen.At(110, 97)}),
              testing::Each(kBlack));
  EXPECT_THAT(screen.At(260, 180), testing::AllOf(testing::Gt(0x404040u), testing::Lt(kWhite)));
  // Drawn after the lit cube, so light left switched on would change this exact red.
  EXPECT_EQ(screen.At(12, 202), kRed);
  screen.Continue();
  EXPECT_EQ(screen.At(110, 70), kBlue);
}

TEST(Drawing, AViewportConfinesItsSceneAndRestoresTheCamera) {
  TestMenus menus(TestMenus::Script(R"(
    Put(NewSpriteViewport(Scene()), 40, 30, 100, 60);
    Put(Saying(NewSprite2DUT(font), "After"), 200, 200, 0, 0);
  )",
                                    "extern func Gfx_DisplayList Scene();"));
  // With identity matrices this triangle reaches far beyond the -1 to 1 of the view, so it would
  // fill the whole screen if the viewport did not confine it. The display list below points to
  // these locals, which must outlive the frame.
  const std::vector<ColorVertex> vertices = {
      {{-9, -9, 0.5f}, 0xFF0000FF}, {{0, 9, 0.5f}, 0xFF0000FF}, {{9, -9, 0.5f}, 0xFF0000FF}};
  std::vector<uint16_t> indices = {0, 1, 2};
  const VertexShaderDesc shader = {.format = ColorVertex::kFormat};
  RenderPrimitive triangle = {.vertexShader = &shader, .triangleCount = 1, .indices = indices};
  triangle.SetVertices(vertices);
  const MaterialState plain;
  auto scene = std::make_unique<SceneDisplayList>();
  scene->list = {{DisplayCommand::SetViewMatrix, &kIdentityMatrix},
                 {DisplayCommand::SetProjectionMatrix, &kIdentityMatrix},
                 {DisplayCommand::LoadMatrix, &kIdentityMatrix},
                 {DisplayCommand::SetMaterial, &plain},
                 {DisplayCommand::DrawList, &triangle}};
  menus.scripts.Natives().Bind("Scene", [&] { return scene.get(); });

  menus.scripts.Call("Start");
  menus.Frame();
  EXPECT_TRUE(Shows(menus, Expected().Fill({40, 30, 140, 90}, kBlue).Text("After", 200, 200)));
  // No script runs between this and the next frame, so the viewport has to notice by itself that
  // its scene is gone.
  scene.reset();
  menus.Frame();
  EXPECT_TRUE(Shows(menus, Expected().Text("After", 200, 200)));
}

TEST(Drawing, TexturesCanBeReplaced) {
  Screen screen(R"(LoadTexture(shapes, "font.tga"); Put(Showing(NewSprite2D(shapes), 1), 10, 10, 0, 0);)",
                R"(UpdateTexture(GetTexture(menuKit, 1), "shapes.tga", "", "", "", "", "", "",
                                 240, -1, -1, -1, -1, -1,  1, 0, 0, 0, 0, 0,  0, 0, 0, 0, 0, 0);)");
  // The font is grey where the shapes had their red quarter.
  EXPECT_EQ(RedOf(screen.At(12, 12)), BlueOf(screen.At(12, 12)));
  screen.Continue();
  EXPECT_EQ(screen.At(12, 22), kBlue);
  EXPECT_EQ(screen.At(12, 12), kBlack);
}

TEST(Drawing, NothingIsLeftOfADeletedKit) {
  Screen screen(R"(
    SetMouseMaterial(shapes);
    Put(Saying(NewSprite2D(font), "Text"), 50, 50, 0, 0);
    Put(NewSprite3D(FindMesh(meshKit, "slab")), 100, 100, 0, 0);
  )",
                "DeleteKit(menuKit); DeleteKit(meshKit); Move(root, 1, 1);");
  screen.engine.MoveCursor(0, 0);
  screen.Frame();
  EXPECT_EQ(screen.At(2, 2), kWhite);
  // Moving the root touches components whose font and mesh have just been deleted. Nothing may be
  // drawn for them, nor for the mouse.
  screen.Continue();
  EXPECT_TRUE(Shows(screen, Expected()));
}

TEST(Drawing, ASpriteIsShownByTheContainerThatGotItLast) {
  // Attaching twice must not lose the sprite, and deleting its former container must not take it
  // along.
  Screen screen(R"(s = Saying(NewSprite2D(font), "Moved"); a = Put(s, 10, 10, 0, 0); b = Put(0, 50, 50, 0, 0);)",
                "AttachSprite(b, s); AttachSprite(b, s); DeleteComponent(a);");
  screen.Continue();
  EXPECT_TRUE(Shows(screen, Expected().Text("Moved", 50, 50)));
}

TEST(Drawing, OnlyWhatChangedIsRebuilt) {
  Screen screen(R"(
    var i32x i = 0;
    while (i < 100) {
      s = Saying(NewSprite2D(font), "Some text");
      Clip(Put(s, i * 3, i * 2, 60, 8));
      i = i + 1;
    }
  )",
                R"(SetText(s, "Other");)");
  // Counts from here, after the first frame has built everything. An update without changes may
  // neither rebuild nor allocate.
  const AllocationCounter allocations;
  EXPECT_EQ(screen.Update(), 0);
  EXPECT_EQ(allocations.Count(), 0u);
  screen.scripts.Call("Later");
  EXPECT_EQ(screen.Update(), 1);
}

TEST(Guide, ItsExampleCountsClicks) {
  const std::vector<uint8_t> bytes = platform::ReadFile(SourcePath("docs/gui.md")).value();
  const std::string guide(AsText(bytes));
  // The example is the first fenced block of the guide; the 4 skips the three backticks and the
  // line break.
  const size_t start = guide.find("```\n") + 4;
  TestMenus menus(guide.substr(start, guide.find("```", start) - start));
  const Expected plate = Expected().Fill({20, 10, 120, 40}, 0x207430);

  menus.scripts.Call("Start");
  menus.Frame();
  EXPECT_TRUE(Shows(menus, Expected(plate).Text("Click", 50, 21)));
  // Two presses with one release between them. "II" is 16 wide, hence 20 + (100 - 16) / 2 = 62.
  for (GuiEvent event : {GuiEvent::MouseDown, GuiEvent::MouseUp, GuiEvent::MouseDown}) {
    menus.gui.SendToRoot(MakeGuiEvent(event, 30, 20, 0));
  }
  menus.Frame();
  EXPECT_TRUE(Shows(menus, Expected(plate).Text("II", 62, 21)));
}

}  // namespace

/*
 * Drives the sprite engine through its own calls and checks which sprites an Update rebuilds,
 * which slots are taken and which commands reach the driver. The fixture's tables hold two kits
 * and three sprites, so a few calls fill them. A Holder gives a sprite its layout and ties its
 * life to a scope. The last test goes through the script natives instead: it joins a table of
 * steps into one script and compares the reported answers in order.
 */
#include <gmock/gmock.h>

#include "core/numbers.h"
#include "sprites/material_kit.h"
#include "sprites/mesh_kit.h"
#include "sprites/quad_sprite.h"
#include "sprites/sprite_3d.h"
#include "sprites/sprite_viewport.h"
#include "tests/support/log_capture.h"
#include "tests/support/recording_driver.h"
#include "tests/support/test_menus.h"

namespace {

using testing::ElementsAre;

// Notes each time that its sprite asks for the layout.
class Holder final : public SpriteContainer {
 public:
  // The sprite is given this object's address, so a Holder must stay where it was built. The
  // engine must outlive it, because the destructor calls it.
  Holder(MenuEngine& engine, Sprite& sprite, const SpriteLayout& layout, std::vector<int>* rebuilds = nullptr)
      : engine_(engine), sprite_(&sprite), layout_(layout), rebuilds_(rebuilds) {
    sprite.SetContainer(*this);
  }
  ~Holder() override {
    // OnSpriteLost nulls the pointer, so a sprite that a test has deleted itself is not deleted
    // twice.
    if (sprite_) engine_.DeleteSprite(*sprite_);
  }

  SpriteLayout GetSpriteLayout() const override {
    if (rebuilds_) rebuilds_->push_back(sprite_->Slot());
    return layout_;
  }
  void OnSpriteLost() override { sprite_ = nullptr; }

 private:
  MenuEngine& engine_;
  Sprite* sprite_;
  SpriteLayout layout_;
  std::vector<int>* rebuilds_;
};

class SpriteEngine : public testing::Test {
 protected:
  TestMenus menus_{TestMenus::Script(""), {.kitCapacity = 2, .spriteCapacity = 3}};
  MenuEngine& engine_ = menus_.engine;
};

TEST_F(SpriteEngine, RebuildsWhatChangedOnceAndLatestFirst) {
  std::vector<int> rebuilds;
  Sprite2D* sprites[] = {engine_.NewSprite2D(), engine_.NewSprite2D(), engine_.NewSprite2D()};
  const Holder holders[] = {{engine_, *sprites[0], {}, &rebuilds},
                            {engine_, *sprites[1], {}, &rebuilds},
                            {engine_, *sprites[2], {}, &rebuilds}};
  // Sprite 0 is queued already, so this neither adds an entry nor moves it: without slot 1, slots
  // 2 and 0 remain.
  sprites[0]->SetText("again");
  engine_.DeleteSprite(*sprites[1]);
  EXPECT_EQ(engine_.Update(), 2);
  EXPECT_THAT(rebuilds, ElementsAre(2, 0));
  EXPECT_EQ(engine_.Update(), 0);

  sprites[0]->SetText("queued, and then its slot is taken by another");
  // Deleting must also end the queued rebuild, or the new sprite in slot 0 would be counted twice.
  engine_.DeleteSprite(*sprites[0]);
  engine_.NewSprite2D()->SetText("once");
  EXPECT_EQ(engine_.Update(), 1);
}

TEST_F(SpriteEngine, FullTablesRefuseUntilASlotIsFree) {
  Sprite* first = engine_.NewSprite2D();
  ASSERT_TRUE(first && engine_.NewSprite3D() && engine_.NewSpriteViewport());
  EXPECT_FALSE(engine_.NewSprite2DUT());
  engine_.DeleteSprite(*first);
  EXPECT_EQ(engine_.NewSprite2DUT()->Slot(), 0);

  const LogCapture log;
  // A failed load keeps no slot, since two more kits still fit into the table of two.
  EXPECT_FALSE(engine_.NewMaterialKit("missing.msh"));
  ASSERT_TRUE(engine_.NewMaterialKit("menu.msh") && engine_.NewMeshKit("meshes.msh", false));
  EXPECT_FALSE(engine_.NewMeshKit("meshes.msh", true));
}

TEST_F(SpriteEngine, AKitHasItsTexturesWhileItIsAcquired) {
  MaterialKit& kit = *engine_.NewMaterialKit("menu.msh");
  const TextureDesc& texture = kit.GetTexture(0)->desc;
  // A new kit is not acquired yet. This Release answers 0 and leaves no debt, as a single Acquire
  // then brings the texture in.
  EXPECT_EQ(kit.Release(), 0);
  EXPECT_EQ(texture.slot, kNoSlot);
  kit.Acquire();
  const int slot = texture.slot;
  EXPECT_NE(slot, kNoSlot);
  EXPECT_EQ(texture.flags & (kTextureMipChain | kTextureDither), 0u);
  kit.Acquire();
  kit.Release();
  EXPECT_EQ(texture.slot, slot);
  kit.Release();
  EXPECT_EQ(texture.slot, kNoSlot);
}

TEST_F(SpriteEngine, AVideoIsClosedBeforeTheNextAndBeforeItsTextureGoes) {
  RecordingDriver driver;
  MenuEngine engine;
  engine.Init(driver, {});
  MaterialKit& kit = *engine.NewMaterialKit("menu.msh");
  KitMaterial& material = *kit.FindMaterial("shapes");
  kit.Acquire();
  driver.commands.clear();

  // No video is open yet, so this adds no command; nor does StopVideo below, once Release has
  // closed the second video.
  engine.PlayVideo();
  material.InitVideo("first.avi");
  material.InitVideo("second.avi");
  engine.PlayVideo();
  kit.Release();
  engine.StopVideo();
  using enum DisplayCommand;
  // Drops the commands whose enumerators come after CloseVideo, so the result depends on the order
  // of that enum.
  std::erase_if(driver.commands, [](DisplayCommand command) { return command > CloseVideo; });
  EXPECT_THAT(driver.commands,
              ElementsAre(OpenVideo, CloseVideo, OpenVideo, PlayVideo, CloseVideo, ReleaseTexture, ReleaseTexture));
}

TEST_F(SpriteEngine, ALongTextStopsWhereTheIndicesDo) {
  KitMaterial& font = *engine_.NewMaterialKit("menu.msh")->FindMaterial("font");
  Sprite2D& sprite = *engine_.NewSprite2D();
  sprite.SetMaterial(font);
  sprite.SetText(std::string(40000, 'x'));
  engine_.Update();
  // Each glyph takes four vertices, so 65536 / 4 = 16384 of the 40000 glyphs are drawn, while the
  // text stays whole.
  EXPECT_EQ(sprite.GetPrimitive().vertexCount, 65536);
  EXPECT_EQ(sprite.GetPrimitive().indices.back(), 65534);
  EXPECT_EQ(sprite.GetText().size(), 40000u);
}

TEST_F(SpriteEngine, AMeshIsCentredTurnedPlacedAndThenMoved) {
  Sprite3D& sprite = *engine_.NewSprite3D();
  sprite.SetMesh(*engine_.NewMeshKit("meshes.msh", false)->FindMesh("slab"));
  const Holder holder(engine_, sprite, {{10, 20}, {200, 100}, {}, {}, Alignment::Center, Alignment::Center});
  const auto expectRightEdgeAt = [&](const Vector3& expected) {
    engine_.Update();
    EXPECT_LT((Vector3{100, 25, 0} * sprite.GetFinalMatrix() - expected).Length(), 0.01f);
  };

  // The layout replaces this x and y at the next Update, but z stays. The box has its centre at
  // (10 + 100, 20 + 50) and the slab is 100 wide, so its right edge lies at 110 + 50 = 160.
  sprite.MoveXY(30, 30);
  sprite.MoveZ(5);
  expectRightEdgeAt({160, TestMenus::kHeight - 70, 5});
  sprite.Rotate(0, 0, kPi / 2);
  expectRightEdgeAt({110, TestMenus::kHeight - 20, 5});
  sprite.RelativeRotate(Axis::X, kPi / 2);
  expectRightEdgeAt({110, TestMenus::kHeight - 70, 55});
  // This turn is applied before the earlier ones and cancels the first about Z. The edge is back
  // at x = 160 and z = 5, to which MoveWorld adds 1 and 3.
  sprite.RelativePreRotate(Axis::Z, -kPi / 2);
  sprite.MoveWorld({1, 2, 3});
  expectRightEdgeAt({161, TestMenus::kHeight - 68, 8});
  // Turns about the origin of the world and not the sprite's centre, so x and z change sign.
  sprite.RotateWorld(Axis::Y, kPi);
  expectRightEdgeAt({-161, TestMenus::kHeight - 68, -8});
}

TEST_F(SpriteEngine, AFittedViewportIsFourByThree) {
  SpriteViewport& sprite = *engine_.NewSpriteViewport();
  const Holder holder(engine_, sprite, {{10.5f, 20.4f}, {400, 300}, {1, 1}, {}, Alignment::Fit});
  engine_.Update();
  // 10.5 + 1 and 20.4 + 1 round to 12 and 21. The width becomes 300, and the height three quarters
  // of it, 225.
  EXPECT_EQ(sprite.GetViewport(), (Viewport{12, 21, 300, 225}));
}

TEST(GraphicsNatives, Answer) {
  // The rows share one script, so s and m carry over to later rows and their order matters. An
  // expression may pack several answers into one number: 100502 is a width of 100, a height of 50
  // and a depth of 2. MoveZ adds up, hence (2 + 3) * 4 + 1 = 21, and area 300 wraps to 300 - 256 =
  // 44.
  const struct {
    const char* steps;
    const char* expression;
    float expected;
  } cases[] = {
      {"", "GetViewportWidth() * 1000 + GetViewportHeight()", 320240},
      {"", "GetNumArea(font) + GetNumArea(FindMaterial(menuKit, \"Font\"))", 256},
      {"", "GetAreaWidth(shapes, 1) + GetAreaHeightPix(shapes, 0)", 24},
      {"s = Saying(NewSprite2D(font), \"abc\");", "GetText(s) == \"abc\"", 1},
      {"", "PrecalcTextWidth(s, \"abc\\nd\")", 8},
      {"", "PrecalcMaxTextWidth(s, \"abc\\nd\") + PrecalcTextHeight(s, \"\\n\")", 40},
      {"SetArea(s, 300);", "GetArea(s) + (GetText(s) != \"\")", 44},
      {"SetZBufferMode(s, kDepthTestOnly, kCompareGreater); SetZBufferValue(s, 0.5);",
       "GetZBufferValue(s) + GetZBufferRWMode(s) * 100 + GetZBufferCompare(s)", 216.5f},
      {"SetDefaultShadingMode(1, 2); SetDefaultBlendingMode(3);",
       "GetDefaultColorShadingMode() * 100 + GetDefaultAlphaShadingMode() * 10 + GetDefaultBlendingMode()", 123},
      {"m = FindMesh(meshKit, \"slab\");", "GetMeshWidth(m) * 1000 + GetMeshHeight(m) * 10 + GetMeshDepth(m)", 100502},
      {"", "GetNumMeshes(meshKit) * 10 + GetMeshNumLod(m)", 23},
      {"", "(GetMeshName(GetMeshIndex(meshKit, 1)) == \"cube\") && (GetMeshIndex(meshKit, 2) == 0)", 1},
      {"", "GetMeshName(GetMeshIndex(LoadMeshWorldKit(\"meshes.msh\"), 0)) == \"World\"", 1},
      {"s = NewSprite3D(m); MoveZ(s, 2); MoveZ(s, 3); ScaleZ(s, 4);", "GetZ(s) * GetZScale(s) + (GetMesh(s) == m)", 21},
      {"LoadTextureTemp(font, \"shapes.tga\");", "GetTexturePixel(font, 16, 16) == HLSToRGB(0, 0.5, 1)", 1},
      {"", "(GetTexture(menuKit, 1) != 0) && (GetTexture(menuKit, 2) == 0)", 1},
      {"", "GetNumMeshes(menuKit) + GetArea(s) + GetZ(font) + (NewSprite2D(m) != 0) + IsVideoEnded()", 0},
      {"DeleteKit(meshKit); DeleteKit(meshKit);", "GetMeshWidth(m) + LoadKit(meshKit) + (GetMesh(s) != 0)", 0},
  };
  std::string steps;
  // The inner parentheses make a std::string first, since two character pointers cannot be added.
  for (const auto& test : cases) steps += test.steps + ("Report(" + std::string(test.expression) + ");\n");
  TestMenus menus(TestMenus::Script(steps, "extern func void Report(f32x value); var Gfx_Sprite s; var Gfx_Mesh m;"));
  std::vector<float> answers;
  menus.scripts.Natives().Bind("Report", [&](float answer) { answers.push_back(answer); });
  EXPECT_THAT(menus.scripts.Machine().GetUnboundExterns(), testing::IsEmpty());

  menus.scripts.Call("Start");
  // Stops here on a wrong count, because the loop below uses the index of an answer for cases too.
  ASSERT_EQ(answers.size(), std::size(cases));
  for (size_t i = 0; i < answers.size(); ++i) EXPECT_EQ(answers[i], cases[i].expected) << cases[i].expression;
}

}  // namespace

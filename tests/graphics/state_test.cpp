/*
 * Draws small squares under one piece of render state after another and compares the colour that
 * Fill or Draw gives back, or a count of pixels, with worked values. Many colours are multiples of
 * 33 hex, a fifth of full, which keeps the arithmetic easy to follow. State goes in as commands
 * that carry pointers to local records, so a record has to live until its list has run. Within a
 * case, settings such as matrices can last from one Draw to the next.
 */
#include "graphics/lights.h"
#include "graphics/viewport.h"
#include "tests/graphics/drawing_fixture.h"
#include "tests/support/log_capture.h"

namespace {

using RenderStates = DrawingTest;

TEST_F(RenderStates, StageModesCombineTheirArguments) {
  // In fifths: the texture is alpha 1, colour 4 2 1; the vertex 2, 2 2 3; the factor 4, 1 5 0.
  const TextureDesc texture = TextureOf(Picture(2, 2, 0x33CC6633));
  constexpr uint32_t kBoth = kStageTexture | kStageDiffuse;
  // Red, worked through: Add gives 4 + 2 fifths, cut off at FF; AddSmooth gives 0.8 + 0.4 - 0.8 *
  // 0.4 = 0.88, or E0; blending by texture alpha gives 0.8 * 0.2 + 0.4 * 0.8 = 0.48, or 7A. In
  // this first stage "current" is the vertex colour, so both blends by its alpha agree. The last
  // row names no arguments and gets texture plus factor from the row before, so the order of these
  // two rows matters.
  const std::pair<uint32_t, uint32_t> cases[] = {
      {kStageTextureAlone, 0xCC6633},
      {kStageSelect | kStageDiffuse, 0x666699},
      {kStageSelect | kStageFactor | kStageDiffuse, 0x33FF00},
      {kStageSelect | kStageCurrent, 0x666699},
      {kBoth | kStageAdd, 0xFFCCCC},
      {kBoth | kStageAddSmooth, 0xE0A3AD},
      {kBoth | kStageModulate, 0x52291F},
      {kBoth | kStageModulateTwice, 0xA3523D},
      {kBoth | kStageBlendTextureAlpha, 0x7A6685},
      {kBoth | kStageBlendDiffuseAlpha, 0x8F6670},
      {kBoth | kStageBlendFactorAlpha, 0xB86647},
      {kBoth | kStageBlendCurrentAlpha, 0x8F6670},
      {kBoth | kStageDisabled, 0x666699},
      {kStageTexture | kStageFactor | kStageModulate, 0x296600},
      {kStageAdd, 0xFFFF33},  // the arguments of the case before
  };
  MaterialState material = Textured(texture);
  material.textureFactor = 0xCC33FF00;
  for (const auto& [mode, expected] : cases) {
    material.stages[0].colorMode = mode;
    EXPECT_THAT(Fill(material, 0x66666699), IsColor(expected)) << mode;
  }
}

TEST_F(RenderStates, AlphaModesAndTheAlphaTest) {
  const TextureDesc texture = TextureOf(Picture(2, 2, 0x33FFFFFF));
  MaterialState material = Textured(texture);
  material.blendMode = BlendMode::Alpha;
  // The texture's white is blended onto black, so the grey that appears is the alpha itself. The
  // product of 0.2 and 0.4 is 0.08, or 14 hex; a disabled stage passes on the vertex alpha, 66.
  const std::pair<uint32_t, uint32_t> cases[] = {
      {kStageTextureAlone, 0x333333},
      {kStageTextureAlone | kStageComplement, 0xCCCCCC},
      {kStageSelect | kStageCurrent | kStageComplement, 0x999999},
      {kStageTexture | kStageDiffuse | kStageModulate, 0x141414},
      {kStageTexture | kStageDiffuse | kStageDisabled, 0x666666},
  };
  for (const auto& [mode, expected] : cases) {
    material.stages[0].alphaMode = mode;
    EXPECT_THAT(Fill(material, 0x66000000), IsColor(expected)) << mode;
  }

  material = Textured(texture);
  material.alphaTest = kAlphaTestOn;
  // The reference counts by its low byte: F32 acts as 32, and the texture's alpha of 33 passes.
  // With 33 as the reference the same alpha fails, so the test is "greater", not "greater or
  // equal".
  material.alphaRef = 0xF32;
  EXPECT_EQ(Fill(material), kWhite);
  material.alphaRef = 0x33;
  EXPECT_EQ(Fill(material), kBlack);
}

TEST_F(RenderStates, ASecondStageWorksOnTheFirstAndEndsWithItsMaterial) {
  const TextureDesc first = TextureOf(Picture(2, 2, 0x33FF0000));
  TextureDesc second = TextureOf(Picture(2, 2, kBlue));
  MaterialState two = Textured(first);
  two.stageCount = 2;
  // For the second stage, "current" is the result of the first, alpha included. That alpha is 0.2,
  // so a fifth of blue joins four fifths of red.
  two.stages[1] = {.colorMode = kStageTexture | kStageCurrent | kStageBlendCurrentAlpha, .texture = &second};
  EXPECT_THAT(Fill(two), IsColor(0xCC0033));
  // A material with one stage has to switch the second one off, or blue would leak into this fill.
  EXPECT_EQ(Fill({}, kGreen), kGreen);
  EXPECT_EQ(Fill(Textured(first)), kRed);
  renderer_.SendCommand(Command::ReleaseTexture, &second);
  EXPECT_EQ(Fill(two), kRed);
}

TEST_F(RenderStates, BlendModes) {
  // In fifths: alpha 2, colour 4 2 1, onto 1 2 3.
  ClearTo(0xFF336699);
  // The two inverse modes are the least obvious. With source s and destination d, Inverse is s *
  // (1 - d) + d * (1 - s), for red 0.64 + 0.04 = 0.68, or AD. InverseAdd is s + d - s * d, for red
  // 0.84, or D6. Neither uses the source alpha.
  const std::pair<BlendMode, uint32_t> cases[] = {
      {BlendMode::Modulate, 0x29291F}, {BlendMode::Add, 0xFFCCCC},        {BlendMode::Opaque, 0xCC6633},
      {BlendMode::Alpha, 0x706670},    {BlendMode::AddAlpha, 0x858FAD},   {BlendMode::ModulateTwice, 0x52523D},
      {BlendMode::Inverse, 0xAD7A8F},  {BlendMode::InverseAdd, 0xD6A3AD},
  };
  for (const auto& [mode, expected] : cases) {
    EXPECT_THAT(Fill({.blendMode = mode}, 0x66CC6633), IsColor(expected)) << static_cast<int>(mode);
  }
}

TEST_F(RenderStates, SingleCommandsOverrideTheMaterial) {
  const TextureDesc texture = TextureOf(Picture(2, 2, kRed));
  const TextureStage stage{.texture = &texture};
  const StageModeRecord mode{.colorMode = kStageTexture | kStageFactor | kStageAdd};
  const StageModeRecord noSuchStage{.stage = 7};
  const BlendMode add = BlendMode::Add;
  auto quad = ScreenQuad(0, 0, kSide);
  ClearTo(kBlue);
  // White needs every valid command to work: red texture plus green factor makes yellow, which is
  // then added onto the blue background. The record for stage 7 must be ignored.
  EXPECT_EQ(Draw({{Command::ApplyTextureStageB, &stage},
                  {Command::SetStageMode, &mode},
                  {Command::SetStageMode, &noSuchStage},
                  {Command::SetTextureFactor, &kGreen},
                  {Command::SetBlendMode, &add},
                  quad.Draw()}),
            kWhite);
}

TEST_F(RenderStates, CullingGoesByHowAFaceLooks) {
  auto screen = ScreenQuad(0, 0, kSide);
  auto world = WorldQuad(0.5f);
  const auto visible = [&](CullMode mode, RenderPrimitive& primitive) {
    return Draw({{Command::SetCullMode, &mode}, {Command::DrawList, &primitive}}) == kWhite;
  };
  for (RenderPrimitive* primitive : {&screen.primitive, &world.primitive}) {
    for (bool clockwise : {true, false}) {
      EXPECT_EQ(visible(CullMode::CounterClockwise, *primitive), clockwise);
      EXPECT_EQ(visible(CullMode::Clockwise, *primitive), !clockwise);
      EXPECT_TRUE(visible(CullMode::None, *primitive));
      // Reversing the indices turns the winding round for the second pass. Screen and world
      // squares must give the same answers, although y points down in one and up in the other.
      std::reverse(primitive->indices.begin(), primitive->indices.end());
    }
  }
}

TEST_F(RenderStates, DepthComparesAndModes) {
  auto middle = ScreenQuad(0, 0, kSide, kRed, 0.5f);
  auto nearer = ScreenQuad(0, 0, 4, kGreen, 0.25f);
  auto level = ScreenQuad(4, 0, 4, kGreen, 0.5f);
  auto further = ScreenQuad(8, 0, 4, kGreen, 0.75f);
  // Draws a red square at depth 0.5, then three green ones at 0.25, 0.5 and 0.75 side by side. The
  // answer has "<", "=" or ">" where the green one passed and a blank where it did not. The first
  // state names no compare, so one left over from an earlier run must not apply: under Greater the
  // red square would fail against the cleared depth.
  const auto passing = [&](DepthMode first, DepthState then) {
    const DepthState state{.mode = first};
    Draw({{Command::SetZBufferMode, &state},
          middle.Draw(),
          {Command::SetZBufferMode, &then},
          nearer.Draw(),
          level.Draw(),
          further.Draw()});
    std::string passed;
    for (int i = 0; i < 3; ++i) passed += device_.Pixel(4 * i, 0) == kGreen ? "<=>"[i] : ' ';
    return passed;
  };
  const std::pair<DepthCompare, std::string> compares[] = {
      {DepthCompare::Less, "<  "},           {DepthCompare::LessOrEqual, "<= "}, {DepthCompare::Equal, " = "},
      {DepthCompare::GreaterOrEqual, " =>"}, {DepthCompare::Greater, "  >"},     {DepthCompare::Always, "<=>"},
      {DepthCompare::Never, "   "}};
  for (const auto& [compare, expected] : compares) {
    EXPECT_EQ(passing(DepthMode::TestAndWrite, {.valid = kDepthCompareValid, .compare = compare}), expected);
  }
  // The first argument decides whether the red square leaves its depth behind. After TestOnly or
  // Off nothing was written, so even the square at 0.75 passes. WriteOnly as the second mode
  // passes without testing.
  EXPECT_EQ(passing(DepthMode::WriteOnly, {.mode = DepthMode::TestOnly}), "<= ");
  EXPECT_EQ(passing(DepthMode::TestOnly, {.mode = DepthMode::TestOnly}), "<=>");
  EXPECT_EQ(passing(DepthMode::Off, {.mode = DepthMode::TestOnly}), "<=>");
  EXPECT_EQ(passing(DepthMode::TestAndWrite, {.mode = DepthMode::WriteOnly}), "<=>");

  const DepthState less{.mode = DepthMode::TestAndWrite, .compare = DepthCompare::Less};
  const uint32_t bias = 1;
  Draw({{Command::SetZBufferMode, &less},
        middle.Draw(),
        {Command::SetZBias, &bias},
        level.Draw(),
        {Command::ClearDepth},
        further.Draw()});
  // Sixteen pixels come from the biased square at the depth already written, and sixteen from the
  // one at 0.75, which passes because the depth was cleared just before it.
  EXPECT_EQ(CountPixels(kGreen), 32);
}

TEST_F(RenderStates, DepthRunsFromZeroToOneUnlessClippingIsOff) {
  const uint32_t off = 0;
  for (const auto& [z, inside] : {std::pair{-0.1f, false}, {0.01f, true}, {0.99f, true}, {1.1f, false}}) {
    auto quad = WorldQuad(z);
    EXPECT_EQ(Draw({{Command::SetClipping, &kClippingOn}, quad.Draw()}) == kWhite, inside) << z;
    EXPECT_EQ(Draw({{Command::SetClipping, &off}, quad.Draw()}), kWhite) << z;
  }
}

TEST_F(RenderStates, AnUnknownFillModeIsRecordedAndChangesNothing) {
  auto quad = ScreenQuad(2, 2, 20);
  const FillMode wire = FillMode::Wireframe, unknown{3}, solid = FillMode::SolidB;
  FillMode answer{};
  Draw({{Command::SetFillMode, &wire}, {Command::SetFillMode, &unknown}, {Command::GetFillMode, &answer}, quad.Draw()});
  EXPECT_EQ(answer, unknown);
  // The square is still in wireframe. Its outline is 4 * 19 = 76 pixels and the diagonal between
  // the two triangles adds about 18, far from the 400 of a solid one.
  EXPECT_THAT(CountPixels(kWhite), testing::AllOf(testing::Gt(60), testing::Lt(120)));
  Draw({{Command::SetFillMode, &solid}, quad.Draw()});
  EXPECT_EQ(CountPixels(kWhite), 400);
}

TEST_F(RenderStates, TheViewportPlacesTheWorldAndClipsTheScreen) {
  const Viewport corner{.x = 16, .y = 4, .width = 8, .height = 12};
  auto world = WorldQuad(0.5f, kRed);
  auto screen = ScreenQuad(0, 0, 18, kGreen);
  Viewport answer;
  Draw({{Command::SetViewport, &corner}, world.Draw(), screen.Draw(), {Command::GetViewport, &answer}});
  EXPECT_EQ(answer, corner);
  // The world square is fitted into the viewport, while the screen square keeps its coordinates
  // and is merely cut. Of its columns 0 to 17, two lie inside, over 12 rows.
  EXPECT_EQ(CountPixels(kRed), 6 * 12);
  EXPECT_EQ(CountPixels(kGreen), 2 * 12);
  EXPECT_EQ(device_.Pixel(16, 4), kGreen);
  EXPECT_EQ(device_.Pixel(23, 15), kRed);
}

TEST_F(RenderStates, Fog) {
  // Every corner is at a depth of 40 and a range of 120.
  auto quad = WorldQuad(40, kRed, 80);
  renderer_.SendCommand(Command::SetProjectionMatrix, &kPerspective);
  // Linear fog at depth 40 leaves (160 - 40) / 150 = 0.8 of the red; at range 120 it leaves 40 /
  // 150, or 44 hex. The range flag has an effect per vertex, but per pixel the depth is used all
  // the same. Exponential fog has 0.025 * 40 = 1 as its exponent.
  const std::pair<uint32_t, uint32_t> cases[] = {
      {kFogLinear | kFogPerPixel, 0xCC0033},
      {kFogLinear | kFogPerVertex, 0xCC0033},
      {kFogLinear | kFogPerVertex | kFogByRange, 0x4400BB},
      {kFogLinear | kFogPerPixel | kFogByRange, 0xCC0033},
      {kFogExponential | kFogPerPixel, 0x5E00A1},  // 1 / e
      {kFogExponential | kFogPerVertex, 0x5E00A1},
  };
  for (const auto& [mode, expected] : cases) {
    const FogParams fog{.color = kBlue, .mode = mode, .start = 10, .end = 160, .density = 0.025f};
    EXPECT_THAT(Draw({{Command::EnableFog}, {Command::SetFog, &fog}, quad.Draw()}), IsColor(expected)) << mode;
  }
  EXPECT_EQ(Draw({{Command::DisableFog}, quad.Draw()}), kRed);
}

TEST_F(RenderStates, Lights) {
  auto quad = WorldQuad(0.5f, kGreen);
  // The sun strikes at a cosine of 0.6; the lamp is 3 from each corner, at a cosine of 1 / 3.
  LightSet set{.count = 2};
  // The direction need not have unit length: (4, 0, 3) has length 5, hence the cosine 3 / 5. The
  // sun gives red 0.6 and ambient green 0.2. For the lamp the attenuation at distance 3 is 0.4 +
  // 1.2 + 0.9 = 2.5, so its blue is 3 * (1 / 3) / 2.5 = 0.4, or 66.
  set.lights[0] = {
      .type = LightType::Directional, .diffuse = {1, 0, 0}, .ambient = {0, 0.2f, 0}, .direction = {4, 0, 3}};
  set.lights[1] = {.type = LightType::Spot,
                   .diffuse = {0, 0, 3},
                   .position = {0, 0, -0.5f},
                   .range = 4,
                   .attenuation = {0.4f, 0.4f, 0.1f}};
  auto wide = WorldQuad(0.5f, kGreen, 2);
  const auto lit = [&](std::array<bool, 4> enabled, const Matrix4& world = kIdentityMatrix) {
    const LightState state{&set, enabled};
    return Draw({{Command::ApplyLightState, &state}, {Command::LoadMatrix, &world}, wide.Draw()});
  };
  EXPECT_THAT(lit({true}), IsColor(0x993300));
  EXPECT_THAT(lit({false, true}), IsColor(0x000066));
  EXPECT_THAT(lit({true, true}), IsColor(0x993366));
  // Light 2 lies beyond the count of 2 and is ignored. With no light left, lighting is off and the
  // vertex colour shows.
  EXPECT_EQ(lit({false, false, true}), kGreen);
  EXPECT_EQ(set.lights[1].type, LightType::Point);
  EXPECT_EQ(set.revision, 1u);

  set.lights[1].range = 2;
  EXPECT_THAT(lit({false, true}), IsColor(0x000066)) << "the revision is the same";
  // Edits to a light take effect once the revision is set back to 0. The lamp's range of 2 then
  // falls short of the corners at 3, and the square goes dark.
  set.revision = 0;
  EXPECT_EQ(lit({false, true}), kBlack);

  // Stretching z by 1.5 shortens the normal to 1 / 1.5, so the red falls from 0.6 to 0.4. The
  // ambient green does not depend on the normal and stays.
  const Matrix4 stretched = MatrixFromAxes({1, 0, 0}, {0, 1, 0}, {0, 0, 1.5f}, {});
  EXPECT_THAT(lit({true}, stretched), IsColor(0x663300));
  wide.primitive.normalizeNormals = true;
  EXPECT_THAT(lit({true}, stretched), IsColor(0x993300));

  const Matrix4 rolled = MatrixAxisRotation(Axis::Y, 0.1f);
  renderer_.SendCommand(Command::SetViewMatrix, &rolled);
  EXPECT_THAT(lit({true}), IsColor(0x993300)) << "lights belong to the world";
  EXPECT_EQ(Draw({{Command::ApplyLightState, static_cast<LightState*>(nullptr)}, quad.Draw()}), kGreen);
}

TEST_F(RenderStates, TheMatrixStackNestsAndSurvivesAbuse) {
  auto quad = WorldQuad(0.5f, kWhite, 0.5f);
  const Matrix4 halve = MatrixFromAxes({0.5f, 0, 0}, {0, 0.5f, 0}, {0, 0, 1}, {});
  const Matrix4 upRight = MatrixTranslation({1.5f, 1.5f, 0});
  DisplayList list{{Command::LoadMatrix, &halve}, {Command::PushMatrix, &upRight}, quad.Draw()};
  EXPECT_EQ(Draw(list), kWhite) << "a push alone leaves the world matrix";

  // Applied, the pushed matrix works on the square before the base matrix does: (1.5 ± 0.5) * 0.5
  // runs from 0.5 to 1, the top right 8 by 8 pixels. In the other order the square would land off
  // the screen. The balanced pushes and pops that follow must not change this.
  list[2].Set({Command::ApplyWorldMatrix});
  for (int i = 0; i < 40; ++i) list.Add({Command::PushMatrix, &kIdentityMatrix});
  for (int i = 0; i < 40; ++i) list.Add({Command::PopMatrix});
  list.Add(quad.Draw());
  EXPECT_EQ(Draw(list), kBlack);
  EXPECT_EQ(CountPixels(kWhite), 64);
  EXPECT_EQ(device_.Pixel(31, 0), kWhite);

  // At most two pushes are still open here, so three pops go past the bottom, where the base
  // matrix has to remain.
  EXPECT_EQ(Draw({{Command::PopMatrix}, {Command::PopMatrix}, {Command::PopMatrix}, quad.Draw()}), kWhite);
  EXPECT_EQ(CountPixels(kWhite), 64);
  // The very pointer given to LoadMatrix comes back, so that matrix has to outlive its use.
  EXPECT_EQ(renderer_.SendCommand(Command::GetBaseMatrix).Data<Matrix4>(), &halve);
  EXPECT_EQ(renderer_.SendCommand(Command::GetViewMatrix).Data<Matrix4>(), nullptr);
}

TEST_F(RenderStates, ShaderFilesRunWithTheirConstants) {
  scratch_.Write("move.vert", R"(void main() {
    gl_Position = vec4(dot(position, c[0]), dot(position, c[1]), dot(position, c[2]), dot(position, c[3]));
    color = vec4(c[9].y, c[11].w, c[20].z, 1.0);
  })");
  scratch_.Write("swap.frag", "void main() { current = color.bgra * factor; }");
  auto quad = WorldQuad(0.5f);
  quad.shader = {.format = NormalVertex::kFormat,
                 .fileName = "move.vert",
                 .wantsWorldViewProjection = true,
                 .wantsCommonNumbers = true,
                 .wantsWorld = true};
  PixelShaderDesc pixelShader{.fileName = "swap.frag"};
  const MaterialState material{.pixelShader = &pixelShader};
  const Matrix4 world = MatrixTranslation({0.75f, 0, 0});
  const float values[] = {0, 0, 0.2f, 0};
  const ShaderConstants constants{20, values};
  // The fragment shader swaps red and blue. Red is the 0.2 set in c[20], green the world's x shift
  // of 0.75 from c[11], and blue 0.5 from the common numbers in c[9]. The shift of 0.75 also moves
  // the square by 12 of 32 columns, which stay black.
  EXPECT_THAT(Draw({{Command::CreateVertexShader, &quad.shader},
                    {Command::CreatePixelShader, &pixelShader},
                    {Command::SetVertexShaderConstants, &constants},
                    {Command::SetMaterial, &material},
                    {Command::LoadMatrix, &world},
                    {Command::DrawShaderStrip, &quad.primitive}}),
              IsColor(0x33BF80));
  EXPECT_EQ(CountPixels(kBlack), 12 * kSide);

  LogCapture log;
  scratch_.Write("move.vert", "nonsense");
  // Deleting first makes the changed file be read again. It does not compile, so the handle falls
  // back to the plain vertex format and the square is drawn without either shader.
  EXPECT_EQ(Draw({{Command::DeleteVertexShader, &quad.shader},
                  {Command::DeletePixelShader, &pixelShader},
                  {Command::CreateVertexShader, &quad.shader},
                  {Command::SetMaterial, &material},
                  quad.Draw()}),
            kWhite);
  EXPECT_EQ(quad.shader.handle, NormalVertex::kFormat);
  EXPECT_TRUE(log.Contains("move.vert"));
}

}  // namespace

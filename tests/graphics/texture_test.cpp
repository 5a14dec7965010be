/*
 * Takes pictures through files and textures to the screen and checks which texel ends up at which
 * pixel. Save and the Write functions make the files; Create, or the CreateTexture command, fills
 * in a TextureDesc's slot, size and format; a material that points to the TextureDesc then draws
 * it. Two row orders meet here: pictures are stored from the bottom row up, while the screen
 * counts from the top down.
 */
#include "graphics/pictures/tga_picture_loader.h"
#include "tests/graphics/drawing_fixture.h"
#include "tests/support/log_capture.h"

namespace {

using Textures = DrawingTest;
using testing::ElementsAre;

// Red and green on top; blue and white below.
const Picture kFourColors = PictureOf(2, {kBlue, kWhite, kRed, kGreen});

TEST_F(Textures, TexelsLandOnPixelsTheRightWayUp) {
  Picture picture(5, 5);
  // The multiplier is odd, so the 25 colours differ from one another, and the remainder stays
  // below 24 bits, which leaves the alpha at FF.
  for (uint32_t i = 0; i < 25; ++i) picture.pixels[i] = kBlack | (i + 1) * 0x9E3779 % 0x1000000;
  const TextureDesc texture = TextureOf(picture);
  auto quad = ScreenQuad(3, 7, 5);
  // Half a pixel out, the linear filter would blur.
  const MaterialState material = Textured(texture, kOptionLinear);
  Draw({{Command::SetMaterial, &material}, quad.Draw()});
  for (int i = 0; i < 25; ++i) EXPECT_THAT(device_.Pixel(3 + i % 5, 7 + i / 5), IsColor(picture.At(i % 5, 4 - i / 5)));
  EXPECT_EQ(CountPixels(kBlack), kSide * kSide - 25);
}

TEST_F(Textures, FilteringAndAddressing) {
  const TextureDesc texture = TextureOf(kFourColors);
  auto quad = ScreenQuad(0, 0, kSide);
  const auto sample = [&](float u, float v, uint32_t options) {
    // With the same coordinates at all corners, the whole square shows a single sample. Texel
    // centres lie at 0.25 and 0.75, so u = 0.45 is 0.4 of the way from red to green: 99 and 66.
    // Outside 0 to 1 the edge texel is repeated unless an option wraps that axis: 1.25 becomes
    // 0.25 and moves to the left column or the bottom row.
    for (ScreenVertex& vertex : quad.vertices) vertex.u = u, vertex.v = v;
    const MaterialState material = Textured(texture, options);
    return Draw({{Command::SetMaterial, &material}, quad.Draw()});
  };
  EXPECT_EQ(sample(0.45f, 0.75f, 0), kRed);
  EXPECT_THAT(sample(0.45f, 0.75f, kOptionLinear), IsColor(0x996600));
  EXPECT_EQ(sample(1.25f, 1.25f, 0), kGreen);
  EXPECT_EQ(sample(1.25f, 1.25f, kOptionWrapU), kRed);
  EXPECT_EQ(sample(1.25f, 1.25f, kOptionWrapV), kWhite);
}

TEST_F(Textures, FormatsKeepWhatTheyDoToAlpha) {
  const std::string name = Save(Picture(2, 2, 0x66FF0000));
  // An alpha of 66 vanishes in a format without alpha, falls to 0 in one bit, and survives exactly
  // in four. The request for Dxt5 is answered with Argb8888, so callers must read the format back.
  const struct {
    TextureFormat asked, accepted;
    uint32_t shown;
  } cases[] = {{TextureFormat::Rgb565, TextureFormat::Rgb565, kRed},
               {TextureFormat::Argb1555, TextureFormat::Argb1555, kBlack},
               {TextureFormat::Argb4444, TextureFormat::Argb4444, 0x660000},
               {TextureFormat::Dxt5, TextureFormat::Argb8888, 0x660000}};
  for (const auto& c : cases) {
    const TextureDesc texture = Create({.format = c.asked, .names = {name}});
    MaterialState material = Textured(texture);
    material.blendMode = BlendMode::Alpha;
    EXPECT_EQ(texture.format, c.accepted);
    EXPECT_THAT(Fill(material), IsColor(c.shown));
  }
}

TEST_F(Textures, MipLevelsAreFilteredOrLoaded) {
  const auto shownAt = [&](const TextureDesc& texture, float side, uint32_t options = 0, float bias = 0) {
    auto quad = ScreenQuad(0, 0, side);
    MaterialState material = Textured(texture, options);
    material.stages[0].lodBias = bias;
    Draw({{Command::SetMaterial, &material}, quad.Draw()});
    return device_.Pixel(0, 0);
  };
  const TextureDesc filtered = Create({.flags = kTextureMipChain, .names = {Save(kFourColors)}});
  EXPECT_EQ(filtered.levelCount, 2);
  // Two of the four texels are full in each channel, so their average is 80.
  EXPECT_THAT(shownAt(filtered, 1), IsColor(0x808080));

  const TextureDesc loaded = Create({.flags = kTextureMipChain,
                                     .levelPictureCount = 2,
                                     .names = {Save(Picture(16, 16, kRed)), Save(Picture(8, 8, kGreen))}});
  EXPECT_TRUE(loaded.flags & kTextureLevelPictures);
  EXPECT_EQ(shownAt(loaded, 16), kRed);
  EXPECT_EQ(shownAt(loaded, 8), kGreen);
  // A side of 2 asks for a smaller level than the two loaded pictures, and the last one serves.
  // The bias counts only together with its option; at 0.5 with linear mips it mixes both levels
  // evenly.
  EXPECT_EQ(shownAt(loaded, 2), kGreen);
  EXPECT_EQ(shownAt(loaded, 16, 0, 1), kRed);
  EXPECT_EQ(shownAt(loaded, 16, kOptionLodBias, 1), kGreen);
  EXPECT_THAT(shownAt(loaded, 16, kOptionLodBias | kOptionMipLinear, 0.5f), IsColor(0x808000));
}

TEST_F(Textures, HalvingsPreferAReducedFileAndLargePicturesLoad) {
  ASSERT_TRUE(WriteZtz("big.tga", Picture(1024, 600, kRed)));
  const TextureDesc wanted{.flags = kTextureMipChain | TextureHalvings(1), .names = {"big.tga"}};
  TextureDesc texture = Create(wanted);
  // One halving turns 1024 by 600 into 512 by 300, while pictureWidth keeps the size in the file.
  // Ten levels lead from 512 down to 1.
  EXPECT_THAT((std::array{texture.width, texture.height, texture.pictureWidth, texture.levelCount, texture.Halvings()}),
              ElementsAre(512, 300, 1024, 10, 1));
  EXPECT_EQ(Fill(Textured(texture)), kRed);

  // A file with this suffix stands in for the first halving. It is used at its own size, so no
  // halving is left to report.
  ASSERT_TRUE(WriteTga("big_mip_1.tga", Picture(8, 4, kGreen)));
  texture = Create(wanted);
  EXPECT_THAT((std::array{texture.width, texture.height, texture.levelCount, texture.Halvings()}),
              ElementsAre(8, 4, 4, 0));
  EXPECT_EQ(Fill(Textured(texture)), kGreen);
}

TEST_F(Textures, LayersAndRecolouringRefillTheSameSlot) {
  TextureDesc texture = TextureOf(Picture(4, 4, 0xFF000080));
  const int slot = texture.slot;
  texture.recolors[0] = {.hue = 0, .lightness = 0.5f, .saturation = 1};
  texture.layerNames[0] = texture.layerNames[3] = Save(Picture(4, 4, kWhite));
  // Only the top right pixel of this layer is opaque, since rows start at the bottom. The layer is
  // stretched from 2 by 2 over the 4 by 4 base, and its own recolour makes that corner green,
  // while the rest shows the base turned red.
  texture.layerNames[1] = Save(PictureOf(2, {0, 0, 0, 0xFF000080}));
  texture.recolors[1] = {.hue = 120, .lightness = 0.5f, .saturation = 1};
  texture = Create(texture);
  EXPECT_EQ(texture.slot, slot);
  Fill(Textured(texture));
  EXPECT_THAT(device_.Pixel(0, 0), IsColor(kRed));
  EXPECT_THAT(device_.Pixel(31, 0), IsColor(kGreen));
  EXPECT_THAT(device_.Pixel(31, 31), IsColor(kRed));
}

TEST_F(Textures, PixelsAreReadFromTheTopLeft) {
  TextureDesc texture{.names = {Save(kFourColors)}};
  renderer_.SendCommand(Command::LoadTexturePicture, &texture);
  EXPECT_EQ(texture.slot, kNoSlot);
  const auto read = [&](int x, int y) {
    PixelRecord record{&texture, x, y, 1};
    renderer_.SendCommand(Command::GetTexturePixel, &record);
    return record.color;
  };
  EXPECT_EQ(read(0, 0), kRed);
  EXPECT_EQ(read(1, 1), kWhite);
  // The range has to be checked before y is turned round, because subtracting INT32_MIN from the
  // last row would overflow.
  for (const auto& [x, y] : {std::pair{2, 1}, {-1, 0}, {0, 2}, {0, -1}, {0, INT32_MIN}}) EXPECT_EQ(read(x, y), 0u);
}

TEST_F(Textures, GeneratedCoordinatesPickTheFacesOfACube) {
  TextureDesc cube{.flags = kTextureCube};
  const uint32_t faces[] = {kRed, kGreen, kBlue, kWhite, 0xFFFFFF00, 0xFF00FFFF};
  for (uint32_t color : faces) cube.names.push_back(Save(Picture(4, 4, color)));
  cube = Create(cube);
  EXPECT_EQ(cube.width, 8);

  auto quad = WorldQuad(5, kWhite, 5);
  renderer_.SendCommand(Command::SetProjectionMatrix, &kPerspective);
  const auto shown = [&](uint32_t option, Vector3 normal) {
    for (NormalVertex& vertex : quad.vertices) vertex.normal = normal.Normalized();
    const MaterialState material = Textured(cube, option);
    return Draw({{Command::SetMaterial, &material}, quad.Draw()});
  };
  // Faces come in the order +x, -x, +y, -y, +z, -z. The square lies ahead along +z, so its
  // position picks face 4 whatever the normal. A view along +z is reflected to -z by a normal
  // facing the camera, and to +y by one tilted up by 45 degrees.
  EXPECT_EQ(shown(kOptionFromNormal, {-1, 0, 0}), faces[1]);
  EXPECT_EQ(shown(kOptionFromNormal, {0, -1, 0}), faces[3]);
  EXPECT_EQ(shown(kOptionFromPosition, {0, 1, 0}), faces[4]);
  EXPECT_EQ(shown(kOptionFromReflection, {0, 0, -1}), faces[5]);
  EXPECT_EQ(shown(kOptionFromReflection, {0, 1, -1}), faces[2]);

  // Camera and quad turn together to face along x: only the reflection belongs to the world.
  const Matrix4 view = MatrixAxisRotation(Axis::Y, 1.5708f), world = MatrixAxisRotation(Axis::Y, -1.5708f);
  renderer_.Run({{Command::SetViewMatrix, &view}, {Command::LoadMatrix, &world}});
  EXPECT_EQ(shown(kOptionFromNormal, {0, 0, -1}), faces[5]);
  EXPECT_EQ(shown(kOptionFromReflection, {0, 0, -1}), faces[1]);
}

TEST_F(Textures, CoordinatesFromNormalsTakeTheShorterWayRound) {
  const TextureDesc stripes = TextureOf(PictureOf(4, {kRed, kGreen, kGreen, kBlue}));
  const MaterialState material = Textured(stripes, kOptionFromNormal | kOptionWrapU);
  auto quad = WorldQuad(0.5f);
  const auto drawFromLeftToRight = [&](float left, float right) {
    for (NormalVertex& vertex : quad.vertices) vertex.normal = {vertex.position.x < 0 ? left : right, 0, -1};
    Draw({{Command::SetMaterial, &material}, quad.Draw()});
  };
  // From 0.1 to 0.9 the direct way is 0.8 long, so wrapping takes the 0.2 across the seam, from
  // red to blue without green. From 0.3 to 0.7 the direct way of 0.4 is the shorter one and stays
  // within green.
  drawFromLeftToRight(0.1f, 0.9f);
  EXPECT_EQ(CountPixels(kGreen), 0);
  EXPECT_EQ(device_.Pixel(4, 16), kRed);
  EXPECT_EQ(device_.Pixel(28, 16), kBlue);
  drawFromLeftToRight(0.3f, 0.7f);
  EXPECT_EQ(CountPixels(kGreen), kSide * kSide);
}

TEST_F(Textures, ATargetShowsAndSavesWhatWasDrawnIntoIt) {
  TextureDesc target{.flags = kTextureRenderTarget, .pictureWidth = 8, .pictureHeight = 8};
  auto corner = ScreenQuad(0, 0, 4, kRed);
  auto screen = ScreenQuad(0, 0, kSide);
  // The material is made before the texture exists. This works because it points to target, whose
  // slot is filled in by the time SetMaterial runs.
  const MaterialState material = Textured(target);
  const RenderTextureRecord file{.fileName = "target.tga", .slot = 0};
  Draw({{Command::CreateTexture, &target},
        {Command::EndRenderToTexture},
        {Command::BeginRenderToTexture, &target},
        corner.Draw(),
        {Command::EndRenderToTexture},
        {Command::SetMaterial, &material},
        screen.Draw(),
        {Command::SaveRenderTexture, &file}});
  // The target's top row lies at v = 0, which this quad has at the bottom.
  EXPECT_EQ(device_.Pixel(0, 31), kRed);
  EXPECT_EQ(CountPixels(kRed), 16 * 16);
  EXPECT_EQ(CountPixels(kWhite), 3 * 16 * 16);

  Picture saved;
  TgaPictureLoader().Load("target.tga", PathOrigin::AsGiven, saved, nullptr, nullptr);
  EXPECT_EQ(saved.At(3, 3), kRed);
  EXPECT_EQ(saved.At(4, 3), kWhite);

  // Releasing the texture that is being drawn into has to send drawing back to the screen.
  EXPECT_EQ(Draw({{Command::BeginRenderToTexture, &target}, {Command::ReleaseTexture, &target}, screen.Draw()}),
            kWhite);
}

TEST(TextureTable, AFullTableRefusesUntilASlotIsReleased) {
  TestDevice device(8, 8, 2, 2);
  LogCapture log;
  std::array<TextureDesc, 3> textures;
  for (TextureDesc& texture : textures) device.Renderer().SendCommand(Command::CreateTexture, &texture);
  EXPECT_THAT((std::array{textures[0].slot, textures[1].slot, textures[2].slot}), ElementsAre(0, 1, kNoSlot));
  // Releasing a texture that never got a slot must do no harm. Releasing the first one frees slot
  // 0, which the refused texture then receives.
  device.Renderer().Run({{Command::ReleaseTexture, &textures[2]},
                         {Command::ReleaseTexture, &textures[0]},
                         {Command::CreateTexture, &textures[2]}});
  EXPECT_THAT((std::array{textures[0].slot, textures[1].slot, textures[2].slot}), ElementsAre(kNoSlot, 1, 0));
}

TEST_F(Textures, TheCursorIsDrawnLastAtThePointer) {
  TextureDesc texture = TextureOf(kFourColors);
  MaterialState material = Textured(texture);
  const CursorRecord cursor{&material, 10, 20};
  renderer_.SetCursorSize(100);
  renderer_.Run({{Command::SetCursorMaterial, &cursor}, {Command::MoveCursor, &cursor}, {Command::HideCursor}});
  // The cursor must not depend on the caller's material once it has been set. It is still drawn
  // after HideCursor, as 4 by 4 pixels.
  material.Reset();
  Fill({}, 0xFF808080);
  EXPECT_EQ(CountPixels(0xFF808080), kSide * kSide - 16);
  EXPECT_EQ(device_.Pixel(10, 20), kRed);
  EXPECT_EQ(device_.Pixel(13, 20), kGreen);
  EXPECT_EQ(device_.Pixel(10, 23), kBlue);

  renderer_.Run({{Command::ReleaseTexture, &texture}, {Command::CreateTexture, &texture}});
  Fill({});
  EXPECT_EQ(device_.Pixel(10, 20), kRed) << "the cursor has lost a texture that was made again";
}

}  // namespace

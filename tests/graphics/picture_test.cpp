/*
 * Checks how picture files are found, decoded, converted and saved. Most tests write a small file
 * into the scratch directory, load it through the fixture and compare whole pixels, so each
 * expected value pins down the rounding and the channel order. Colour conversion and layer
 * blending are tested directly on values in memory.
 */
#include <gmock/gmock.h>

#include "graphics/pictures/tga_picture_loader.h"
#include "graphics/pictures/tga_writer.h"
#include "platform/files.h"
#include "tests/support/log_capture.h"
#include "tests/support/scratch_directory.h"

namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

constexpr PathOrigin kHere = PathOrigin::AsGiven;

// The size in the header is not checked against the data, so files that lie can be made too. The
// identification bytes are filled with 0x77, which would show up in the pixels if a reader failed
// to skip them.
Bytes TgaFile(uint16_t width, uint16_t height, uint8_t depth, const Bytes& data, uint8_t identificationLength = 0) {
  Bytes file;
  AppendValue(
      file, TgaHeader{.identificationLength = identificationLength, .width = width, .height = height, .depth = depth});
  file.resize(file.size() + identificationLength, 0x77);
  AppendBytes(file, data);
  return file;
}

class Pictures : public testing::Test {
 protected:
  // Both info and halvings work in two directions: they carry the request in and the result out.
  Picture Load(std::string_view name, PictureInfo* info = nullptr, int* halvings = nullptr) {
    Picture picture;
    loader_.Load(name, kHere, picture, info, halvings);
    return picture;
  }

  ScratchDirectory scratch_;
  LogCapture log_;
  TgaPictureLoader loader_;
};

TEST_F(Pictures, EveryDepthBecomesArgb) {
  // A palette of 256 entries of 3 bytes, blue first, followed by one byte for each pixel. Entry 1
  // starts at byte 3 and becomes 0xFF030201.
  Bytes indexed(768);
  indexed[3] = 1, indexed[4] = 2, indexed[5] = 3;
  AppendBytes(indexed, Bytes{1, 0});
  const struct {
    uint8_t depth;
    Bytes data;
    std::vector<uint32_t> pixels;
    FileDepth code;
  } cases[] = {
      {32, {1, 2, 3, 4, 5, 6, 7, 8}, {0x04030201, 0x08070605}, FileDepth::Bits32},
      {24, {1, 2, 3, 4, 5, 6}, {0xFF030201, 0xFF060504}, FileDepth::Bits24},
      {16, {0xFF, 0x7F, 0x41, 0x8C}, {0xFFF8F8F8, 0xFF181008}, FileDepth::Bits16},
      {8, indexed, {0xFF030201, 0xFF000000}, FileDepth::Bits8},
      {15, {1, 2, 3, 4}, {0, 0}, FileDepth::Other},
  };
  // In 16 bits each channel has five, shifted up by three: 0x8C41 holds 3, 2 and 1, which give
  // 0x18, 0x10 and 0x08. The top bit is ignored and alpha is always full. A depth of 15 is not
  // decoded and leaves zeros.
  for (const auto& c : cases) {
    scratch_.Write("a.tga", TgaFile(2, 1, c.depth, c.data, 5));
    // The name asked for differs in case and extension and must still lead to a.tga.
    EXPECT_THAT(Load("A.bmp").pixels, ElementsAreArray(c.pixels)) << int{c.depth};
    EXPECT_EQ(loader_.GetFormatCode("a.tga", kHere), c.code);
  }
}

TEST_F(Pictures, FormsAreTriedInOrder) {
  const std::string names[] = {"pic_mip_2.ztz", "pic_mip_2.tga", "pic.ztz", "pic.tga", "null.tga"};
  // Each file's only pixel is its place in the order, so the pixel tells which file was used.
  for (int i = 0; i < 5; ++i) {
    const Picture picture(1, 1, i);
    ASSERT_TRUE(names[i].ends_with("ztz") ? WriteZtz(names[i], picture) : WriteTga(names[i], picture));
  }
  for (uint32_t i = 0; i < 5; ++i) {
    int halvings = 2;
    EXPECT_THAT(Load("pic.tga", nullptr, &halvings).pixels, ElementsAre(i));
    // The first two files are already halved twice, so nothing is left to do; with the others both
    // halvings are still open.
    EXPECT_EQ(halvings, i < 2 ? 0 : 2);
    // Removing the file just found lets the next one in line be tried.
    platform::RemoveFile(names[i]);
  }
  int halvings = 1;
  EXPECT_EQ(Load("p", nullptr, &halvings).width, 8) << "the built-in placeholder";
  EXPECT_TRUE(log_.Contains("not found : pic.tga"));
}

TEST_F(Pictures, AHeaderThatLiesDoesNoHarm) {
  ASSERT_TRUE(WriteTga("null.tga", Picture(1, 1, 42)));
  // A huge size with four bytes of data, a width of zero, one byte less than the 18 of a header,
  // and an empty file all fall back to null.tga.
  for (const Bytes& file : {TgaFile(65535, 65535, 32, {1, 2, 3, 4}), TgaFile(0, 7, 32, {}), Bytes(17, 1), Bytes()}) {
    scratch_.Write("a.tga", file);
    EXPECT_THAT(Load("a.tga").pixels, ElementsAre(42));
  }
  // Four of nine bytes: only the first pixel is complete, and the other two keep what the picture
  // held before.
  scratch_.Write("a.tga", TgaFile(3, 1, 24, {1, 2, 3, 4}));
  Picture picture(3, 1, 9);
  loader_.Load("a.tga", kHere, picture, nullptr, nullptr);
  EXPECT_THAT(picture.pixels, ElementsAre(0xFF030201, 9, 9));
}

TEST_F(Pictures, HalvingKeepsEdgesAndStopsAtFour) {
  Picture picture(16, 8, 0xFFFFFFFF);
  for (int y = 0; y < 8; ++y) picture.At(0, y) = 0xFF000000;
  ASSERT_TRUE(WriteTga("a.tga", picture));
  PictureInfo info{.halvings = 3};
  const Picture half = Load("a.tga", &info);
  // Three halvings are asked for but one is done, as a second would make the height 2. The counts
  // belong to the new size: 8 can be halved 3 times down to 1, and 4 twice.
  EXPECT_THAT((std::array{info.width, info.height, info.storedWidth, info.storedHeight, info.widthHalvingCount,
                          info.heightHalvingCount, info.depth}),
              ElementsAre(8, 4, 16, 8, 3, 2, 32));
  EXPECT_EQ(half.At(0, 1), 0xFC000000);
  EXPECT_EQ(half.At(1, 1), 0xFCFCFCFC);
  info.noEdge = true;
  // Two black and two white pixels average 127, stored as 0x7C because the lowest two bits are
  // dropped, just as 255 becomes 0xFC. With edges kept, the same pixel stays black.
  EXPECT_EQ(Load("a.tga", &info).At(0, 1), 0xFC7C7C7C);

  PictureInfo plain;
  loader_.ReadInfo("a.tga", kHere, plain);
  EXPECT_THAT((std::array{plain.width, plain.height, plain.widthHalvingCount}), ElementsAre(16, 8, 4));
}

TEST_F(Pictures, ConversionPacksSixteenBitWords) {
  ASSERT_TRUE(WriteTga("a.tga", Picture(2, 1, 0x9ABCDE12)));
  // Each channel keeps its top bits: 9A, BC, DE, 12 become 9, B, D, 1 in Argb4444. Two words share
  // one 32-bit element, and both pixels are equal here, so the halves are too.
  for (const auto& [format, word] : {std::pair{PictureFormat::Argb4444, 0x9BD1u},
                                     {PictureFormat::Argb1555, 0xDF62u},
                                     {PictureFormat::Rgb565, 0xBEE2u}}) {
    PictureInfo info{.format = format};
    EXPECT_EQ(Load("a.tga", &info).pixels[0], word << 16 | word);
  }
}

TEST_F(Pictures, RecolouringShadesByBlueAndKeepsAlpha) {
  Picture picture(3, 1);
  picture.pixels = {0x12000000, 0x34FFFF33, 0x560000FF};
  ASSERT_TRUE(WriteTga("a.tga", picture));
  PictureInfo info{.recolor = {.hue = 120, .lightness = 0.5f, .saturation = 1}};
  // Only blue counts as brightness: 0x33 is 0.2, which in full green gives 0.4 or 0x66, and 0xFF
  // gives white. A negative hue, as below, turns everything black.
  EXPECT_THAT(Load("a.tga", &info).pixels, ElementsAre(0x12000000, 0x34006600, 0x56FFFFFF));
  info.recolor.hue = -30;
  EXPECT_THAT(Load("a.tga", &info).pixels, ElementsAre(0x12000000, 0x34000000, 0x56000000));
}

TEST(PixelColors, HlsToRgb) {
  // 12 degrees is a fifth of a 60 degree step, hence 0x33. Hues from 360 up give black instead of
  // wrapping around.
  const std::pair<float, uint32_t> hues[] = {
      {0, 0xFFFF0000},   {12, 0xFFFF3300},  {72, 0xFFCCFF00},  {120, 0xFF00FF00}, {132, 0xFF00FF33},
      {192, 0xFF00CCFF}, {252, 0xFF3300FF}, {312, 0xFFFF00CC}, {360, 0xFF000000}, {1e30f, 0xFF000000}};
  for (const auto& [hue, color] : hues) EXPECT_EQ(HlsToRgb(hue, 0.5f, 1), color) << hue;
  EXPECT_EQ(HlsToRgb(200, 0, 1), 0xFF000000);
  EXPECT_EQ(HlsToRgb(200, 7, 1), 0xFFFFFFFF);
  // The highest channel is 0.6 + 0.5 - 0.6 * 0.5 = 0.8, or 0xCC, and the lowest 2 * 0.6 - 0.8 =
  // 0.4, or 0x66.
  EXPECT_EQ(HlsToRgb(0, 0.6f, 0.5f), 0xFFCC6666);
}

TEST(PixelColors, LayersBlendByTheirAlpha) {
  const std::vector<uint32_t> layer = {0xFFFF0000, 0x00123456, 0x80FF0000};
  std::vector<uint32_t> base(3, 0x40FFFFFF);
  TgaPictureLoader::ComposeLayer(layer, base);
  // The base keeps its alpha. Products are divided by 256, so an opaque 0xFF ends as 0xFE, while a
  // fully transparent layer pixel leaves the base exactly as it was.
  EXPECT_THAT(base, ElementsAre(0x40FE0000, 0x40FFFFFF, 0x40FD7E7E));
}

TEST_F(Pictures, SavedFilesByteForByte) {
  // Read as Rgb565, this one element holds both pixels: 0xF81F, then 0x07E0.
  const Picture picture(2, 1, 0x07E0F81F);
  const Bytes header = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 1, 0};
  const auto file = [&header](const Bytes& rest) {
    Bytes all = header;
    AppendBytes(all, rest);
    return all;
  };
  ASSERT_TRUE(loader_.SaveBottomUp("a.tga", PathOrigin::BaseDirectory, picture, SavedPixels::Argb8888));
  EXPECT_EQ(scratch_.Read("a.tga"), file({32, 0, 0x1F, 0xF8, 0xE0, 0x07, 0x1F, 0xF8, 0xE0, 0x07}));
  ASSERT_TRUE(loader_.SaveTopDown("a.tga", kHere, picture, SavedPixels::Rgb565));
  // The file stores five bits for each channel, so 0xF81F becomes 0x7C1F and 0x07E0 becomes
  // 0x03E0, low byte first. The 0x20 marks rows running from the top.
  EXPECT_EQ(scratch_.Read("a.tga"), file({16, 0x20, 0x1F, 0x7C, 0xE0, 0x03}));
  ASSERT_TRUE(loader_.SaveTopDown("a.tga", kHere, picture, SavedPixels{1}));
  EXPECT_EQ(scratch_.Read("a.tga"), Bytes());
}

TEST_F(Pictures, BinaryAlpha) {
  // A file that isn't there counts as binary.
  EXPECT_TRUE(loader_.HasBinaryAlpha("a.tga", kHere));
  Picture picture(20, 20, 0xFF000000);
  picture.pixels[1] = 0x00FFFFFF;
  ASSERT_TRUE(WriteTga("a.tga", picture));
  EXPECT_TRUE(loader_.HasBinaryAlpha("a.tga", kHere));
  // One step below opaque, in the last of 400 pixels, so the check has to reach the end.
  picture.pixels.back() = 0xFE000000;
  ASSERT_TRUE(WriteTga("a.tga", picture));
  EXPECT_FALSE(loader_.HasBinaryAlpha("a.tga", kHere));
  // Without an alpha channel the answer is no.
  scratch_.Write("a.tga", TgaFile(1, 1, 24, {1, 2, 3}));
  EXPECT_FALSE(loader_.HasBinaryAlpha("a.tga", kHere));
}

}  // namespace

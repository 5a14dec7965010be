/*
 * Runs command lists and queries through the renderer and compares pixels, filled records, log
 * text and saved files with fixed values. The cases on vertex formats and adapter records need no
 * device, the drawing cases use the fixture's device_ and renderer_, and the text case opens a
 * larger window of its own. Two cases finish with a plain red Fill, which shows that the calls
 * before it left the device able to draw.
 */
#include "graphics/device_caps.h"
#include "graphics/renderer/adapter_report.h"
#include "graphics/renderer/dx8_renderer.h"
#include "tests/graphics/drawing_fixture.h"
#include "tests/support/log_capture.h"

namespace {

using Renderer = DrawingTest;

struct Marker final : DisplayCallback {
  Marker(std::string& output, char mark) : trace(output), letter(mark) {}
  void Call() override { trace += letter; }

  std::string& trace;
  char letter;
};

TEST(DisplayLists, RunInOrderThroughNestingGrowthAndNonsense) {
  std::string trace;
  Marker a(trace, 'a'), b(trace, 'b');
  DisplayList inner;
  // The link to inner is taken while inner is still empty. Its five nodes are added later and the
  // list is then moved away, so the link has to survive both the growth and the move, and the null
  // RunList has to be passed over.
  DisplayList outer{a.Node(), inner.Run(), {Command::RunList, static_cast<DisplayNode*>(nullptr)}};
  for (int code = -1; code <= 93; ++code) {
    outer.Add({});
    outer[outer.Size() - 1].code = static_cast<Command>(code);
  }
  outer.Add(a.Node());
  for (int i = 0; i < 5; ++i) inner.Add(b.Node());
  const DisplayList moved = std::move(inner);

  // Every command, without its record: before there is a device, and with one.
  DX8Renderer().Run(outer);
  TestDevice().Renderer().Run(outer);
  EXPECT_EQ(trace, "abbbbbaabbbbba");
}

TEST(VertexFormats, HaveTheSizesOfTheirRecords) {
  const DX8Renderer renderer;
  EXPECT_EQ(renderer.MakeVertexFormat(true, true, true, false, 1), ScreenVertex::kFormat);
  EXPECT_EQ(renderer.MakeVertexFormat(false, true, true, false, 1), NormalVertex::kFormat);
  // With 12 bytes for the position, two blend weights and a point size make 12 + 8 + 4 = 24. In
  // the last row 44 - 12 leaves 32 bytes for three texture sets, where three pairs of floats would
  // take 24: the high bits of the format change the size of a set.
  const std::pair<uint32_t, size_t> cases[] = {{ScreenVertex::kFormat, sizeof(ScreenVertex)},
                                               {ColorVertex::kFormat, sizeof(ColorVertex)},
                                               {NormalVertex::kFormat, sizeof(NormalVertex)},
                                               {renderer.MakeVertexFormat(false, false, false, true, 2), 32},
                                               {0x8 | kVertexPointSize, 24},  // two blend weights
                                               {kVertexPosition | 3 * kVertexTextureSet | 0x390000, 44}};
  for (const auto& [format, size] : cases) EXPECT_EQ(renderer.GetVertexSize(format), static_cast<int>(size)) << format;
}

TEST(Adapters, AreReportedInTheEnginesCodes) {
  platform::Adapter adapter{.name = "Card (driver 1)", .anisotropy = true, .desktop = {1366, 1000}};
  AdapterInfo info, updated;
  DeviceCaps caps;
  FillAdapterInfo(adapter, info);
  FillDeviceCaps(adapter, caps);
  EXPECT_EQ(info.displayModes, 0xFFu);
  EXPECT_EQ(info.deviceName, "DX8 TnL HAL");
  EXPECT_EQ(info.flags, 3u);
  EXPECT_TRUE(caps.hardwareTransform);
  EXPECT_EQ(caps.stageFeatures, 0x1407E59u);
  EXPECT_THAT(
      (std::array{caps.textureFormats, caps.blendModes, caps.stageOperations, caps.depthModes, caps.depthCompares}),
      testing::ElementsAre(29, 255, 0x3FF0, 15, 31));

  // caps is filled again without being cleared, so FillDeviceCaps has to take back what the first
  // card set: hardwareTransform and the anisotropy bit.
  adapter = {.name = "Card (driver 2)", .software = true, .desktop = {720, 479}};
  FillAdapterInfo(adapter, updated);
  FillDeviceCaps(adapter, caps);
  // Driver number, software flag and desktop have all changed, yet the guid has to stay the same.
  EXPECT_EQ(updated.guid, info.guid);
  EXPECT_EQ(updated.displayModes, 0u);
  EXPECT_EQ(updated.deviceName, "DX8 HAL");
  EXPECT_FALSE(caps.hardwareTransform);
  EXPECT_FALSE(caps.stageFeatures & kOptionAnisotropic);
}

TEST_F(Renderer, AdaptersCanBeListedBeforeAndBesideADevice) {
  DX8Renderer other;
  AdapterInfo info;
  other.GetAdapterInfo(info);
  EXPECT_EQ(other.GetAdapterCount(), 1);
  EXPECT_NE(info.description, "");
  EXPECT_NE(info.driverVersion[0], 0);
  EXPECT_EQ(other.GetDisplayModes(0), 0x3Fu);
  EXPECT_EQ(other.GetDisplayModes(1), 0u);
  EXPECT_FALSE(other.InitDevice({}));
  EXPECT_EQ(Fill({}, kRed), kRed);
}

TEST_F(Renderer, TheMachineIsMeasuredOnlyWithoutHardwareTransform) {
  LogCapture log;
  DeviceCaps caps;
  PcEvaluation result;
  renderer_.GetDeviceCaps(caps);
  renderer_.EvaluatePc(result);
  EXPECT_EQ(result.hardwareTransform, caps.hardwareTransform);
  EXPECT_EQ(result.vertexRate > 0, !caps.hardwareTransform);
  EXPECT_GT(result.textureMemory, 0);
  EXPECT_TRUE(log.Text().starts_with("Begin pc eval\n") && log.Text().ends_with("\t\t->End pc eval\n"));
  EXPECT_EQ(Fill({}, kRed), kRed);
}

TEST_F(Renderer, AResetKeepsTexturesAndRestoresTheDefaults) {
  const TextureDesc texture = TextureOf(Picture(2, 2, kRed));
  const FillMode wire = FillMode::Wireframe;
  renderer_.SendCommand(Command::SetFillMode, &wire);
  EXPECT_FALSE(renderer_.InitDevice({.window = &device_.Window(), .width = 0}));
  ASSERT_TRUE(
      renderer_.InitDevice({.flags = kDeviceFourSamples, .window = &device_.Window(), .width = 64, .height = 32}));
  EXPECT_EQ(device_.Window().ClientSize(), (platform::Size{64, 32}));
  EXPECT_EQ(Fill(Textured(texture)), kRed);
  EXPECT_EQ(device_.Pixel(63, 0), 0xFF0000AA);

  // The left edge at 0.5 covers half of column 0, so the pixel mixes red with the clear colour
  // 0000AA: half of FF gives 80, half of AA gives 55.
  auto half = ScreenQuad(0.5f, 0, 8, kRed);
  Draw({half.Draw()});
  EXPECT_THAT(device_.Pixel(0, 4), IsColor(0x800055)) << "half of its samples are covered";
}

TEST_F(Renderer, ScreenshotsAreTopDownInTheModesDepth) {
  auto quad = ScreenQuad(0, 0, 1, kRed);
  const ScreenshotRecord record{"Screenshot0.tga"};
  const auto shoot = [&] {
    Draw({quad.Draw()});
    renderer_.Run({{Command::Present}, {Command::SaveScreenshot, &record}});
    return scratch_.Read(record.fileName);
  };
  const Bytes deep = shoot();
  EXPECT_EQ(deep, EncodeTga(device_.Screen(), RowOrder::TopDown));
  EXPECT_EQ(device_.Pixel(0, 0), kRed);

  ASSERT_TRUE(renderer_.InitDevice(
      {.flags = kDeviceFullScreen, .window = &device_.Window(), .colorDepth = 16, .width = kSide, .height = kSide}));
  const Bytes file = shoot();
  ASSERT_EQ(file.size(), sizeof(TgaHeader) + 2 * kSide * kSide);
  // Bytes 16 and 17 of the header hold the depth and the flag for rows from the top. Two
  // little-endian pixels in 5-5-5 bits follow: 7C00 is the quad's red, 0015 the clear colour's
  // blue, since AA >> 3 is 15 in hex.
  EXPECT_THAT(std::span(file).subspan(16, 6), testing::ElementsAre(16, 0x20, 0x00, 0x7C, 0x15, 0x00));
}

TEST(DebugText, WrapsAtWordsWithinItsBox) {
  TestDevice device(300, 300);
  DebugTextRecord record{.x = 10, .y = 20, .color = kGreen};
  const auto inked = [&](const std::string& text) {
    record.text = text;
    device.DrawFrame({{Command::DrawDebugText, &record}});
    platform::Point furthest;
    for (int i = 0; i < 300 * 300; ++i) {
      if (device.Screen().pixels[i] == kBlack) continue;
      EXPECT_EQ(device.Screen().pixels[i] & ~kGreen, 0u);
      furthest = {std::max(furthest.x, i % 300), i / 300};
    }
    return furthest;
  };
  const std::string word(15, 'M');
  const platform::Point one = inked(word);
  EXPECT_GT(one.x, 138);
  EXPECT_THAT(one.y, testing::AllOf(testing::Gt(26), testing::Lt(34)));
  // One word is more than 128 pixels wide, so two do not fit into a box of 256. The second moves
  // down one line of 14 pixels and ends in the same column.
  EXPECT_EQ(inked(word + " " + word), (platform::Point{one.x, one.y + 14}));
  const platform::Point full = inked(std::string(2000, '\xC9'));
  EXPECT_THAT((std::array{full.x - 10, full.y - 20}),
              testing::Each(testing::AllOf(testing::Gt(240), testing::Lt(256))));
}

}  // namespace

/*
 * Plays short clips through the renderer's video commands and looks at the texture they land on.
 * The fixture writes a three-second clip and opens it on a red texture; the cases then play, stop,
 * seek and query it. Two times run side by side: clock_ is moved by hand and decides which frame
 * is due, while the polling helpers wait in real time for the decoder to deliver it.
 */
#include <chrono>
#include <functional>
#include <thread>

#include "platform/clock.h"
#include "platform/media/video_encoder.h"
#include "tests/graphics/drawing_fixture.h"
#include "tests/support/log_capture.h"

namespace {

// A frame a second, each black below and a grey of its own above.
std::string Clip(std::initializer_list<uint8_t> greys) {
  // Mono is one byte a pixel, so half of a 16 by 16 frame is 128 bytes. The halves differ so that
  // a picture upside down would be noticed.
  constexpr size_t kHalf = 16 * 8;
  std::string clip = "YUV4MPEG2 W16 H16 F1:1 Ip Cmono XCOLORRANGE=FULL\n";
  for (uint8_t grey : greys) clip += "FRAME\n" + std::string(kHalf, static_cast<char>(grey)) + std::string(kHalf, 0);
  return clip;
}

class Video : public DrawingTest {
 protected:
  Video() {
    // record_ asks for this file as videos\clip.y4m, so opening it has to bridge both the case and
    // the slash.
    scratch_.Write("Videos/Clip.y4m", Clip({0x40, 0x80, 0xC0}));
    renderer_.SendCommand(Command::OpenVideo, &record_);
  }

  // The decoder keeps its own pace, so what is due takes a moment to come.
  static bool Within(std::chrono::milliseconds patience, const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (!condition()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }
  static bool Soon(const std::function<bool()>& condition) { return Within(std::chrono::seconds(30), condition); }
  static bool Stays(const std::function<bool()>& condition) {
    // Waits for the first poll at which the condition fails, so success takes the full 60 ms.
    return !Within(std::chrono::milliseconds(60), std::not_fn(condition));
  }

  std::function<bool()> Shows(uint32_t color) {
    return [this, color] {
      Fill(Textured(texture_));
      return testing::Value(device_.Pixel(0, 0), IsColor(color));
    };
  }

  bool Ended() {
    // Asking uses the answer up: after one true, the next call says false until another end is
    // reached.
    renderer_.SendCommand(Command::IsVideoEnded, &record_);
    return record_.ended;
  }

  platform::ManualClock clock_;
  // Larger than the screen, so that stale mip levels would show.
  TextureDesc texture_ = Create({.flags = kTextureMipChain, .names = {Save(Picture(100, 100, kRed))}});
  VideoRecord record_{.texture = &texture_, .fileName = "videos\\clip.y4m"};
};

TEST_F(Video, PlaysByTheClockStopsAndEndsOnce) {
  clock_.Advance(5000);
  EXPECT_TRUE(Stays(Shows(kRed)));
  renderer_.SendCommand(Command::PlayVideo);
  ASSERT_TRUE(Soon(Shows(0x404040)));
  EXPECT_THAT(device_.Pixel(0, kSide - 1), IsColor(kBlack));
  // Stopped at 0.9 s. The 5 s that follow must not count, so 0.2 s more make 1.1 s and bring the
  // second frame.
  clock_.Advance(900);
  renderer_.SendCommand(Command::StopVideo);
  clock_.Advance(5000);
  renderer_.SendCommand(Command::PlayVideo);
  EXPECT_TRUE(Stays(Shows(0x404040)));
  clock_.Advance(200);
  ASSERT_TRUE(Soon(Shows(0x808080)));

  // 1.1 + 1.8 = 2.9 s is still within the third frame; the end comes at 3 s.
  clock_.Advance(1800);
  ASSERT_TRUE(Soon(Shows(0xC0C0C0)));
  EXPECT_TRUE(Stays([this] { return !Ended(); })) << "the last frame has its second too";
  clock_.Advance(200);
  ASSERT_TRUE(Soon([this] { return Ended(); }));
  EXPECT_FALSE(Ended());
}

TEST_F(Video, SeeksForwardPastTheEndAndBack) {
  const auto seek = [this](double position) {
    record_.position = position;
    renderer_.Run({{Command::SetVideoPosition, &record_}, {Command::PlayVideo}});
  };
  seek(2.5);
  ASSERT_TRUE(Soon(Shows(0xC0C0C0)));
  // Beyond the range of every integer type, so the position can't just be converted.
  seek(1e300);
  ASSERT_TRUE(Soon([this] { return Ended(); }));
  seek(1.0);
  ASSERT_TRUE(Soon(Shows(0x808080)));
  EXPECT_FALSE(Ended());
}

TEST_F(Video, PlaysWhatTheEncoderWroteUprightAndToItsLastFrame) {
  const auto paint = [](int frame) {
    std::vector<uint32_t> pixels(32 * 32, kBlack);
    std::fill_n(pixels.begin(), pixels.size() / 2, frame == 0 ? kBlack : 0xFFFFFFFF);
    return pixels;
  };
  EXPECT_FALSE(platform::WriteVideo("Nowhere/Made.avi", {32, 32}, 2, 2, paint));
  // Refused because paint returns 32 * 32 pixels, half of what 64 by 32 needs.
  EXPECT_FALSE(platform::WriteVideo("Made.avi", {64, 32}, 2, 2, paint));
  ASSERT_TRUE(platform::WriteVideo("Made.avi", {32, 32}, 2, 2, paint));
  record_.fileName = "Made.avi";
  renderer_.Run({{Command::OpenVideo, &record_}, {Command::PlayVideo}});
  ASSERT_TRUE(Soon(Shows(kBlack)));
  // At two frames a second the white one is due from 0.5 s.
  clock_.Advance(600);
  ASSERT_TRUE(Soon(Shows(0xFFFFFF)));
  EXPECT_THAT(device_.Pixel(0, kSide - 1), IsColor(kBlack));
}

TEST_F(Video, ASecondOneClosesTheFirstEvenIfItFails) {
  LogCapture log;
  scratch_.Write("other.y4m", Clip({0x20}));
  scratch_.Write("junk.avi", "RIFF junk");
  renderer_.SendCommand(Command::PlayVideo);
  record_.fileName = "other.y4m";
  renderer_.Run({{Command::OpenVideo, &record_}, {Command::PlayVideo}});
  ASSERT_TRUE(Soon(Shows(0x202020)));

  // The last name puts a prefix before a file that exists, and must fail like the others. The
  // commands that follow a failed opening have to do nothing.
  for (const char* name : {"junk.avi", "missing.avi", "concat:other.y4m"}) {
    record_.fileName = name;
    renderer_.Run({{Command::OpenVideo, &record_}, {Command::PlayVideo}, {Command::SetVideoPosition, &record_}});
    EXPECT_TRUE(log.Contains(name));
  }
  // The one-second clip would have ended long ago if it were still open.
  clock_.Advance(9000);
  EXPECT_TRUE(Stays([this] { return Shows(0x202020)() && !Ended(); }));
}

TEST_F(Video, NeverReachesTheTextureThatTakesOverItsSlot) {
  // All in one run, so that a frame may still be under way when the texture is replaced.
  renderer_.Run({{Command::PlayVideo}, {Command::ReleaseTexture, &texture_}, {Command::CreateTexture, &texture_}});
  EXPECT_TRUE(Stays(Shows(kRed)));
}

}  // namespace

/*
 * Drives a window on a virtual display: input goes in as xdotool commands, and the tests compare
 * the messages, pointer places and screen pixels that come out. The fixture sets the keyboard
 * layout first, then makes the window, the device and the full screen mode, and installs its
 * procedure last. After sends input and pumps the queue until a closing key has come through,
 * while Receive fills the list that it returns. The last test does without the fixture, because it
 * takes the display away.
 */
#include "platform/window/window.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <utility>

#include "platform/device/device.h"
#include "tests/support/virtual_display.h"

namespace platform {
namespace {

using testing::ElementsAre;
using enum WindowMessage;

// Equality lets the matchers compare messages, and gtest finds PrintTo by itself to show a
// mismatch as id and value in hexadecimal.
struct Received {
  WindowMessage id;
  uint32_t value;  // where for the pointer, else the wParam

  bool operator==(const Received&) const = default;
  friend void PrintTo(const Received& message, std::ostream* out) {
    *out << std::hex << static_cast<uint32_t>(message.id) << ":" << message.value;
  }
};

// A mode of 200 x 150 shown full screen on a wide desktop: twice the size, between bars of 50.
class FullScreenWindow : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(std::system("setxkbmap fr"), 0);
    window_ = Window::Create(queue_, "Test", {200, 150});
    ASSERT_TRUE(window_);
    device_.emplace(*window_);
    ASSERT_TRUE(device_->SetMode({200, 150}, true, 0));
    window_->Show();
    window_->SetProcedure([this](const Message& message) { Receive(message); });
    // Puts the pointer in a known place and swallows what showing the window caused, so a test
    // starts with an empty list.
    After("mousemove 0 0");
  }

  void Receive(const Message& message) {
    const auto id = static_cast<WindowMessage>(message.id);
    // Activation has to be noted before the next line drops the ids below KeyDown.
    if (id == Activate) active_ = message.wParam != 0;
    if (id < KeyDown) return;
    // Pointer messages are compared by their place, in lParam. The wheel is the exception: its
    // turn is in wParam.
    received_.push_back({id, id >= MouseMove && id != MouseWheel ? message.lParam : message.wParam});
  }

  // What the input causes. The Pause key follows it, to show when all has come.
  std::vector<Received> After(const std::string& input) {
    EXPECT_TRUE(display_.Send(input + " key 127"));
    const Received last = {KeyUp, static_cast<uint32_t>(VirtualKey::Pause)};
    while ((received_.empty() || received_.back() != last) && queue_.Wait(30000)) queue_.DispatchPending();
    // Takes out the Pause key's own messages. The test of the id spares pointer messages, whose
    // packed place might equal the key's code.
    std::erase_if(received_,
                  [&last](const Received& message) { return message.id < MouseMove && message.value == last.value; });
    return std::exchange(received_, {});
  }

  // Members are destroyed from the last to the first, so the device goes before its window, the
  // window before its queue, and the display after them all.
  VirtualDisplay display_{500, 300};
  MessageQueue queue_;
  std::unique_ptr<Window> window_;
  std::optional<Device> device_;
  std::vector<Received> received_;
  bool active_ = false;
};

TEST_F(FullScreenWindow, ThePointerSpeaksInBackBufferPixels) {
  // The mode is doubled and starts 50 from the left, so 111, 40 on the desktop is (111 - 50) / 2 =
  // 30 and 40 / 2 = 20.
  const uint32_t at = PackWords(30, 20);
  // The second press of a double click arrives as LeftDoubleClick in place of a LeftButtonDown.
  // Buttons 4 and 5 are the wheel under X, one notch of 120 up or down.
  EXPECT_THAT(
      After("mousemove 111 40 click --repeat 2 --delay 1 1 click 4 click 5 mousedown 3"),
      ElementsAre(Received{MouseMove, at}, Received{LeftButtonDown, at}, Received{LeftButtonUp, at},
                  Received{LeftDoubleClick, at}, Received{LeftButtonUp, at}, Received{MouseWheel, PackWords(0, 120)},
                  Received{MouseWheel, PackWords(0, -120)}, Received{RightButtonDown, at}));
  EXPECT_TRUE(window_->IsKeyDown(static_cast<int>(VirtualKey::RightButton)));
  EXPECT_FALSE(window_->IsKeyDown(static_cast<int>(VirtualKey::LeftButton)));

  After("mouseup 3 mousemove 499 299");
  // Here (499 - 50) / 2 is 224, beyond the mode, and becomes 199, while 299 / 2 gives 149, the
  // last row.
  EXPECT_EQ(window_->CursorPosition(), (Point{199, 149})) << "the bars belong to the nearest pixel";
  window_->SetCursorPosition({77, 33});
  const uint32_t moved = PackWords(77, 33);
  EXPECT_THAT(After("click 2"), ElementsAre(Received{MouseMove, moved}, Received{MiddleButtonDown, moved},
                                            Received{MiddleButtonUp, moved}));
}

// The numbers given to xdotool are places on the keyboard, whose layout here is French.
TEST_F(FullScreenWindow, KeysComeAsVirtualKeysAndGameText) {
  // Place 24 is Q on an American keyboard and A on a French one.
  EXPECT_THAT(After("key 24"), ElementsAre(Received{KeyDown, 'A'}, Received{Char, 'a'}, Received{KeyUp, 'A'}));
  // The French 2 key gives é without Shift, so the virtual key is the digit while the text is the
  // byte E9.
  EXPECT_THAT(After("key 11"), ElementsAre(Received{KeyDown, '2'}, Received{Char, 0xE9}, Received{KeyUp, '2'}));
  EXPECT_THAT(After("key 22"), ElementsAre(Received{KeyDown, 8}, Received{Char, 8}, Received{KeyUp, 8}));
  EXPECT_THAT(After("key 34 26"), testing::Contains(Received{Char, 0xEA})) << "a dead circumflex, then e";
  EXPECT_THAT(After("keydown 108 key 26 keyup 108"), testing::Contains(Received{Char, 0x80})) << "the euro sign";
  // While Alt, virtual key 0x12, is held, keys come as Sys messages and no Char follows.
  EXPECT_THAT(After("keydown 64 key 24 keyup 64"), ElementsAre(Received{SysKeyDown, 0x12}, Received{SysKeyDown, 'A'},
                                                               Received{SysKeyUp, 'A'}, Received{SysKeyUp, 0x12}));
  EXPECT_TRUE(active_);

  constexpr int kLeft = static_cast<int>(VirtualKey::Left);
  // Sent without After, since the key has to stay down: the second KeyDown can come only from the
  // keyboard's own repeat.
  ASSERT_TRUE(display_.Send("keydown 113"));
  while (received_.size() < 2 && queue_.Wait(30000)) queue_.DispatchPending();
  EXPECT_THAT(received_, testing::AllOf(testing::SizeIs(testing::Ge(2)), testing::Each(Received{KeyDown, kLeft})));
  EXPECT_TRUE(window_->IsKeyDown(kLeft));
  After("keyup 113");
  EXPECT_FALSE(window_->IsKeyDown(kLeft));
}

TEST_F(FullScreenWindow, ThePictureIsShownUprightKeepingItsShape) {
  // A triangle in the top left corner, so that a picture shown upside down or mirrored would be
  // noticed.
  const float topLeft[] = {-0.5f, -0.5f, 0, 1, 99.5f, -0.5f, 0, 1, -0.5f, 99.5f, 0, 1};
  device_->Clear(0xFF2040C0, std::nullopt);
  device_->DrawFromMemory({.viewport = {.width = 200, .height = 150}}, {.size = 16, .preTransformed = true},
                          std::as_bytes(std::span(topLeft)), {}, Topology::TriangleList);
  // The driver learns the window's new size from the first frame.
  for (int frame = 0; frame < 2; ++frame) device_->Present();
  After("mousemove 0 0");
  // The picture spans x from 50 to 449, so 49 and 450 are the bars' nearest columns. White at the
  // top left and the clear colour at the bottom left prove it upright.
  const Picture screen = display_.Screen();
  EXPECT_THAT(
      (std::array{screen.At(49, 0), screen.At(50, 0), screen.At(50, 299), screen.At(449, 0), screen.At(450, 0)}),
      ElementsAre(0xFF000000, 0xFFFFFFFF, 0xFF2040C0, 0xFF2040C0, 0xFF000000));
}

TEST(NoDisplay, IsReportedInOneLine) {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) unsetenv(name);
  MessageQueue queue;
  testing::internal::CaptureStderr();
  EXPECT_FALSE(FindAdapter());
  EXPECT_FALSE(Window::Create(queue, "Test", {200, 150}));
  // The pattern must match the whole output and allows one line break, so the two failures
  // together may print only one line.
  EXPECT_THAT(testing::internal::GetCapturedStderr(), testing::MatchesRegex("No display[^\n]*\n"));
}

}  // namespace
}  // namespace platform

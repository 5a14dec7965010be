/*
 * Checks how window messages become events in script-driven menus. Messages are posted to the test
 * device's window and dispatched, the root's script handlers pass their arguments to the native
 * Note, and Note adds them to a trace compared as text. Reading the trace empties it, so an
 * expectation covers the events of one message. Cursor position, window size and focus carry over
 * within a test.
 */
#include <gmock/gmock.h>

#include "core/numbers.h"
#include "platform/window/window.h"
#include "tests/support/test_menus.h"

namespace {

using platform::PackWords;
using platform::VirtualKey;
using enum platform::WindowMessage;

// The last number from the two key handlers is GetKeyState during the event, so the trace shows
// whether the state changed before the handler ran.
constexpr const char* kHandlers = R"(
  extern func i32x Note(szx what, i32x first, i32x second, i32x third);
  func i32x OnMove(i32x x, i32x y) { return Note("Move", x, y, 0); }
  func i32x OnRoll(i32x x, i32x y, i32x delta) { return Note("Roll", x, y, delta); }
  func i32x OnDown(i32x x, i32x y, i32x button) { return Note("Down", x, y, button); }
  func i32x OnUp(i32x x, i32x y, i32x button) { return Note("Up", x, y, button); }
  func i32x OnDouble(i32x x, i32x y, i32x button) { return Note("Double", x, y, button); }
  func i32x OnKey(i32x key, i32x repeats) { return Note("Key", key, repeats, GetKeyState(key)); }
  func i32x OnKeyUp(i32x key) { return Note("KeyUp", key, 0, GetKeyState(key)); }
  func i32x OnChar(szx character, i32x repeats) { return Note(character, repeats, 0, 0); }
  interface Noting {
    OnMove MouseMove; OnRoll MouseRoll; OnDown MouseDown; OnUp MouseUp; OnDouble MouseDblClick;
    OnKey KeyDown; OnKeyUp KeyUp; OnChar Char;
  }
  func i32x OnFieldKey(i32x key, i32x repeats) { return Note("Field", GetId(GetThis()), 0, 0); }
  interface Field { OnFieldKey KeyDown; }

  export func void AddFields() {
    MountComponent(root, NewContainer(Field));
    MountComponent(root, NewContainer(Field));
    SetRightComponent(GetComponent(root, 0), GetComponent(root, 1));
    SetUpComponent(root, GetComponent(root, 0));
    GiveFocus(GetComponent(root, 0));
  }
  export func void Lock() { LockFocus(GetFocusComponent()); }
)";

class WindowInput : public testing::Test {
 protected:
  WindowInput() {
    // Joins the label and the numbers: ("Move", 30, 40, 0) is recorded as "Move 30 40 0;".
    menus_.scripts.Natives().Bind("Note", [this](std::string what, int first, int second, int third) {
      for (int number : {first, second, third}) what += " " + std::to_string(number);
      trace_ += what + ";";
      return true;
    });
    menus_.scripts.Call("Start");
  }

  std::string Send(platform::WindowMessage id, uint32_t wParam = 0, uint32_t lParam = 0) {
    menus_.device.Window().Post({CodeOf(id), wParam, lParam});
    menus_.device.Queue().DispatchPending();
    return std::exchange(trace_, "");
  }

  std::string Press(VirtualKey key) { return Send(KeyDown, CodeOf(key), 1); }

  TestMenus menus_{TestMenus::Script("SetInterface(root, Noting);", kHandlers)};
  std::string trace_;
};

// The order of the rows matters: the wheel row sends no position, and its 30 40 is what the mouse
// rows left behind. A left double click reports a Down first, the other two buttons only a Double.
// For the A key, only the low word of lParam, 3, arrives as the repeat count.
TEST_F(WindowInput, MessagesBecomeEvents) {
  const struct {
    platform::WindowMessage id;
    uint32_t wParam;
    uint32_t lParam;
    const char* expected;
  } cases[] = {
      {MouseMove, 0, PackWords(30, 40), "Move 30 40 0;"},
      {LeftButtonDown, 0, PackWords(30, 40), "Down 30 40 0;"},
      {LeftButtonUp, 0, PackWords(30, 40), "Up 30 40 0;"},
      {LeftDoubleClick, 0, PackWords(30, 40), "Down 30 40 0;Double 30 40 0;"},
      {RightButtonDown, 0, PackWords(30, 40), "Down 30 40 1;"},
      {RightButtonUp, 0, PackWords(30, 40), "Up 30 40 1;"},
      {RightDoubleClick, 0, PackWords(30, 40), "Double 30 40 1;"},
      {MiddleButtonDown, 0, PackWords(30, 40), "Down 30 40 2;"},
      {MiddleButtonUp, 0, PackWords(30, 40), "Up 30 40 2;"},
      {MiddleDoubleClick, 0, PackWords(30, 40), "Double 30 40 2;"},
      {MouseWheel, PackWords(0, -240), 0, "Roll 30 40 -240;"},
      {KeyDown, 'A', PackWords(3, 0x4000), "Key 65 3 1;"},
      {KeyUp, 'A', 1, "KeyUp 65 0 0;"},
      {SysKeyDown, CodeOf(VirtualKey::F10), 1, "Key 121 1 1;"},
      {SysKeyUp, CodeOf(VirtualKey::F10), 1, "KeyUp 121 0 0;"},
      {Char, 0xE9, 2, "\xE9 2 0 0;"},
      {Activate, 1, 0, ""},
  };
  for (const auto& [id, wParam, lParam, expected] : cases) EXPECT_EQ(Send(id, wParam, lParam), expected);
  EXPECT_TRUE(menus_.gui.TranslateWindowMessage({CodeOf(SetCursor)}));
  EXPECT_FALSE(menus_.gui.TranslateWindowMessage({CodeOf(KeyUp)}));
}

TEST_F(WindowInput, PositionsAreScaledToTheViewport) {
  // The window is now half as wide and a quarter as high, so 100 * 2 = 200 and 50 * 4 = 200.
  Send(Size, 0, PackWords(TestMenus::kWidth / 2, TestMenus::kHeight / 4));
  // An empty size must leave the scale as it was, since no position can be divided by it.
  Send(Size, 0, PackWords(0, 0));
  EXPECT_EQ(Send(MouseMove, 0, PackWords(100, 50)), "Move 200 200 0;");
}

TEST_F(WindowInput, PlacingTheCursorIsNotReportedAsAMove) {
  menus_.gui.SetCursorPos(70, 80);
  // The message carries the position just set, so a Move before the Down would betray the placing.
  EXPECT_EQ(Send(LeftButtonDown, 0, PackWords(70, 80)), "Down 70 80 0;");
  EXPECT_EQ(Send(MouseMove, 0, PackWords(71, 80)), "Move 71 80 0;");
}

// The number after Field is the id of the container that got the key. Left finds no neighbour of
// field 0 and stays, Right follows the link to field 1, and Up goes to field 0. Once the focus is
// locked, Right no longer moves it.
TEST_F(WindowInput, ArrowsMoveTheFocusBeforeTheKeyIsSent) {
  menus_.scripts.Call("AddFields");
  EXPECT_EQ(Press(VirtualKey::Left), "Field 0 0 0;");
  EXPECT_EQ(Press(VirtualKey::Right), "Field 1 0 0;");
  EXPECT_EQ(Press(VirtualKey::Up), "Field 0 0 0;");
  menus_.scripts.Call("Lock");
  EXPECT_EQ(Press(VirtualKey::Right), "Field 0 0 0;");
}

}  // namespace

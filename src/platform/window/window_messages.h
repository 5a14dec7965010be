#pragma once

#include <cstdint>

// The numbers that the window's messages carry, which the GUI and the scripts know.
namespace platform {

enum class WindowMessage : uint32_t {
  Size = 0x5,      // lParam: client width and height
  Activate = 0x6,  // wParam: an Activation
  Paint = 0xF,     // the window was uncovered and needs a frame
  Close = 0x10,
  SetCursor = 0x20,  // comes before each MouseMove
  KeyDown = 0x100,   // wParam: the virtual key; low word of lParam: the repeat count. Comes again while held
  KeyUp = 0x101,
  Char = 0x102,        // wParam: game text, or backspace, tab, return, escape or a control letter; lParam as KeyDown
  SysKeyDown = 0x104,  // F10, and any key while Alt is held
  SysKeyUp = 0x105,
  MouseMove = 0x200,  // lParam, also for the buttons: client x and y
  LeftButtonDown = 0x201,
  LeftButtonUp = 0x202,
  LeftDoubleClick = 0x203,  // in place of the second press
  RightButtonDown = 0x204,
  RightButtonUp = 0x205,
  RightDoubleClick = 0x206,
  MiddleButtonDown = 0x207,
  MiddleButtonUp = 0x208,
  MiddleDoubleClick = 0x209,
  MouseWheel = 0x20A,  // high word of wParam, signed: kWheelStep for each notch away from the user
};

enum class Activation : uint32_t { Inactive, Active, ClickActive };

constexpr int kWheelStep = 120;

constexpr uint16_t LowWord(uint32_t value) { return value & 0xFFFF; }
constexpr uint16_t HighWord(uint32_t value) { return value >> 16; }
constexpr uint32_t PackWords(int low, int high) { return LowWord(low) | static_cast<uint32_t>(high) << 16; }

// Letters and digits are their capitals' and digits' character codes.
enum class VirtualKey : uint8_t {
  None = 0,
  LeftButton = 0x01,
  RightButton = 0x02,
  MiddleButton = 0x04,
  Backspace = 0x08,
  Tab = 0x09,
  Return = 0x0D,
  Shift = 0x10,
  Control = 0x11,
  Alt = 0x12,
  Pause = 0x13,
  CapsLock = 0x14,
  Escape = 0x1B,
  Space = 0x20,
  PageUp = 0x21,
  PageDown = 0x22,
  End = 0x23,
  Home = 0x24,
  Left = 0x25,
  Up = 0x26,
  Right = 0x27,
  Down = 0x28,
  PrintScreen = 0x2C,
  Insert = 0x2D,
  Delete = 0x2E,
  Keypad0 = 0x60,  // to Keypad9, 0x69
  Multiply = 0x6A,
  Add = 0x6B,
  Subtract = 0x6D,
  Decimal = 0x6E,
  Divide = 0x6F,
  F1 = 0x70,  // to F12, 0x7B
  F10 = 0x79,
  NumLock = 0x90,
  ScrollLock = 0x91,
  Semicolon = 0xBA,
  Equals = 0xBB,
  Comma = 0xBC,
  Minus = 0xBD,
  Period = 0xBE,
  Slash = 0xBF,
  Backquote = 0xC0,
  LeftBracket = 0xDB,
  Backslash = 0xDC,
  RightBracket = 0xDD,
  Quote = 0xDE,
};

}  // namespace platform

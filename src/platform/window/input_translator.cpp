/*
 * Turns SDL events into the messages that a Window hands to its procedure. Translate sorts an
 * event by type, a helper works out the message, and Post gives it to the window. Pointer
 * positions go from window units to client pixels, because the picture may be scaled and framed by
 * bars. Two things carry over between events: pointer_, which holds back repeated moves and gives
 * button messages their position, and altHeld_, which key events set and text events read.
 */
#include "platform/window/input_translator.h"

#include <SDL.h>

#include <algorithm>
#include <utility>

#include "platform/text.h"
#include "platform/window/native_window.h"
#include "platform/window/window.h"

namespace platform {
namespace {

// SDL sends a separate event for each repeat of a held key, and each becomes its own message.
constexpr uint32_t kOneRepeat = 1;

// The keys outside the ranges that ToVirtualKey computes. Keypad 0 is among them because SDL
// numbers it after keypad 9.
constexpr std::pair<SDL_Keycode, VirtualKey> kNamedKeys[] = {
    {SDLK_BACKSPACE, VirtualKey::Backspace},
    {SDLK_TAB, VirtualKey::Tab},
    {SDLK_RETURN, VirtualKey::Return},
    {SDLK_KP_ENTER, VirtualKey::Return},
    {SDLK_LSHIFT, VirtualKey::Shift},
    {SDLK_RSHIFT, VirtualKey::Shift},
    {SDLK_LCTRL, VirtualKey::Control},
    {SDLK_RCTRL, VirtualKey::Control},
    {SDLK_LALT, VirtualKey::Alt},
    {SDLK_RALT, VirtualKey::Alt},
    {SDLK_PAUSE, VirtualKey::Pause},
    {SDLK_CAPSLOCK, VirtualKey::CapsLock},
    {SDLK_ESCAPE, VirtualKey::Escape},
    {SDLK_SPACE, VirtualKey::Space},
    {SDLK_PAGEUP, VirtualKey::PageUp},
    {SDLK_PAGEDOWN, VirtualKey::PageDown},
    {SDLK_END, VirtualKey::End},
    {SDLK_HOME, VirtualKey::Home},
    {SDLK_LEFT, VirtualKey::Left},
    {SDLK_UP, VirtualKey::Up},
    {SDLK_RIGHT, VirtualKey::Right},
    {SDLK_DOWN, VirtualKey::Down},
    {SDLK_PRINTSCREEN, VirtualKey::PrintScreen},
    {SDLK_INSERT, VirtualKey::Insert},
    {SDLK_DELETE, VirtualKey::Delete},
    {SDLK_KP_0, VirtualKey::Keypad0},
    {SDLK_KP_MULTIPLY, VirtualKey::Multiply},
    {SDLK_KP_PLUS, VirtualKey::Add},
    {SDLK_KP_MINUS, VirtualKey::Subtract},
    {SDLK_KP_PERIOD, VirtualKey::Decimal},
    {SDLK_KP_DIVIDE, VirtualKey::Divide},
    {SDLK_NUMLOCKCLEAR, VirtualKey::NumLock},
    {SDLK_SCROLLLOCK, VirtualKey::ScrollLock},
    {SDLK_SEMICOLON, VirtualKey::Semicolon},
    {SDLK_EQUALS, VirtualKey::Equals},
    {SDLK_COMMA, VirtualKey::Comma},
    {SDLK_MINUS, VirtualKey::Minus},
    {SDLK_PERIOD, VirtualKey::Period},
    {SDLK_SLASH, VirtualKey::Slash},
    {SDLK_BACKQUOTE, VirtualKey::Backquote},
    {SDLK_LEFTBRACKET, VirtualKey::LeftBracket},
    {SDLK_BACKSLASH, VirtualKey::Backslash},
    {SDLK_RIGHTBRACKET, VirtualKey::RightBracket},
    {SDLK_QUOTE, VirtualKey::Quote},
};

VirtualKey KeyAfter(VirtualKey first, int offset) { return static_cast<VirtualKey>(static_cast<int>(first) + offset); }

bool IsLetter(SDL_Keycode code) { return code >= SDLK_a && code <= SDLK_z; }

VirtualKey ToVirtualKey(const SDL_Keysym& key) {
  // The top row is the digits on every layout, also where they need Shift.
  if (key.scancode >= SDL_SCANCODE_1 && key.scancode <= SDL_SCANCODE_0) {
    // SDL orders this row 1 to 9, then 0: the 7 key gives 7, and the 0 key gives 10 % 10 = 0.
    return KeyAfter(VirtualKey{'0'}, (key.scancode - SDL_SCANCODE_1 + 1) % 10);
  }
  // Letters go by the layout, not by their place. SDL's codes for them are lower case whatever
  // Shift does, so the c key gives 'A' + 2 = 'C'.
  if (IsLetter(key.sym)) return KeyAfter(VirtualKey{'A'}, key.sym - SDLK_a);
  if (key.sym >= SDLK_F1 && key.sym <= SDLK_F12) return KeyAfter(VirtualKey::F1, key.sym - SDLK_F1);
  if (key.sym >= SDLK_KP_1 && key.sym <= SDLK_KP_9) return KeyAfter(VirtualKey::Keypad0, key.sym - SDLK_KP_1 + 1);
  for (const auto& [code, named] : kNamedKeys) {
    if (code == key.sym) return named;
  }
  return VirtualKey::None;
}

// The characters that the system does not deliver as text; 0 for none.
uint32_t ControlCharacter(const SDL_Keysym& keysym, VirtualKey key) {
  if ((keysym.mod & KMOD_CTRL) && IsLetter(keysym.sym)) return keysym.sym - SDLK_a + 1;
  // The codes of these four keys equal their characters, such as 13 for Return, so the key itself
  // can be sent.
  const bool ownCode =
      key == VirtualKey::Backspace || key == VirtualKey::Tab || key == VirtualKey::Return || key == VirtualKey::Escape;
  return ownCode ? static_cast<uint32_t>(key) : 0;
}

struct ButtonMessages {
  int button;
  WindowMessage down;
  WindowMessage up;
  WindowMessage doubleClick;
};

constexpr ButtonMessages kButtons[] = {
    {SDL_BUTTON_LEFT, WindowMessage::LeftButtonDown, WindowMessage::LeftButtonUp, WindowMessage::LeftDoubleClick},
    {SDL_BUTTON_RIGHT, WindowMessage::RightButtonDown, WindowMessage::RightButtonUp, WindowMessage::RightDoubleClick},
    {SDL_BUTTON_MIDDLE, WindowMessage::MiddleButtonDown, WindowMessage::MiddleButtonUp,
     WindowMessage::MiddleDoubleClick},
};

// From the centre of one pixel to the pixel under it, so that a point scaled up and down again is the same.
int Rescale(int position, int from, int to) { return (2 * position + 1) * to / (2 * std::max(from, 1)); }

}  // namespace

void InputTranslator::Translate(const SDL_Event& event) {
  switch (event.type) {
    // StartVideo keeps SDL from adding a quit when the last window closes, so that closing does
    // not post Close twice.
    case SDL_QUIT: return Post(WindowMessage::Close);
    case SDL_WINDOWEVENT: return TranslateWindowEvent(event);
    case SDL_KEYDOWN:
    case SDL_KEYUP: return TranslateKey(event);
    case SDL_TEXTINPUT: return TranslateText(event);
    case SDL_MOUSEMOTION: return MovePointer({event.motion.x, event.motion.y});
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: return TranslateButton(event);
    case SDL_MOUSEWHEEL:
      // One notch towards the user, -1, puts -120 into the high word as 0xFF88. Purely sideways
      // scrolling has y 0 and is dropped.
      if (event.wheel.y != 0) Post(WindowMessage::MouseWheel, PackWords(0, event.wheel.y * kWheelStep));
      return;
    default: return;
  }
}

void InputTranslator::WarpPointer(Point client) {
  const Size size = window_.ClientSize();
  const Rect shown = ShownArea();
  client = {std::clamp(client.x, 0, size.width - 1), std::clamp(client.y, 0, size.height - 1)};
  SDL_WarpMouseInWindow(window_.Native().Handle(), shown.x + Rescale(client.x, size.width, shown.width),
                        shown.y + Rescale(client.y, size.height, shown.height));
  // Not every system reports the move; a report that does come finds the pointer already there.
  PostMove(client);
}

void InputTranslator::Post(WindowMessage id, uint32_t wParam, uint32_t lParam) {
  window_.Post({static_cast<uint32_t>(id), wParam, lParam});
}

void InputTranslator::TranslateWindowEvent(const SDL_Event& event) {
  if (event.window.windowID != SDL_GetWindowID(window_.Native().Handle())) return;
  switch (event.window.event) {
    case SDL_WINDOWEVENT_CLOSE: return Post(WindowMessage::Close);
    case SDL_WINDOWEVENT_FOCUS_GAINED: return Post(WindowMessage::Activate, static_cast<uint32_t>(Activation::Active));
    case SDL_WINDOWEVENT_FOCUS_LOST: return Post(WindowMessage::Activate, static_cast<uint32_t>(Activation::Inactive));
    case SDL_WINDOWEVENT_EXPOSED: return Post(WindowMessage::Paint);
    default: return;
  }
}

void InputTranslator::TranslateKey(const SDL_Event& event) {
  const SDL_Keysym& keysym = event.key.keysym;
  // The right Alt is for typing a key's third character.
  altHeld_ = keysym.mod & KMOD_LALT;
  // altHeld_ is set before this, so that even a key without a code refreshes it for TranslateText.
  const VirtualKey key = ToVirtualKey(keysym);
  if (key == VirtualKey::None) return;

  // The Alt key is tested by itself as well, because the modifier is already gone when left Alt is
  // released, and right Alt does not set it.
  const bool system = altHeld_ || key == VirtualKey::Alt || key == VirtualKey::F10;
  const auto code = static_cast<uint32_t>(key);
  if (event.type == SDL_KEYUP) return Post(system ? WindowMessage::SysKeyUp : WindowMessage::KeyUp, code, kOneRepeat);
  Post(system ? WindowMessage::SysKeyDown : WindowMessage::KeyDown, code, kOneRepeat);
  const uint32_t character = ControlCharacter(keysym, key);
  if (character != 0 && !system) Post(WindowMessage::Char, character, kOneRepeat);
}

void InputTranslator::TranslateText(const SDL_Event& event) {
  // Keeps a key pressed with left Alt from typing as well as sending SysKeyDown.
  if (altHeld_) return;
  for (char character : ToGameText(event.text.text).value_or("")) {
    // Where char is signed, the cast stops a byte above 0x7F from being sign-extended: 0xE9 must
    // arrive as 233, not as 0xFFFFFFE9.
    Post(WindowMessage::Char, static_cast<uint8_t>(character), kOneRepeat);
  }
}

void InputTranslator::TranslateButton(const SDL_Event& event) {
  const SDL_MouseButtonEvent& button = event.button;
  // Goes first, so that pointer_ is never empty below and the procedure hears of the move before
  // the press.
  MovePointer({button.x, button.y});
  for (const ButtonMessages& messages : kButtons) {
    if (messages.button != button.button) continue;
    // SDL counts the clicks in a row: presses 1 and 3 are plain, 2 and 4 are double clicks.
    const WindowMessage press = button.clicks % 2 == 0 ? messages.doubleClick : messages.down;
    Post(button.state == SDL_PRESSED ? press : messages.up, 0, PackWords(pointer_->x, pointer_->y));
  }
}

void InputTranslator::MovePointer(Point inWindow) {
  const Size size = window_.ClientSize();
  const Rect shown = ShownArea();
  // With a client 640 wide shown 1440 wide at x 240, a pointer at 466 gives 453 * 640 / 2880 =
  // 100. One on the bar at 100 gives -62, which becomes 0.
  const Point client = {std::clamp(Rescale(inWindow.x - shown.x, shown.width, size.width), 0, size.width - 1),
                        std::clamp(Rescale(inWindow.y - shown.y, shown.height, size.height), 0, size.height - 1)};
  // An empty pointer_ differs from every point, so the first report is posted.
  if (client != pointer_) PostMove(client);
}

void InputTranslator::PostMove(Point client) {
  pointer_ = client;
  Post(WindowMessage::SetCursor);
  Post(WindowMessage::MouseMove, 0, PackWords(client.x, client.y));
}

// Worked out anew on each call, as both sizes can change. A window of no size gives an empty area,
// for which Rescale divides by 2 instead of 0.
Rect InputTranslator::ShownArea() const { return FitInside(window_.ClientSize(), window_.Native().WindowSize()); }

}  // namespace platform

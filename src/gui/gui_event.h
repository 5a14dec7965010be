#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "script/message.h"

enum class GuiEvent {
  Null,
  MouseMove,
  MouseRoll,
  MouseEnter,
  MouseLeave,
  MouseDown,
  MouseUp,
  MouseDblClick,
  MouseClick,
  KeyDown,
  KeyUp,
  Char,
  Loop,
  GainFocus,
  LoseFocus,
  Enable,
  Disable,
  Show,
  Hide,
  Create,
  Destroy,
  Debug,
};

constexpr int kGuiEventCount = static_cast<int>(GuiEvent::Debug) + 1;

enum class MouseButton { Left, Right, Middle };

// What a function must be called, and must take, to handle an event.
struct GuiEventSignature {
  std::string_view name;
  size_t parameterCount = 0;
  std::array<VM_ValueTag, 5> parameterTypes{};
};

const GuiEventSignature& SignatureOf(GuiEvent event);
std::optional<GuiEvent> ToGuiEvent(int number);
// Nothing unless argument 0 is the number of an event.
std::optional<GuiEvent> EventOf(const VM_CMessage& message);
// What the handler of an event, bound to its signature, is given: the values that the message carries in their places,
// and the event's own zeros for those it lacks or cannot carry.
VM_CMessage FitToSignature(GuiEvent event, const VM_CMessage& message);
// A message of these values, with an empty one in place of each that a message cannot carry.
VM_CMessage MessageOf(VM_Arguments values);

// Each delivery has a message of its own, which a nested one therefore cannot disturb.
template <typename... Values>
VM_CMessage MakeGuiEvent(GuiEvent event, const Values&... values) {
  const VM_CValue arguments[] = {VM_CValue(static_cast<int32_t>(event)), VM_CValue(values)...};
  return VM_CMessage(VM_Arguments(arguments));
}

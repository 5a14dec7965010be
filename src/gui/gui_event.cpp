/*
 * Describes each GUI event by its name and parameters, and brings messages into the form their
 * handlers expect. The event number is the index into one table, and in a message it is the first
 * value, so parameters start at place 1.
 */
#include "gui/gui_event.h"

#include "core/numbers.h"

namespace {

constexpr VM_ValueTag kInt = VM_TAG_INT;

// The order must be that of GuiEvent. The assertion below compares only the counts, so two swapped
// rows would still compile.
constexpr GuiEventSignature kSignatures[] = {
    {"Null"},
    {"MouseMove", 2, {kInt, kInt}},
    {"MouseRoll", 3, {kInt, kInt, kInt}},
    {"MouseEnter", 2, {kInt, kInt}},
    {"MouseLeave", 2, {kInt, kInt}},
    {"MouseDown", 3, {kInt, kInt, kInt}},
    {"MouseUp", 3, {kInt, kInt, kInt}},
    {"MouseDblClick", 3, {kInt, kInt, kInt}},
    {"MouseClick", 3, {kInt, kInt, kInt}},
    {"KeyDown", 2, {kInt, kInt}},
    {"KeyUp", 1, {kInt}},
    {"Char", 2, {VM_TAG_STRING, kInt}},
    {"Loop", 1, {VM_TAG_FLOAT}},
    {"GainFocus"},
    {"LoseFocus"},
    {"Enable"},
    {"Disable"},
    {"Show"},
    {"Hide"},
    {"Create"},
    {"Destroy"},
    {"Debug", 5},
};
static_assert(std::size(kSignatures) == kGuiEventCount);

}  // namespace

const GuiEventSignature& SignatureOf(GuiEvent event) { return kSignatures[CodeOf(event)]; }

std::optional<GuiEvent> ToGuiEvent(int number) {
  // Numbers outside the table give no event, which keeps SignatureOf within its bounds.
  return IsIndexOf(number, kSignatures) ? std::optional(static_cast<GuiEvent>(number)) : std::nullopt;
}

std::optional<GuiEvent> EventOf(const VM_CMessage& message) {
  const VM_CValue& first = message.GetArg(0);
  return first.GetTag() == VM_TAG_INT ? ToGuiEvent(first.GetInt()) : std::nullopt;
}

namespace {

// Type names stay with the object that they name.
bool IsCarried(const VM_CValue& value) { return value.GetTag() <= VM_TAG_POINTER; }

VM_CValue ZeroOf(VM_ValueTag type) {
  switch (type) {
    case VM_TAG_INT: return VM_CValue(int32_t{0});
    case VM_TAG_FLOAT: return VM_CValue(0.0f);
    // A missing string becomes the text "0", not an empty one.
    case VM_TAG_STRING: return VM_CValue(std::string_view("0"));
    default: return {};
  }
}

}  // namespace

// The result has exactly the event's parameters: MouseDown sent with only a 7 becomes the event
// number, 7, 0, 0, and surplus arguments are dropped. A given value keeps its own type even where
// the signature names another.
VM_CMessage FitToSignature(GuiEvent event, const VM_CMessage& message) {
  const GuiEventSignature& signature = SignatureOf(event);
  VM_CMessage fitted;
  fitted.SetArgCount(static_cast<int>(signature.parameterCount) + 1);
  fitted.GetArg(0) = VM_CValue(static_cast<int32_t>(event));
  for (size_t i = 0; i < signature.parameterCount; ++i) {
    const int place = static_cast<int>(i) + 1;
    const bool given = place < message.GetArgCount() && IsCarried(message.GetArg(place));
    fitted.GetArg(place) = given ? message.GetArg(place) : ZeroOf(signature.parameterTypes[i]);
  }
  return fitted;
}

VM_CMessage MessageOf(VM_Arguments values) {
  VM_CMessage message(values);
  for (int i = 0; i < message.GetArgCount(); ++i) {
    // Cleared in place rather than removed, so that the values after it keep their positions.
    if (!IsCarried(message.GetArg(i))) message.GetArg(i).Clear();
  }
  return message;
}

#include "gui/gui_event.h"

#include "core/numbers.h"

namespace {

constexpr VM_ValueTag kInt = VM_TAG_INT;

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
  return IsIndexOf(number, kSignatures) ? std::optional(static_cast<GuiEvent>(number)) : std::nullopt;
}

std::optional<GuiEvent> EventOf(const VM_CMessage& message) {
  const VM_CValue& first = message.GetArg(0);
  return first.GetTag() == VM_TAG_INT ? ToGuiEvent(first.GetInt()) : std::nullopt;
}

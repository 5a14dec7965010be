/*
 * Delivers messages to a component's script handlers. A string as the first value takes the named
 * path, with argument checks, built-in state changes and bubbling; an integer takes the event
 * path, where the arguments are fitted to the event's signature instead. Both paths run the
 * handler through RunHandler, which makes this component the system's current one for that time,
 * and Bubble reads the current one to keep a message from returning to it.
 */
#include "core/log.h"
#include "gui/component.h"
#include "gui/gui_system.h"
#include "gui/object.h"
#include "script/interface.h"

namespace {

struct StateMessage {
  GuiEvent event;
  GuiState state;
  bool on;
};

constexpr StateMessage kStateMessages[] = {{GuiEvent::Enable, GuiState::Enabled, true},
                                           {GuiEvent::Disable, GuiState::Enabled, false},
                                           {GuiEvent::Show, GuiState::Hidden, false},
                                           {GuiEvent::Hide, GuiState::Hidden, true}};

bool Accepts(const VM_CFunction& function, VM_Arguments arguments) {
  if (arguments.size() != function.parameterTypes.size()) {
    LogPrintf("Bad argument number (%d/%d) in message [%s]\n", static_cast<int>(arguments.size()),
              function.GetParamCount(), function.name.c_str());
    return false;
  }
  for (size_t i = 0; i < arguments.size(); ++i) {
    const bool isZero = arguments[i].GetTag() == VM_TAG_INT && arguments[i].GetInt() == 0;
    // An integer 0 in the place of a pointer turns the message away without a log line.
    if (isZero && function.parameterTypes[i] == VM_TAG_POINTER) return false;
  }
  return true;
}

}  // namespace

bool Gui_CComponent::SendGuiMessage(const VM_CMessage& message) {
  // Has to outlast the whole delivery, because members are still used after the handler returns.
  const Pin pin(*this);
  if (message.GetArg(0).GetTag() == VM_TAG_STRING) return SendNamedMessage(message);
  const std::optional<GuiEvent> event = EventOf(message);
  return event && SendGuiEvent(*event, message);
}

bool Gui_CComponent::SendGuiEvent(GuiEvent event, const VM_CMessage& message) {
  const GuiHandler& handler = handlers_.Of(event);
  return handler && RunHandler(handler, FitToSignature(event, message).Parameters());
}

bool Gui_CComponent::SendNamedMessage(const VM_CMessage& message) {
  // A copy, because it is tested again after the handler has run and may have changed the
  // interfaces.
  const GuiHandler handler = handlers_.Find(message.GetArg(0).GetText());
  // A refused message ends here: it neither changes the state nor bubbles.
  if (handler && !Accepts(*handler.function, message.Parameters())) return false;
  const bool answer = handler && RunHandler(handler, message.Parameters());
  // The state changes after the handler and whatever it answered, so a Hide handler still runs on
  // a shown component. Only a message with neither a handler nor a built-in effect goes on to the
  // parent.
  if (!ApplyStateMessage(message) && !handler) Bubble(message);
  return answer;
}

bool Gui_CComponent::RunHandler(const GuiHandler& handler, VM_Arguments arguments) {
  // When the push is refused there is nothing to pop, and the handler does not run.
  if (!system_.PushCurrent(*this)) return false;
  const bool answer = handlers_.Run(handler, arguments);
  system_.PopCurrent();
  return answer;
}

bool Gui_CComponent::ApplyStateMessage(const VM_CMessage& message) {
  // Only the bare name counts; with a further argument, Hide is a message like any other.
  if (message.GetArgCount() != 1) return false;
  for (const auto& [event, state, on] : kStateMessages) {
    if (message.GetArg(0).GetText() != SignatureOf(event).name) continue;
    SetState(state, on);
    return true;
  }
  return false;
}

// A message never bubbles back into the handler that is running.
void Gui_CComponent::Bubble(const VM_CMessage& message) {
  const Gui_CComponent* running = system_.GetCurrent();
  if (!transparent_ || !parent_ || parent_ == running) return;
  // Looks ahead before sending. If A is running, B is its transparent child and C is B's
  // transparent child, a message from C stops at C, since B could pass it on to A.
  if (!parent_->transparent_ || !parent_->IsBubbleBlocked(running)) parent_->SendGuiMessage(message);
}

bool Gui_CComponent::IsBubbleBlocked(const Gui_CComponent* running) const {
  const Gui_CComponent* above = parent_;
  while (above && above != running && above->transparent_) above = above->parent_;
  // With no component running, nothing is blocked.
  return above && above == running;
}

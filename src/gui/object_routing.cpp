#include "gui/gui_system.h"
#include "gui/object.h"

// Any delivery may unmount or delete any child. So a child is pinned for as long as it is used, and is checked for
// still being one before it gets the next event.

namespace {

int MouseX(const VM_CMessage& message) { return message.GetArg(1).GetInt(); }
int MouseY(const VM_CMessage& message) { return message.GetArg(2).GetInt(); }
int Button(const VM_CMessage& message) { return message.GetArg(3).GetInt(); }

ScreenPoint MousePoint(const VM_CMessage& message) {
  return {static_cast<float>(MouseX(message)), static_cast<float>(MouseY(message))};
}

bool TakesMouse(const Gui_CComponent& component) {
  return component.Is(GuiState::Enabled) && !component.Is(GuiState::Hidden);
}

bool SendGainFocus(Gui_CComponent& component) {
  component.SetState(GuiState::Focused, true);
  return component.SendGuiMessage(MakeGuiEvent(GuiEvent::GainFocus));
}

}  // namespace

bool Gui_CObject::SendGuiEvent(GuiEvent event, const VM_CMessage& message) {
  const bool answered = Route(event, message);
  const GuiHandler& own = Handlers().Of(event);
  return own && (own.forced || !answered) ? Gui_CComponent::SendGuiEvent(event, message) : answered;
}

bool Gui_CObject::Route(GuiEvent event, const VM_CMessage& message) {
  switch (event) {
    case GuiEvent::MouseMove:
    case GuiEvent::MouseDown:
    case GuiEvent::MouseDblClick:
    case GuiEvent::MouseClick:
      return pressed_ ? pressed_->SendGuiMessage(message) : RouteByPosition(message, event != GuiEvent::MouseMove);
    case GuiEvent::MouseRoll:
    case GuiEvent::MouseEnter:
    case GuiEvent::MouseLeave: return RouteByPosition(message, false);
    case GuiEvent::MouseUp: return RouteRelease(message);
    case GuiEvent::KeyDown:
    case GuiEvent::KeyUp:
    case GuiEvent::Char: return focused_ && focused_->SendGuiMessage(message);
    case GuiEvent::GainFocus: return focused_ != nullptr;
    case GuiEvent::LoseFocus: {
      const bool answered = SendLoseFocus();
      focused_ = nullptr;
      return answered;
    }
    case GuiEvent::Destroy: DestroyChildren(); return false;
    default: return false;
  }
}

Gui_CComponent* Gui_CObject::HitTest(ScreenPoint point) const {
  const auto hit = std::find_if(order_.rbegin(), order_.rend(), [&](const Gui_CComponent* child) {
    return TakesMouse(*child) && child->Bounds().Contains(point);
  });
  return hit == order_.rend() ? nullptr : *hit;
}

bool Gui_CObject::RouteByPosition(const VM_CMessage& message, bool isPress) {
  Gui_CComponent* hit = HitTest(MousePoint(message));
  if (!hit) {
    if (hovered_ && TakesMouse(*hovered_)) Hover(nullptr, message);
    return false;
  }
  const Pin pin(*hit);
  if (hit != hovered_) Hover(hit, message);
  if (isPress && Holds(*hit) && focused_ != hit) SendLoseFocus();
  if (!Holds(*hit)) return false;
  return isPress ? RoutePress(*hit, message) : hit->SendGuiMessage(message);
}

void Gui_CObject::Hover(Gui_CComponent* child, const VM_CMessage& message) {
  if (Gui_CComponent* left = std::exchange(hovered_, nullptr)) {
    left->SendGuiMessage(MakeGuiEvent(GuiEvent::MouseLeave, MouseX(message), MouseY(message)));
  }
  if (!child || !Holds(*child)) return;
  hovered_ = child;
  child->SendGuiMessage(MakeGuiEvent(GuiEvent::MouseEnter, MouseX(message), MouseY(message)));
}

// The child has the focus only if its GainFocus handler wants it; the capture it has in any case.
bool Gui_CObject::RoutePress(Gui_CComponent& child, const VM_CMessage& message) {
  const bool answered = child.SendGuiMessage(message);
  if (Holds(child) && !HasFocus(child)) {
    if (!SendGainFocus(child)) {
      child.SetState(GuiState::Focused, false);
    } else if (Holds(child)) {
      focused_ = &child;
    }
  }
  if (Holds(child)) pressed_ = &child;
  return answered;
}

bool Gui_CObject::RouteRelease(const VM_CMessage& message) {
  if (!pressed_) return false;
  Gui_CComponent& child = *pressed_;
  const Pin pin(child);
  bool answered = child.SendGuiMessage(message);
  if (Holds(child) && !child.IsObject() && child.Bounds().Contains(MousePoint(message))) {
    answered =
        child.SendGuiMessage(MakeGuiEvent(GuiEvent::MouseClick, MouseX(message), MouseY(message), Button(message)));
  }
  pressed_ = nullptr;
  return answered;
}

// The child goes on getting the keys until another takes the focus.
bool Gui_CObject::SendLoseFocus() {
  if (!focused_) return false;
  focused_->SetState(GuiState::Focused, false);
  return focused_->SendGuiMessage(MakeGuiEvent(GuiEvent::LoseFocus));
}

void Gui_CObject::GiveFocus(int index) {
  Gui_CComponent* child = GetComponent(index);
  if (!child || HasFocus(*child)) return;
  const Pin pinSelf(*this);
  const Pin pinChild(*child);
  if (focused_ != child) {
    if (focused_ && focused_->IsFocusLocked()) return;
    SendLoseFocus();
  }
  if (!Holds(*child)) return;
  focused_ = child;
  if (GetParent()) GetParent()->GiveFocus(GetId());
  if (focused_ == child) SendGainFocus(*child);
}

void Gui_CObject::DestroyChildren() {
  for (int index = 0, count = GetComponentNumber(); index < count; ++index) {
    Gui_CComponent* child = children_[index];
    if (!child) continue;
    const Pin pin(*child);
    system_.Destroy(*child);
    if (Holds(*child)) child->LeaveParent();
  }
}

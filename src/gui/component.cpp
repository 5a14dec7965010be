/*
 * Implements what all nodes of the GUI tree share: handlers, parent links, state, position,
 * clipping and tint. A position is kept both relative to the parent and absolute, and each move is
 * passed on as a step through the virtual MoveBy. Size, clipping and tint changes likewise go
 * through virtual methods, so that derived classes can lay out again what they affect.
 */
#include "gui/component.h"

#include "core/color.h"
#include "core/numbers.h"
#include "gui/gui_system.h"
#include "gui/object.h"

Gui_CComponent::Gui_CComponent(Gui_CSystem& system, const VM_CInterface& interface)
    : system_(system), handlers_(system.Machine()) {
  SetInterface(interface);
}

void Gui_CComponent::SetInterface(const VM_CInterface& interface) {
  handlers_.ReplaceFirst(interface);
  BindHandlers();
}

void Gui_CComponent::AddInterface(const VM_CInterface& interface, Handle data) {
  handlers_.Add(interface, data);
  BindHandlers();
}

void Gui_CComponent::RemoveInterface() {
  if (handlers_.RemoveRunning()) BindHandlers();
}

void Gui_CComponent::BindHandlers() {
  handlers_.Bind();
  // Run after each change of interfaces, so that a component is on the loop list only while it has
  // a Loop handler.
  if (handlers_.Of(GuiEvent::Loop)) {
    system_.AddToLoopList(*this);
  } else {
    system_.RemoveFromLoopList(*this);
  }
}

// The component does not count as its own ancestor. A null ancestor gives true, because the walk
// ends at null.
bool Gui_CComponent::HasAncestor(const Gui_CComponent* ancestor) const {
  const Gui_CComponent* above = parent_;
  while (above && above != ancestor) above = above->parent_;
  return above == ancestor;
}

void Gui_CComponent::LeaveParent() {
  if (parent_) parent_->Unmount(index_);
}

void Gui_CComponent::SetParent(Gui_CObject& parent, int index) {
  parent_ = &parent;
  index_ = index;
}

void Gui_CComponent::Detach() {
  system_.RemoveFromLoopList(*this);
  parent_ = nullptr;
  index_ = -1;
  // Otherwise the link would still lead to the former siblings.
  link_.next = nullptr;
}

void Gui_CComponent::SetState(GuiState state, bool on) {
  state_ = on ? state_ | CodeOf(state) : state_ & ~CodeOf(state);
  RefreshVisibility();
}

void Gui_CComponent::SetDrawList(DisplayNode* list) {
  node_.data = list;
  RefreshVisibility();
}

void Gui_CComponent::RefreshVisibility() {
  // Both conditions are tested here, so the draw list and the hidden state may be set in either
  // order.
  node_.code = node_.data && !Is(GuiState::Hidden) ? DisplayCommand::RunList : DisplayCommand::None;
}

Gui_CComponent* Gui_CComponent::GetNeighbour(Direction direction) const {
  for (const Gui_CComponent* component = this; component; component = component->parent_) {
    if (Gui_CComponent* neighbour = component->neighbours_[CodeOf(direction)].Get()) return neighbour;
  }
  return nullptr;
}

void Gui_CComponent::SetNeighbour(Direction direction, Gui_CComponent* neighbour) {
  neighbours_[CodeOf(direction)] = neighbour;
}

// The exchange stores the new place and yields the old one: going from (10, 5) to (30, 5) is a
// step of (20, 0), which shifts the absolute position equally.
void Gui_CComponent::MoveTo(ScreenPoint position) { MoveBy(position - std::exchange(relative_, position)); }

void Gui_CComponent::ResetPosition() {
  relative_ = {};
  // Moving back by the whole absolute position, rather than just clearing it, lets an override of
  // MoveBy take part.
  MoveBy(absolute_ * -1);
  absolute_ = {};
}

void Gui_CComponent::SetSizeX(float width) {
  size_.x = width;
  OnResized();
}

void Gui_CComponent::SetSizeY(float height) {
  size_.y = height;
  OnResized();
}

void Gui_CComponent::SetClipped(bool clipped) {
  clipped_ = clipped;
  Relayout();
}

ScreenRect Gui_CComponent::GetClipRect() const {
  const Gui_CComponent* clipper = this;
  while (clipper && !clipper->clipped_) clipper = clipper->parent_;
  if (!clipper) return system_.ViewportRect();
  // Clipping accumulates up the tree: horizontal bounds of 0 to 100 inside a clipping parent's 50
  // to 200 leave 50 to 100. A clipping root uses its own bounds, without the viewport.
  return clipper->parent_ ? clipper->Bounds().Intersect(clipper->parent_->GetClipRect()) : clipper->Bounds();
}

void Gui_CComponent::SetTint(uint32_t modulateColor, uint32_t parentColor) {
  modulateColor_ = modulateColor;
  parentColor_ = parentColor;
}

uint32_t Gui_CComponent::GetEffectiveColor() const { return ColorModulate(modulateColor_, parentColor_); }

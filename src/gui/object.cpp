/*
 * Holds the children of an Object in two ways: children_ is a table of slots, where a child keeps
 * its index, and order_ runs from background to foreground. A mounted child is in both. Changes to
 * order_ also repair the chain of display nodes, and moves, layout and colours reach the children
 * through it.
 */
#include "gui/object.h"

#include <bit>

#include "core/numbers.h"

void Gui_CObject::SetComponentNumber(int count) {
  // The table only grows, since a smaller count would cut off mounted children.
  if (count > GetComponentNumber() && count <= kMaxChildren) children_.resize(count);
}

Gui_CComponent* Gui_CObject::GetComponent(int index) const {
  return IsIndexOf(index, children_) ? children_[index] : nullptr;
}

bool Gui_CObject::CanMount(const Gui_CComponent& child) const {
  // The last two tests keep loops out of the tree.
  return !child.parent_ && &child != this && !HasAncestor(&child);
}

std::optional<int> Gui_CObject::Mount(Gui_CComponent& child) {
  if (!CanMount(child)) return std::nullopt;
  while (GetComponent(freeHint_)) ++freeHint_;
  if (freeHint_ == kMaxChildren) return std::nullopt;
  // Grows to a power of two: 0 slots become 2, 2 become 4, 4 become 8.
  if (freeHint_ == GetComponentNumber()) SetComponentNumber(std::max<int>(2, std::bit_ceil(children_.size() + 1)));
  MountWithId(child, freeHint_);
  return freeHint_;
}

void Gui_CObject::MountWithId(Gui_CComponent& child, int index) {
  if (!IsIndexOf(index, children_) || children_[index] || !CanMount(child)) return;
  children_[index] = &child;
  child.SetParent(*this, index);
  // Adds the parent's absolute position to the child's and, if the child is an Object, to its
  // descendants'.
  child.MoveBy(AbsolutePosition());
  InsertInOrder(child, order_.size());
}

Gui_CComponent* Gui_CObject::Unmount(int index) {
  Gui_CComponent* child = GetComponent(index);
  if (!child) return nullptr;
  children_[index] = nullptr;
  // No slot below freeHint_ is free, so Mount can start its search there.
  freeHint_ = std::min(freeHint_, index);
  RemoveFromOrder(*child);
  if (focused_ == child) focused_ = nullptr;
  child->SetState(GuiState::Enabled, true);
  child->Detach();
  child->ResetPosition();
  return child;
}

void Gui_CObject::GoToForeground(int index) {
  Gui_CComponent* child = GetComponent(index);
  // A child already in front stays untouched, because a removal would cost it the hover and the
  // press.
  if (!child || child == order_.back()) return;
  RemoveFromOrder(*child);
  InsertInOrder(*child, order_.size());
}

void Gui_CObject::GoToBackground(int index) {
  Gui_CComponent* child = GetComponent(index);
  if (!child || child == order_.front()) return;
  RemoveFromOrder(*child);
  InsertInOrder(*child, 0);
}

void Gui_CObject::InsertInOrder(Gui_CComponent& child, size_t place) {
  order_.insert(order_.begin() + static_cast<ptrdiff_t>(place), &child);
  // One link leads to the new child, the other from it to its successor or to the end.
  LinkTo(place);
  LinkTo(place + 1);
}

// A child that leaves its place also loses the mouse.
void Gui_CObject::RemoveFromOrder(const Gui_CComponent& child) {
  // The child must be in order_, since erasing end() is undefined.
  const auto following = order_.erase(std::find(order_.begin(), order_.end(), &child));
  LinkTo(following - order_.begin());
  if (pressed_ == &child) pressed_ = nullptr;
  if (hovered_ == &child) hovered_ = nullptr;
}

// Makes the chain of display nodes lead to the child at that place, or end there.
void Gui_CObject::LinkTo(size_t place) {
  DisplayNode* link = place < order_.size() ? &order_[place]->link_ : nullptr;
  if (place == 0) {
    SetDrawList(link);
  } else {
    order_[place - 1]->link_.next = link;
  }
}

void Gui_CObject::MoveBy(ScreenPoint step) {
  Gui_CComponent::MoveBy(step);
  for (Gui_CComponent* child : order_) child->MoveBy(step);
}

void Gui_CObject::OnResized() {
  if (IsClipped()) Relayout();
}

void Gui_CObject::Relayout() {
  for (Gui_CComponent* child : order_) child->Relayout();
}

void Gui_CObject::SetColor(uint32_t color) {
  for (Gui_CComponent* child : order_) child->SetColor(color);
}

// An Object takes a tint only once it has a table of children.
void Gui_CObject::SetTint(uint32_t modulateColor, uint32_t parentColor) {
  if (children_.empty()) return;
  // Runs first, so that the children receive the new effective colour.
  Gui_CComponent::SetTint(modulateColor, parentColor);
  for (Gui_CComponent* child : order_) child->SetParentColor(GetEffectiveColor());
}

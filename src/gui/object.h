#pragma once

#include <optional>
#include <vector>

#include "gui/component.h"

// A component that holds others: it draws them in order, and routes each event to the one it is for.
class Gui_CObject final : public Gui_CComponent {
 public:
  static constexpr int kMaxChildren = 1 << 17;

  using Gui_CComponent::Gui_CComponent;

  bool IsObject() const override { return true; }
  Gui_CComponent& GetFocusLeaf() override { return focused_ ? focused_->GetFocusLeaf() : *this; }
  void SetColor(uint32_t color) override;

  // The size of the table of children, free slots included. It only grows.
  int GetComponentNumber() const { return static_cast<int>(children_.size()); }
  void SetComponentNumber(int count);
  Gui_CComponent* GetComponent(int index) const;

  // On top of the others. Both refuse a child that has a parent, or that this Object is or lies within.
  std::optional<int> Mount(Gui_CComponent& child);
  void MountWithId(Gui_CComponent& child, int index);
  // The child is enabled and back at the origin afterwards. Null for a free slot.
  Gui_CComponent* Unmount(int index);

  void GoToForeground(int index);
  void GoToBackground(int index);
  // Focuses the whole path from the root to that child.
  void GiveFocus(int index);

 private:
  bool SendGuiEvent(GuiEvent event, const VM_CMessage& message) override;
  void MoveBy(ScreenPoint step) override;
  void OnResized() override;
  void Relayout() override;
  void SetTint(uint32_t modulateColor, uint32_t parentColor) override;

  bool CanMount(const Gui_CComponent& child) const;
  bool Holds(const Gui_CComponent& child) const { return child.parent_ == this; }
  void InsertInOrder(Gui_CComponent& child, size_t place);
  void RemoveFromOrder(const Gui_CComponent& child);
  void LinkTo(size_t place);

  // Each gives what the child that got the event answered.
  bool Route(GuiEvent event, const VM_CMessage& message);
  bool RouteByPosition(const VM_CMessage& message, bool isPress);
  bool RoutePress(Gui_CComponent& child, const VM_CMessage& message);
  bool RouteRelease(const VM_CMessage& message);
  bool SendLoseFocus();

  Gui_CComponent* HitTest(ScreenPoint point) const;
  void Hover(Gui_CComponent* child, const VM_CMessage& message);
  bool HasFocus(const Gui_CComponent& child) const { return focused_ == &child && child.Is(GuiState::Focused); }
  void DestroyChildren();

  std::vector<Gui_CComponent*> children_;  // by index
  int freeHint_ = 0;                       // no slot below it is free
  std::vector<Gui_CComponent*> order_;     // as they are drawn
  Gui_CComponent* focused_ = nullptr;
  Gui_CComponent* pressed_ = nullptr;
  Gui_CComponent* hovered_ = nullptr;
};

#pragma once

#include <array>

#include "graphics/display_list.h"
#include "gui/handler_table.h"
#include "sprites/sprite_layout.h"

class Gui_CObject;
class Gui_CSystem;

enum class Direction { Up, Down, Left, Right };

// The bits that scripts are told.
enum class GuiState : uint32_t { Enabled = 0x01, Focused = 0x02, Hidden = 0x10, QueuedForDeletion = 0x20 };

// A node of the GUI's tree: a rectangle with script handlers. The system makes, owns and deletes it.
class Gui_CComponent : public MessageReceiver {
 public:
  // Keeps a component from being freed while it lasts, for any handler may run the deletion queue.
  class Pin {
   public:
    explicit Pin(Gui_CComponent& component) : component_(component) { ++component_.pins_; }
    ~Pin() { --component_.pins_; }
    Pin(const Pin&) = delete;
    Pin& operator=(const Pin&) = delete;

   private:
    Gui_CComponent& component_;
  };

  Gui_CComponent(Gui_CSystem& system, const VM_CInterface& interface);

  virtual bool IsObject() const { return false; }
  virtual bool IsContainer() const { return false; }
  bool IsPinned() const { return pins_ > 0; }

  // By name, with default handling and bubbling; or by number, as an event.
  bool SendGuiMessage(const VM_CMessage& message) final;

  void SetInterface(const VM_CInterface& interface);
  void AddInterface(const VM_CInterface& interface, Handle data);
  // The one whose handler is running.
  void RemoveInterface();
  HandlerTable& Handlers() { return handlers_; }
  // Both marks last until the interfaces change.
  void ForceCallback(GuiEvent event, bool on) { handlers_.Of(event).forced = on; }
  void CatchEvent(GuiEvent event) { handlers_.Of(event).caught = true; }

  Gui_CObject* GetParent() const { return parent_; }
  int GetId() const { return index_; }
  bool HasAncestor(const Gui_CComponent* ancestor) const;
  void LeaveParent();

  bool Is(GuiState state) const { return state_ & static_cast<uint32_t>(state); }
  void SetState(GuiState state, bool on);
  // Named messages that a transparent component has no handler for go on to its parent.
  bool IsTransparent() const { return transparent_; }
  void SetTransparent(bool transparent) { transparent_ = transparent; }

  virtual Gui_CComponent& GetFocusLeaf() { return *this; }
  void LockFocus() { focusLocked_ = true; }
  void UnlockFocus() { focusLocked_ = false; }
  bool IsFocusLocked() const { return focusLocked_; }
  // Where an arrow key leads. Without a neighbour of its own, a component has its parent's.
  Gui_CComponent* GetNeighbour(Direction direction) const;
  void SetNeighbour(Direction direction, Gui_CComponent* neighbour);

  ScreenPoint AbsolutePosition() const { return absolute_; }
  ScreenPoint RelativePosition() const { return relative_; }
  ScreenPoint Size() const { return size_; }
  ScreenRect Bounds() const { return ScreenRect::At(absolute_, size_); }
  // Relative to the parent.
  void MoveTo(ScreenPoint position);
  void SetSizeX(float width);
  void SetSizeY(float height);

  bool IsClipped() const { return clipped_; }
  void Clip() { SetClipped(true); }
  void Unclip() { SetClipped(false); }
  // What the clipping components among this one and its ancestors leave of the viewport.
  ScreenRect GetClipRect() const;

  virtual void SetColor(uint32_t color) = 0;
  uint32_t GetModulateColor() const { return modulateColor_; }
  void SetModulateColor(uint32_t color) { SetTint(color, parentColor_); }
  void SetParentColor(uint32_t color) { SetTint(modulateColor_, color); }
  uint32_t GetEffectiveColor() const;

  DisplayNode& GetDisplayNode() { return node_; }

 protected:
  virtual bool SendGuiEvent(GuiEvent event, const VM_CMessage& message);
  virtual void MoveBy(ScreenPoint step) { absolute_ = absolute_ + step; }
  virtual void OnResized() = 0;
  // Has every sprite at or below this component laid out again.
  virtual void Relayout() = 0;
  virtual void SetTint(uint32_t modulateColor, uint32_t parentColor);
  // What is drawn while the component is shown.
  void SetDrawList(DisplayNode* list);

  Gui_CSystem& system_;

 private:
  friend class Gui_CObject;

  void SetParent(Gui_CObject& parent, int index);
  void Detach();
  void ResetPosition();
  void SetClipped(bool clipped);
  void RefreshVisibility();

  void BindHandlers();
  bool SendNamedMessage(const VM_CMessage& message);
  bool RunHandler(const GuiHandler& handler, VM_Arguments arguments);
  bool ApplyStateMessage(const VM_CMessage& message);
  void Bubble(const VM_CMessage& message);
  bool IsBubbleBlocked(const Gui_CComponent* running) const;

  Gui_CObject* parent_ = nullptr;
  int index_ = -1;
  uint32_t state_ = static_cast<uint32_t>(GuiState::Enabled);
  int pins_ = 0;
  bool transparent_ = false;
  bool clipped_ = false;
  bool focusLocked_ = false;
  std::array<WeakRef<Gui_CComponent>, 4> neighbours_;
  ScreenPoint absolute_;
  ScreenPoint relative_;
  ScreenPoint size_;
  uint32_t modulateColor_ = kNoTint;
  uint32_t parentColor_ = kNoTint;
  DisplayNode node_;
  DisplayNode link_ = {DisplayCommand::RunList, &node_};  // its place in the parent's chain
  HandlerTable handlers_;
};

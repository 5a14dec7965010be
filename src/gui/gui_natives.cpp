/*
 * Registers with the script parser the functions through which scripts build and drive the
 * component tree. Functions that create or destroy components, look up an interface or ask for the
 * focus go through the shared system; the others act on the component passed to them. Lengths
 * given in units become pixels on the way in, and pixels become units on the way out. An unknown
 * interface index or event number yields null or leaves the component unchanged.
 */
#include "gui/gui_natives.h"

#include "core/numbers.h"
#include "gui/container.h"
#include "gui/gui_system.h"
#include "gui/object.h"
#include "sprites/menu_engine.h"
#include "sprites/sprite.h"

namespace {

using Component = Gui_CComponent;
using Container = Gui_CContainer;

// Slots count from 0, so -1 cannot be mistaken for one.
constexpr int kNotMounted = -1;

// The scale is read at each call, and ToUnits divides by the same one: at a scale of 2, 10 units
// are 20 pixels and read back as 10.
float ToPixels(float units) { return units * MenuEngine::GetUnitScale(); }
ScreenPoint ToPixels(float x, float y) { return {ToPixels(x), ToPixels(y)}; }
float ToUnits(float pixels) { return pixels / MenuEngine::GetUnitScale(); }

VM_CValue ObjectValue(Handle handle) {
  VM_CValue value;
  value.SetPointer(handle);
  return value;
}

// Null for the null component; nothing for one that is gone, or for what never was one.
std::optional<Component*> ComponentOrNull(Handle handle) {
  // FromHandle gives null both for 0 and for a handle without a component, so the test for 0 tells
  // them apart.
  auto* component = FromHandle<Component>(handle);
  return component || handle == 0 ? std::optional(component) : std::nullopt;
}

void Resize(Component& component, ScreenPoint size) {
  component.SetSizeX(size.x);
  component.SetSizeY(size.y);
}

void BindTree(const NativeBinder& natives) {
  // The result is the slot that the child got, or -1 if the child is mounted already, would close
  // a loop, or finds the table full.
  natives.Bind("MountComponent",
               [](Gui_CObject& parent, Component& child) { return parent.Mount(child).value_or(kNotMounted); });
  // Gives no result, and does nothing unless the slot exists and is empty, so a script grows the
  // table with SetComponentNumber first.
  natives.Bind("MountComponentWithId", &Gui_CObject::MountWithId);
  natives.Bind("UnmountComponent", &Gui_CObject::Unmount);
  natives.Bind("SetComponentNumber", &Gui_CObject::SetComponentNumber);
  natives.Bind("GetComponentNumber", &Gui_CObject::GetComponentNumber);
  natives.Bind("GetComponent", &Gui_CObject::GetComponent);
  natives.Bind("GoToForeground", &Gui_CObject::GoToForeground);
  natives.Bind("GoToBackground", &Gui_CObject::GoToBackground);
  natives.Bind("GetParent", &Component::GetParent);
  natives.Bind("GetId", &Component::GetId);
  natives.Bind("IsAncestor", [](Component& component, Handle named) {
    // A null handle is passed on to HasAncestor, while a component that is gone counts as no
    // ancestor.
    const std::optional<Component*> ancestor = ComponentOrNull(named);
    return ancestor && component.HasAncestor(*ancestor);
  });
  natives.Bind("IsObject", &Component::IsObject);
  natives.Bind("IsContainer", &Component::IsContainer);
}

void BindState(const NativeBinder& natives) {
  const auto bindBit = [&](std::string_view name, GuiState state) {
    // Answers with the code of the state, not with 1, so a script should test for anything but 0.
    natives.Bind(name, [state](Component& component) { return component.Is(state) ? CodeOf(state) : 0; });
  };
  bindBit("IsHidden", GuiState::Hidden);
  bindBit("IsEnabled", GuiState::Enabled);
  bindBit("IsFocused", GuiState::Focused);
  natives.Bind("Transparent", [](Component& component) { component.SetTransparent(true); });
  natives.Bind("Opaque", [](Component& component) { component.SetTransparent(false); });
  natives.Bind("IsTransparent", &Component::IsTransparent);
  natives.Bind("Clip", &Component::Clip);
  natives.Bind("Unclip", &Component::Unclip);
  natives.Bind("IsClipped", &Component::IsClipped);
  natives.Bind("SetColor", &Component::SetColor);
  natives.Bind("SetModulateColor", &Component::SetModulateColor);
  natives.Bind("GetModulateColor", &Component::GetModulateColor);
}

void BindFocus(const NativeBinder& natives) {
  natives.Bind("GiveFocus", [](Component& component) {
    // Focus is handed out by the parent, by slot, so for an unmounted component this does nothing.
    if (component.GetParent()) component.GetParent()->GiveFocus(component.GetId());
  });
  natives.Bind("LockFocus", &Component::LockFocus);
  natives.Bind("UnlockFocus", &Component::UnlockFocus);

  const auto bindNeighbour = [&](std::string_view getter, std::string_view setter, Direction direction) {
    natives.Bind(getter, [direction](Component& component) { return component.GetNeighbour(direction); });
    natives.Bind(setter, [direction](Component& component, Handle named) {
      // Handle 0 sets a null neighbour in that direction; the handle of a component that is gone
      // leaves the present one in place.
      if (const std::optional<Component*> neighbour = ComponentOrNull(named)) {
        component.SetNeighbour(direction, *neighbour);
      }
    });
  };
  bindNeighbour("GetUpComponent", "SetUpComponent", Direction::Up);
  bindNeighbour("GetDownComponent", "SetDownComponent", Direction::Down);
  bindNeighbour("GetLeftComponent", "SetLeftComponent", Direction::Left);
  bindNeighbour("GetRightComponent", "SetRightComponent", Direction::Right);
}

void BindGeometry(const NativeBinder& natives) {
  natives.Bind("MoveTo", [](Component& component, float x, float y) { component.MoveTo(ToPixels(x, y)); });
  natives.Bind("Move", [](Component& component, float dx, float dy) {
    // MoveTo counts from the parent, hence the relative position: at 10 pixels and a scale of 2, a
    // step of 3 units leads to 16.
    component.MoveTo(component.RelativePosition() + ToPixels(dx, dy));
  });
  natives.Bind("StretchTo", [](Component& component, float w, float h) { Resize(component, ToPixels(w, h)); });
  natives.Bind("Stretch", [](Component& component, float dw, float dh) {
    Resize(component, component.Size() + ToPixels(dw, dh));
  });
  // Takes pixels as they are, whereas SizeX answers in units: at a scale of 2, 100 pixels read
  // back as 50.
  natives.Bind("StretchToPixX", &Component::SetSizeX);
  natives.Bind("StretchToPixY", &Component::SetSizeY);
  natives.Bind("AbsPosX", [](Component& component) { return ToUnits(component.AbsolutePosition().x); });
  natives.Bind("AbsPosY", [](Component& component) { return ToUnits(component.AbsolutePosition().y); });
  natives.Bind("RelPosX", [](Component& component) { return ToUnits(component.RelativePosition().x); });
  natives.Bind("RelPosY", [](Component& component) { return ToUnits(component.RelativePosition().y); });
  natives.Bind("SizeX", [](Component& component) { return ToUnits(component.Size().x); });
  natives.Bind("SizeY", [](Component& component) { return ToUnits(component.Size().y); });
}

void BindContainers(const NativeBinder& natives) {
  natives.Bind("AttachSprite", &Container::AttachSprite);
  natives.Bind("GetSprite", &Container::GetSprite);
  natives.Bind("SetHotspot", [](Container& container, float x, float y) {
    container.SetXHotspot(ToPixels(x));
    container.SetYHotspot(ToPixels(y));
  });
  natives.Bind("SetXHotspot", [](Container& container, float x) { container.SetXHotspot(ToPixels(x)); });
  natives.Bind("SetYHotspot", [](Container& container, float y) { container.SetYHotspot(ToPixels(y)); });
  natives.Bind("GetXHotspot", [](Container& container) { return ToUnits(container.GetHotspot().x); });
  natives.Bind("GetYHotspot", [](Container& container) { return ToUnits(container.GetHotspot().y); });
  natives.Bind("SetOffset", [](Container& container, float x, float y) { container.SetOffset(ToPixels(x, y)); });
  natives.Bind("SetAlign", [](Container& container, Alignment horizontal, Alignment vertical) {
    container.SetHAlign(horizontal);
    container.SetVAlign(vertical);
  });
  natives.Bind("HAlign", &Container::GetHAlign);
  natives.Bind("VAlign", &Container::GetVAlign);
  // Bound for containers alone; SetColor takes any component, since an Object hands the colour on
  // to its children.
  natives.Bind("GetColor", &Container::GetColor);
  natives.Bind("SetScale", &Container::SetScale);
  natives.Bind("GetScale", &Container::GetScale);
}

}  // namespace

GuiNatives::GuiNatives(VM_CParser& scripts, Gui_CSystem& gui) : gui_(gui) {
  const NativeBinder natives(scripts);
  BindLifecycle(natives);
  BindInterfaces(natives);
  BindInput(natives);
  BindTree(natives);
  BindState(natives);
  BindFocus(natives);
  BindGeometry(natives);
  BindContainers(natives);
}

// The machine is asked at the time of the call, and null stands for an index that has no
// interface.
const VM_CInterface* GuiNatives::FindInterface(int index) const { return gui_.Machine().GetInterface(index); }

void GuiNatives::BindLifecycle(const NativeBinder& natives) {
  natives.Bind("NewObject", [this](int index) {
    const VM_CInterface* interface = FindInterface(index);
    return interface ? gui_.NewObject(*interface) : nullptr;
  });
  natives.Bind("NewContainer", [this](int index) {
    const VM_CInterface* interface = FindInterface(index);
    return interface ? gui_.NewContainer(*interface) : nullptr;
  });
  natives.Bind("DeleteComponent", [this](Component& component) -> Component* {
    // Leaving comes first, so the slot is free at once and the Destroy handler runs on a component
    // with no parent. The memory stays until the deletion queue is worked off.
    component.LeaveParent();
    gui_.Destroy(component);
    // Lets a script overwrite its variable with the result.
    return nullptr;
  });
  natives.Bind("ManagerComponent", gui_, &Gui_CSystem::SetRoot);
  natives.Bind("DebugComponent", gui_, &Gui_CSystem::SetDebugComponent);
}

void GuiNatives::BindInterfaces(const NativeBinder& natives) {
  natives.Bind("SetInterface", [this](Component& component, int index) {
    if (const VM_CInterface* interface = FindInterface(index)) component.SetInterface(*interface);
  });
  natives.Bind("AddInterface", [this](Component& component, int index, Handle data) {
    if (const VM_CInterface* interface = FindInterface(index)) component.AddInterface(*interface, data);
  });
  natives.Bind("RemoveInterface", &Component::RemoveInterface);
  natives.Bind("SetData", [](Component& component, Handle data) { component.Handlers().SetPrimaryData(data); });
  // Takes a pointer, so that a null component is answered with 0. With two interfaces, a running
  // handler of the second gets the second's data here and the first's from GetPrimaryData.
  natives.Bind("GetData", [](Component* component) {
    return ObjectValue(component ? component->Handlers().GetCurrentData() : 0);
  });
  natives.Bind("GetPrimaryData", [](Component* component) {
    return ObjectValue(component ? component->Handlers().GetPrimaryData() : 0);
  });
  natives.Bind("ForceCallback", [](Component& component, int number, int flag) {
    // Just the flag 1 is passed on as true; 2 counts as false, like 0.
    if (const std::optional<GuiEvent> event = ToGuiEvent(number)) component.ForceCallback(*event, flag == 1);
  });
  natives.Bind("CatchEvent", [](Component& component, int number) {
    if (const std::optional<GuiEvent> event = ToGuiEvent(number)) component.CatchEvent(*event);
  });
  // Delivered before the call returns, despite the name, so the script gets an answer. The values
  // after the target form the message.
  natives.Bind("Gui_Post",
               [](Component& target, VM_Arguments message) { return target.SendGuiMessage(MessageOf(message)); });
  natives.Bind("GetThis", gui_, &Gui_CSystem::GetCurrent);
}

void GuiNatives::BindInput(const NativeBinder& natives) {
  natives.Bind("GetFocusComponent", [this] {
    Component* leaf = gui_.GetRoot() ? &gui_.GetRoot()->GetFocusLeaf() : nullptr;
    // GetFocusLeaf returns a component even when nothing has the focus, so the state of the leaf
    // decides.
    return leaf && leaf->Is(GuiState::Focused) ? leaf : nullptr;
  });
  // This and SetCursorPos are virtual, so the calls reach the overrides of a derived system.
  natives.Bind("GetKeyState", gui_, &Gui_CSystem::GetKeyState);
  natives.Bind("SetCursorPos", gui_, &Gui_CSystem::SetCursorPos);
}

/*
 * Keeps what all components share: their ownership, the root, the list of those that want Loop,
 * the stack of running handlers and the queue of those to be freed. Destroy or QueueDelete only
 * marks a component and queues it, and DeleteQueued frees it later, so a handler can ask for the
 * deletion of its own component and still finish. Update sends Loop first and frees last.
 */
#include "gui/gui_system.h"

#include "core/log.h"
#include "gui/container.h"
#include "gui/gui_natives.h"
#include "gui/object.h"
#include "script/parser.h"
#include "sprites/menu_engine.h"

Gui_CSystem::Gui_CSystem() { running_.reserve(kMaxNestedHandlers); }

Gui_CSystem::~Gui_CSystem() { DestroyRoots(); }

void Gui_CSystem::DestroyRoots() {
  if (root_) Destroy(*root_);
  // Emptying the queue here also clears debugComponent_ if it was freed with the root's tree, so
  // the next test does not touch a dead component.
  DeleteQueued();
  if (debugComponent_) Destroy(*debugComponent_);
  DeleteQueued();
}

void Gui_CSystem::Start(VM_CParser& scripts, MenuEngine* engine, platform::Window* window) {
  machine_ = &scripts.GetMachine();
  if (!natives_) natives_ = block_.Create<GuiNatives>(scripts, *this);
  Init(engine, window);
}

void Gui_CSystem::Init(MenuEngine* engine, platform::Window* /*window*/) {
  engine_ = engine;
  if (engine) SetViewportSize(engine->GetViewportWidth(), engine->GetViewportHeight());
}

void Gui_CSystem::SetViewportSize(int width, int height) {
  viewport_ = {0, 0, static_cast<float>(width), static_cast<float>(height)};
}

void Gui_CSystem::Update() {
  if (loopList_.empty()) {
    // Cleared on every idle update, so that the waiting time does not build up into the first Loop
    // sent afterwards.
    sinceLastLoop_.Reset();
  } else {
    SendLoop();
  }
  DeleteQueued();
}

void Gui_CSystem::SendLoop() {
  sinceLastLoop_.Stop();
  const VM_CMessage loop = MakeGuiEvent(GuiEvent::Loop, static_cast<float>(sinceLastLoop_.GetElapsedMs()));
  sinceLastLoop_.Reset();
  sinceLastLoop_.Start();
  // By index, because handlers change the list.
  for (size_t i = 0; i < loopList_.size(); ++i) {
    if (!loopList_[i]->Is(GuiState::Hidden)) loopList_[i]->SendGuiMessage(loop);
  }
}

bool Gui_CSystem::SendToRoot(const VM_CMessage& message) { return root_ && root_->SendGuiMessage(message); }

void Gui_CSystem::SetRoot(Gui_CComponent& component) {
  root_ = &component;
  top_ = {DisplayCommand::RunList, &component.GetDisplayNode()};
}

template <typename Kind>
Kind* Gui_CSystem::NewComponent(const VM_CInterface& interface) {
  BlockPtr<Kind> created = block_.Create<Kind>(*this, interface);
  Kind* component = created.get();
  if (component) components_[component] = std::move(created);
  return component;
}

Gui_CObject* Gui_CSystem::NewObject(const VM_CInterface& interface) { return NewComponent<Gui_CObject>(interface); }

Gui_CContainer* Gui_CSystem::NewContainer(const VM_CInterface& interface) {
  return NewComponent<Gui_CContainer>(interface);
}

void Gui_CSystem::Destroy(Gui_CComponent& component) {
  if (component.Is(GuiState::QueuedForDeletion)) return;
  // Marked before the message goes out, so a Destroy handler that destroys the same component
  // again returns at the first test.
  QueueDelete(component);
  component.SendGuiMessage(MakeGuiEvent(GuiEvent::Destroy));
}

void Gui_CSystem::QueueDelete(Gui_CComponent& component) {
  if (component.Is(GuiState::QueuedForDeletion)) return;
  component.SetState(GuiState::QueuedForDeletion, true);
  deletionQueue_.push_back(&component);
}

void Gui_CSystem::DeleteQueued() {
  size_t waiting = 0;
  // By index, because an Object queues its children as it goes.
  for (size_t i = 0; i < deletionQueue_.size(); ++i) {
    Gui_CComponent* component = deletionQueue_[i];
    if (component->IsPinned()) {
      // Pinned components move to the front and wait for a later update: with A and C pinned, [A,
      // B, C] becomes [A, C] and only B is freed.
      deletionQueue_[waiting++] = component;
    } else {
      Delete(*component);
    }
  }
  deletionQueue_.resize(waiting);
}

void Gui_CSystem::Delete(Gui_CComponent& component) {
  component.LeaveParent();
  if (auto* object = dynamic_cast<Gui_CObject*>(&component)) {
    for (int index = 0; index < object->GetComponentNumber(); ++index) {
      // Children are queued without a Destroy message, and DeleteQueued reaches them in the same
      // pass.
      if (Gui_CComponent* child = object->Unmount(index)) QueueDelete(*child);
    }
  }
  RemoveFromLoopList(component);
  if (debugComponent_ == &component) debugComponent_ = nullptr;
  if (root_ == &component) {
    root_ = nullptr;
    top_ = {};
  }
  // Comes last, because it frees the component that the steps above still use.
  components_.erase(&component);
}

void Gui_CSystem::AddToLoopList(Gui_CComponent& component) {
  if (std::find(loopList_.begin(), loopList_.end(), &component) == loopList_.end()) loopList_.push_back(&component);
}

void Gui_CSystem::RemoveFromLoopList(const Gui_CComponent& component) { std::erase(loopList_, &component); }

bool Gui_CSystem::PushCurrent(Gui_CComponent& component) {
  // With 256 handlers running, the next is refused. After false there is no new entry, so
  // PopCurrent must not follow.
  if (running_.size() == kMaxNestedHandlers) {
    LogPrintf("A message was dropped: %zu handlers are already running\n", kMaxNestedHandlers);
    return false;
  }
  running_.push_back(&component);
  return true;
}

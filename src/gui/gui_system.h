#pragma once

#include <unordered_map>
#include <vector>

#include "core/memory_block.h"
#include "core/stopwatch.h"
#include "graphics/display_list.h"
#include "script/message.h"
#include "sprites/screen_rect.h"

namespace platform {
class Window;
}
class Gui_CComponent;
class Gui_CContainer;
class Gui_CObject;
class GuiNatives;
class MenuEngine;
class VM_CMachine;
class VM_CParser;
struct VM_CInterface;

// What the whole tree of components shares. It owns every component, mounted or not, and must go before the scripts and
// the sprite engine do.
class Gui_CSystem {
 public:
  static constexpr size_t kMaxNestedHandlers = 256;

  Gui_CSystem();
  virtual ~Gui_CSystem();

  // Binds the natives. The engine, when there is one, has been initialised.
  void Start(VM_CParser& scripts, MenuEngine* engine, platform::Window* window);
  // Once a frame: sends "Loop", then frees the components that wait for it.
  void Update();
  // To be run after the sprite engine's frame list.
  DisplayNode* GetDisplayList() { return &top_; }

  // False without a root.
  bool SendToRoot(const VM_CMessage& message);
  Gui_CComponent* GetRoot() const { return root_; }
  void SetRoot(Gui_CComponent& component);
  void SetDebugComponent(Gui_CComponent& component) { debugComponent_ = &component; }

  virtual bool GetKeyState(int /*virtualKey*/) const { return false; }
  virtual void SetCursorPos(int /*x*/, int /*y*/) {}

  Gui_CObject* NewObject(const VM_CInterface& interface);
  Gui_CContainer* NewContainer(const VM_CInterface& interface);
  // Sends "Destroy" and queues the component, unless it is queued already.
  void Destroy(Gui_CComponent& component);
  // It goes in the next update in which nothing is being delivered to it.
  void QueueDelete(Gui_CComponent& component);

  void AddToLoopList(Gui_CComponent& component);
  void RemoveFromLoopList(const Gui_CComponent& component);

  // The components whose handlers are running. False, with a log line, when there are too many.
  [[nodiscard]] bool PushCurrent(Gui_CComponent& component);
  void PopCurrent() { running_.pop_back(); }
  Gui_CComponent* GetCurrent() const { return running_.empty() ? nullptr : running_.back(); }

  VM_CMachine& Machine() const { return *machine_; }
  MenuEngine* Engine() const { return engine_; }
  const ScreenRect& ViewportRect() const { return viewport_; }

 protected:
  virtual void Init(MenuEngine* engine, platform::Window* window);
  void SetViewportSize(int width, int height);
  // The root, then the debug component.
  void DestroyRoots();

 private:
  template <typename Kind>
  Kind* NewComponent(const VM_CInterface& interface);
  void SendLoop();
  void DeleteQueued();
  void Delete(Gui_CComponent& component);

  Mem_CBlock block_{"Gui Memory Block", 0x3000000};
  VM_CMachine* machine_ = nullptr;
  MenuEngine* engine_ = nullptr;
  BlockPtr<GuiNatives> natives_;
  ScreenRect viewport_;
  std::unordered_map<const Gui_CComponent*, BlockPtr<Gui_CComponent>> components_;
  Gui_CComponent* root_ = nullptr;
  Gui_CComponent* debugComponent_ = nullptr;
  DisplayNode top_;
  std::vector<Gui_CComponent*> running_;
  std::vector<Gui_CComponent*> loopList_;
  Stopwatch sinceLastLoop_;
  std::vector<Gui_CComponent*> deletionQueue_;
};

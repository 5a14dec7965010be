#pragma once

#include <array>
#include <vector>

#include "gui/gui_event.h"

class VM_CMachine;
struct VM_CFunction;
struct VM_CInterface;

struct GuiHandler {
  const VM_CFunction* function = nullptr;
  int interfaceIndex = 0;
  bool forced = false;  // an Object runs it even when a child has answered
  bool caught = false;  // a mark that scripts may set; it changes no delivery

  explicit operator bool() const { return function != nullptr; }
};

// The script side of a component: its interfaces, the script object that goes with each, and their handlers. A later
// interface hides the handlers of an earlier one.
class HandlerTable {
 public:
  explicit HandlerTable(VM_CMachine& machine) : machine_(machine) {}
  ~HandlerTable();
  HandlerTable(const HandlerTable&) = delete;
  HandlerTable& operator=(const HandlerTable&) = delete;

  // The table owns the data from then on.
  void Add(const VM_CInterface& interface, Handle data);
  // Keeps the data, and the later interfaces.
  void ReplaceFirst(const VM_CInterface& interface);
  // False when no interface is the running one.
  bool RemoveRunning();
  // Finds each event's handler anew, and logs those that have the wrong parameters.
  void Bind();

  GuiHandler& Of(GuiEvent event) { return handlers_[static_cast<size_t>(event)]; }
  GuiHandler Find(std::string_view name) const;
  // True when the handler answers with anything but zero.
  bool Run(GuiHandler handler, VM_Arguments arguments);

  // Of the interface whose handler is running, or ran last.
  Handle GetCurrentData() const { return DataAt(running_); }
  Handle GetPrimaryData() const { return DataAt(0); }
  // The object it replaces is the script's again.
  void SetPrimaryData(Handle data);

 private:
  struct Attachment {
    const VM_CInterface* interface = nullptr;
    Handle data = 0;
  };

  GuiHandler FindMatching(const GuiEventSignature& signature) const;
  Handle DataAt(int index) const;

  VM_CMachine& machine_;
  std::vector<Attachment> attachments_;
  std::array<GuiHandler, kGuiEventCount> handlers_;
  int running_ = 0;
  bool isRunning_ = false;
  std::vector<int> interrupted_;  // the interfaces of the handlers that wait for the running one
};

/*
 * Finds and runs the script functions that answer a component's events. Bind looks up a handler
 * for every event by name and parameters, and Run calls one while noting which interface it
 * belongs to, so that the right data is found even when handlers nest. The entries of handlers_,
 * running_ and interrupted_ are tied to positions in attachments_.
 */
#include "gui/handler_table.h"

#include "core/log.h"
#include "core/numbers.h"
#include "script/machine.h"

namespace {

bool CheckParameters(const VM_CFunction& function, const GuiEventSignature& signature) {
  if (function.parameterTypes.size() != signature.parameterCount) {
    LogPrintf("Bad argument number in message [%s]\n", function.name.c_str());
    return false;
  }
  bool matches = true;
  for (size_t i = 0; i < signature.parameterCount; ++i) {
    if (function.parameterTypes[i] == signature.parameterTypes[i]) continue;
    LogPrintf("Bad argument type in message [%s]\n", function.name.c_str());
    // Goes on, so that each wrong parameter gets its line in the log.
    matches = false;
  }
  return matches;
}

}  // namespace

HandlerTable::~HandlerTable() {
  for (const Attachment& attachment : attachments_) machine_.DeleteObject(attachment.data);
}

void HandlerTable::Add(const VM_CInterface& interface, Handle data) { attachments_.push_back({&interface, data}); }

void HandlerTable::ReplaceFirst(const VM_CInterface& interface) {
  if (attachments_.empty()) attachments_.emplace_back();
  attachments_[0].interface = &interface;
}

bool HandlerTable::RemoveRunning() {
  if (!IsIndexOf(running_, attachments_)) return false;
  machine_.DeleteObject(attachments_[running_].data);
  attachments_.erase(attachments_.begin() + running_);
  for (int& waiting : interrupted_) {
    // With interface 1 removed, a waiting 2 becomes 1 and a waiting 0 stays.
    if (waiting >= running_) --waiting;
  }
  // Becomes -1 when the first interface goes, and DataAt then gives 0.
  --running_;
  return true;
}

void HandlerTable::Bind() {
  for (int event = 0; event < kGuiEventCount; ++event) {
    // The new entry starts with forced and caught cleared.
    handlers_[event] = FindMatching(SignatureOf(static_cast<GuiEvent>(event)));
  }
}

GuiHandler HandlerTable::FindMatching(const GuiEventSignature& signature) const {
  for (int index = static_cast<int>(attachments_.size()) - 1; index >= 0; --index) {
    const VM_CFunction* function = attachments_[index].interface->FindFunction(signature.name);
    // A function with the wrong parameters is passed over, so an earlier interface may still
    // supply the handler.
    if (function && CheckParameters(*function, signature)) return {function, index};
  }
  return {};
}

GuiHandler HandlerTable::Find(std::string_view name) const {
  for (int index = static_cast<int>(attachments_.size()) - 1; index >= 0; --index) {
    if (const VM_CFunction* function = attachments_[index].interface->FindFunction(name)) return {function, index};
  }
  return {};
}

bool HandlerTable::Run(GuiHandler handler, VM_Arguments arguments) {
  const bool interrupts = std::exchange(isRunning_, true);
  if (interrupts) interrupted_.push_back(running_);
  running_ = handler.interfaceIndex;

  VM_CValue result;
  machine_.Run(handler.function->entry, arguments, &result);

  isRunning_ = interrupts;
  if (interrupts) {
    // Read from the list and not from a local, since RemoveRunning may have shifted the index
    // during the call.
    running_ = interrupted_.back();
    interrupted_.pop_back();
  }
  return result.GetPayload() != 0;
}

void HandlerTable::SetPrimaryData(Handle data) {
  if (!attachments_.empty()) attachments_[0].data = data;
}

Handle HandlerTable::DataAt(int index) const { return IsIndexOf(index, attachments_) ? attachments_[index].data : 0; }

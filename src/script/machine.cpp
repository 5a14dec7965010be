/*
 * Puts one interpreter behind the calls that the host and the natives use. A program comes in
 * through LoadCompiled or Load, and from then on interfaces, globals and externs are looked up in
 * what the interpreter holds. CallFunction turns an exported name into an entry and leaves the
 * rest to Run. GetArg and RaiseFault act on whichever native the interpreter reports as running.
 */
#include "script/machine.h"

#include "core/chunk_reader.h"
#include "core/log.h"
#include "script/runtime/interpreter.h"

VM_CMachine::VM_CMachine(const ScriptLimits& limits) : interpreter_(std::make_unique<VM_CInterpreter>(*this, limits)) {}

VM_CMachine::~VM_CMachine() = default;

bool VM_CMachine::LoadCompiled(std::string_view path) {
  // A file that does not exist fails without a log line; only one that is there but cannot be used
  // is reported.
  if (!platform::FileExists(path)) return false;
  ChunkReader reader;
  std::optional<VM_CProgram> program;
  if (reader.Open(path)) program = VM_CProgram::Read(reader);
  if (program && Load(std::move(*program))) return true;
  LogPrintf("%s is damaged\n", std::string(path).c_str());
  return false;
}

bool VM_CMachine::Load(VM_CProgram program) { return !IsLoaded() && interpreter_->Load(std::move(program)); }

bool VM_CMachine::IsLoaded() const { return GetInterfaceCount() > 0; }

void VM_CMachine::SetSourceMap(VM_CSourceMap map) { interpreter_->SetSourceMap(std::move(map)); }

bool VM_CMachine::Run(int32_t entry, VM_Arguments arguments, VM_CValue* result) {
  std::optional<VM_CValue> returned = interpreter_->Run(entry, arguments);
  // The result is overwritten after a fault too, so that a caller who reuses a value does not read
  // the answer of an earlier run.
  if (result) *result = returned ? std::move(*returned) : VM_CValue();
  return returned.has_value();
}

bool VM_CMachine::CallFunction(std::string_view name, VM_Arguments arguments, VM_CValue* result) {
  // Exports are looked up in interface 0 alone. IsLoaded has to come first: it guarantees that
  // there is an interface 0, so the pointer needs no test.
  const VM_CFunction* function = IsLoaded() ? GetInterface(0)->FindFunction(name) : nullptr;
  if (function) return Run(function->entry, arguments, result);
  LogPrintf("script fault: '%s' is not exported\n", std::string(name).c_str());
  if (result) result->Clear();
  return false;
}

int VM_CMachine::GetInterfaceCount() const { return static_cast<int>(interpreter_->Program().interfaces.size()); }

const VM_CInterface* VM_CMachine::GetInterface(int index) const {
  const std::vector<VM_CInterface>& interfaces = interpreter_->Program().interfaces;
  return IsIndexOf(index, interfaces) ? &interfaces[index] : nullptr;
}

VM_CValue* VM_CMachine::GetGlobal(int index) {
  const std::span<VM_CValue> globals = interpreter_->Globals();
  return IsIndexOf(index, globals) ? &globals[index] : nullptr;
}

void VM_CMachine::BindNative(void* object, std::string_view name, VM_NativeCallback callback) {
  for (VM_CExtern& external : interpreter_->Program().externs) {
    // The loop goes on after a match, so that all externs of this name get the callback. Binding a
    // name again replaces what it had.
    if (external.name != name) continue;
    external.object = object;
    external.callback = callback;
  }
}

void* VM_CMachine::AllocateBinding(size_t size) {
  // Each block is allocated by itself, so its address holds when bindings_ grows; the externs keep
  // that raw address. No destructor runs for what is placed in it, hence NativeBinder's demand for
  // trivially destructible functions.
  return bindings_.emplace_back(std::make_unique<std::byte[]>(size)).get();
}

int VM_CMachine::FindExtern(std::string_view name) const { return interpreter_->Program().FindExtern(name); }

std::vector<std::string> VM_CMachine::GetUnboundExterns() const {
  std::vector<std::string> names;
  for (const VM_CExtern& external : interpreter_->Program().externs) {
    if (!external.callback) names.push_back(external.name);
  }
  return names;
}

const VM_CValue& VM_CMachine::GetArg(int index) const {
  // The result is a reference, so the empty value must outlive the call.
  static const VM_CValue missing;
  const VM_CInterpreter::NativeFrame* native = interpreter_->RunningNative();
  return native && IsIndexOf(index, native->arguments) ? native->arguments[index] : missing;
}

void VM_CMachine::RaiseFault(std::string_view description) {
  // This only leaves a note in the native's frame. The native itself runs on to its return, and
  // outside a native nothing happens.
  if (VM_CInterpreter::NativeFrame* native = interpreter_->RunningNative()) native->fault = description;
}

std::span<VM_CValue> VM_CMachine::GetElements(const VM_CValue& reference) {
  return interpreter_->GetElements(reference);
}

void VM_CMachine::DeleteObject(Handle handle) { interpreter_->Heap().Delete(handle); }

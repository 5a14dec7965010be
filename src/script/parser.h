#pragma once

#include <string>
#include <string_view>

#include "script/machine.h"

class ProgressCounter;

// The script system as the rest of the program sees it: a program that is ready to run, and the way to its natives.
class VM_CParser {
 public:
  // Loads the compiled file, without looking at the sources; compiles them when it is missing or damaged, or when
  // forced to. Ask IsLoaded afterwards: errors have gone to the log.
  VM_CParser(std::string_view sourcePath, std::string_view compiledPath, const ScriptLimits& limits = {},
             ProgressCounter* progress = nullptr, bool force = false);
  // Without a program, until one is loaded into its machine.
  explicit VM_CParser(const ScriptLimits& limits = {}) : machine_(limits) {}

  bool IsLoaded() const { return machine_.IsLoaded(); }
  // The lexical error that ended the compilation, if one did: to be shown in a box with this caption.
  const std::string& GetFatalError() const { return fatalError_; }
  static constexpr const char* kFatalErrorCaption = "VM Error...";

  VM_CMachine& GetMachine() { return machine_; }

  void BindNative(void* object, std::string_view name, VM_NativeCallback callback) {
    machine_.BindNative(object, name, callback);
  }
  bool CallFunction(std::string_view name, VM_Arguments arguments = {}, VM_CValue* result = nullptr) {
    return machine_.CallFunction(name, arguments, result);
  }

  void RequestRecompile() { recompileRequested_ = true; }
  bool IsRecompileRequested() const { return recompileRequested_; }

 private:
  void Compile(std::string_view sourcePath, std::string_view compiledPath, const ScriptLimits& limits,
               ProgressCounter* progress);

  VM_CMachine machine_;
  std::string fatalError_;
  bool recompileRequested_ = false;
};

#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "script/interface.h"
#include "script/script_limits.h"
#include "script/value.h"

class VM_CInterpreter;
class VM_CMachine;
struct VM_CSourceMap;
struct VM_CProgram;

// The one signature of a native. The result starts empty. NativeBinder writes these for typed functions.
using VM_NativeCallback = void (*)(void* object, VM_CMachine& machine, int argumentCount, VM_CValue* arguments,
                                   VM_CValue& result);

// Holds one compiled program with its globals, arrays and objects, and runs its functions.
class VM_CMachine {
 public:
  explicit VM_CMachine(const ScriptLimits& limits = {});
  ~VM_CMachine();

  // A machine takes one program in its life. A missing or damaged one gives false and changes nothing.
  [[nodiscard]] bool LoadCompiled(std::string_view path);
  [[nodiscard]] bool Load(VM_CProgram program);
  bool IsLoaded() const;
  // Lets the line that reports a fault name the source line.
  void SetSourceMap(VM_CSourceMap map);

  // Runs the function that begins at `entry`, also from inside a native. Missing arguments are empty and extra ones
  // are left out. After a fault: one log line, false, an empty result, and a machine that is ready for the next run.
  bool Run(int32_t entry, VM_Arguments arguments = {}, VM_CValue* result = nullptr);
  // The same for an exported function.
  bool CallFunction(std::string_view name, VM_Arguments arguments = {}, VM_CValue* result = nullptr);

  int GetInterfaceCount() const;
  // Null when there is no such interface. Good for as long as the machine lives.
  const VM_CInterface* GetInterface(int index) const;
  // Null when there is no such global.
  VM_CValue* GetGlobal(int index);

  // Once the program is loaded. A name that it does not declare is ignored.
  void BindNative(void* object, std::string_view name, VM_NativeCallback callback);
  // Memory that lasts as long as the machine, for a native's bound object.
  void* AllocateBinding(size_t size);
  // -1 when the program declares none of that name.
  int FindExtern(std::string_view name) const;
  std::vector<std::string> GetUnboundExterns() const;

  // For the native that is running: an argument (empty past the last), and a way to have its caller's run abandoned.
  const VM_CValue& GetArg(int index) const;
  void RaiseFault(std::string_view description);

  // The elements of an array, the members of an object or of a structure passed by reference. None for anything else.
  std::span<VM_CValue> GetElements(const VM_CValue& reference);
  // What the scripts' `delete` does, for whoever was handed an object to own. Ignores any other handle.
  void DeleteObject(Handle handle);

 private:
  std::unique_ptr<VM_CInterpreter> interpreter_;
  std::vector<std::unique_ptr<std::byte[]>> bindings_;
};

#pragma once

#include <vector>

#include "script/natives/standard_natives.h"
#include "tests/support/project_paths.h"
#include "tests/support/script_fixture.h"

// Small enough that any program soon ends.
constexpr ScriptLimits kFuzzLimits{.globalsCapacity = 256, .stackSize = 256, .heapCapacity = 1024, .stepsPerRun = 200};

// The language's tests, which between them use all of it.
inline std::vector<Bytes> SampleScripts() {
  const std::string folder = SourcePath("tests/script/language/");
  std::vector<Bytes> scripts;
  for (const std::string& name : platform::FindFiles(folder + "*.znd")) {
    scripts.push_back(platform::ReadFile(folder + name).value());
  }
  return scripts;
}

// Runs what the interfaces offer. False when the machine refuses the program.
inline bool LoadAndRun(VM_CProgram program) {
  VM_CParser parser(kFuzzLimits);
  VM_CMachine& machine = parser.GetMachine();
  if (!machine.Load(std::move(program))) return false;
  const VM_CStdNatives natives(parser);
  for (int index = 0; index < machine.GetInterfaceCount(); ++index) {
    for (const VM_CFunction& function : machine.GetInterface(index)->functions) machine.Run(function.entry);
  }
  return true;
}

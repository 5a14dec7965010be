#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/files.h"
#include "script/program.h"
#include "script/source_map.h"

class ProgressCounter;

struct CompileOptions {
  ScriptLimits limits;
  ProgressCounter* progress = nullptr;  // moved on by one for each included file
  bool withAssertions = false;
  // Is given a path as the scripts spell it.
  std::function<std::optional<Bytes>(std::string_view path)> readFile = platform::ReadFile;
};

struct Compilation {
  std::optional<VM_CProgram> program;  // nothing after an error
  VM_CSourceMap sourceMap;
  std::string fatalError;  // the lexical error that ended it, if one did
};

// Compiles a source file with all that it includes. The first error goes to the log and ends the compilation.
Compilation CompileScripts(std::string_view path, const CompileOptions& options = {});

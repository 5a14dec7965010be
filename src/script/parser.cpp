#include "script/parser.h"

#include "core/log.h"
#include "script/compiler/compile.h"

VM_CParser::VM_CParser(std::string_view sourcePath, std::string_view compiledPath, const ScriptLimits& limits,
                       ProgressCounter* progress, bool force)
    : machine_(limits) {
  if (force || !machine_.LoadCompiled(compiledPath)) Compile(sourcePath, compiledPath, limits, progress);
}

void VM_CParser::Compile(std::string_view sourcePath, std::string_view compiledPath, const ScriptLimits& limits,
                         ProgressCounter* progress) {
  Compilation compilation = CompileScripts(sourcePath, {.limits = limits, .progress = progress});
  fatalError_ = compilation.fatalError;
  if (!compilation.program) return;

  // The program runs from its file, as it will at every later start. A folder that cannot be written to is no reason
  // not to play, though.
  const bool saved = compilation.program->SaveCompiled(compiledPath);
  if (!saved) LogPrintf("cannot write %s\n", std::string(compiledPath).c_str());
  if (saved ? machine_.LoadCompiled(compiledPath) : machine_.Load(std::move(*compilation.program))) {
    machine_.SetSourceMap(std::move(compilation.sourceMap));
  }
}

/*
 * Compiles the input as the script "/input" and runs the result. Any other path that the script
 * asks for is not found, and the compiler gets the same limits as the machine that loads the
 * program.
 */
#include <cstdlib>

#include "fuzz/driver.h"
#include "fuzz/script_runner.h"

std::vector<Bytes> FuzzSeeds() { return SampleScripts(); }

void FuzzOne(ByteView input) {
  const auto readFile = [input](std::string_view path) {
    return path == "/input" ? std::optional(Bytes(input.begin(), input.end())) : std::nullopt;
  };
  Compilation compilation = CompileScripts("/input", {.limits = kFuzzLimits, .readFile = readFile});
  // Whatever compiles must load.
  if (compilation.program && !LoadAndRun(std::move(*compilation.program))) std::abort();
}

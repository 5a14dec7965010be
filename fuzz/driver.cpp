/*
 * Connects the functions that a fuzzer defines to libFuzzer's entry points. With BREVANOR_SEED_DIR
 * set, start-up also writes the seeds to that folder under the working directory, as seed0, seed1
 * and so on.
 */
#include "fuzz/driver.h"

#include <cstdlib>
#include <string>

#include "platform/files.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const char* directory = std::getenv("BREVANOR_SEED_DIR");
  if (!directory) return 0;
  const std::string prefix = platform::WorkingDirectory() + '/' + directory + "/seed";
  int count = 0;
  for (const Bytes& seed : FuzzSeeds()) {
    if (!platform::WriteFile(prefix + std::to_string(count++), seed)) std::abort();
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzOne({data, size});
  return 0;
}

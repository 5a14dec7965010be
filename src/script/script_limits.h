#pragma once

#include <cstdint>

// How large a program may be and how much it may use. The defaults are the game's.
struct ScriptLimits {
  int codeCapacity = 262144;  // instructions
  int globalsCapacity = 65536;
  int stackSize = 65536;
  int heapCapacity = 1 << 24;       // elements of all the arrays and objects alive at once
  int64_t stepsPerRun = INT64_MAX;  // calls and turns of loops
};

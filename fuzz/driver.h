#pragma once

#include <vector>

#include "core/bytes.h"

// Each fuzzer defines these two.

// Sound inputs to start from, made with the engine's own writers, and inputs that once found a fault.
std::vector<Bytes> FuzzSeeds();
void FuzzOne(ByteView input);

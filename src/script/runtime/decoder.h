#pragma once

#include <optional>

#include "script/runtime/operation.h"

struct VM_CProgram;

// Turns stack code into operations, and proves on the way that no operand leaves its array, that no instruction takes
// more from the stack than is there, and that no jump leaves its function. Nothing when it cannot.
std::optional<DecodedProgram> DecodeProgram(const VM_CProgram& program);

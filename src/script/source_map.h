#pragma once

#include <map>
#include <string>
#include <vector>

// Where the instructions came from. The compiled file has no room for this, so a machine knows it only in the run that
// compiled its program.
struct VM_CSourceMap {
  struct Position {
    int file = 0;  // in the string pool
    int line = 0;
  };

  std::vector<Position> positions;           // one for each instruction
  std::map<int, std::string> functionNames;  // by entry
};

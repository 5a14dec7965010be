#pragma once

#include "core/handle.h"

class RaceNetState;

// A world that shows the race, as the host's world and the client actor know it. They hold it weakly, so it may
// be deleted at any time.
class RaceClient : public HandleTarget {
 public:
  // Takes the states that arrive.
  virtual RaceNetState& NetState() = 0;
};

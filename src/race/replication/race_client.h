#pragma once

class RaceNetState;

// A world that shows the race, as the host's world and the client actor know it.
class RaceClient {
 public:
  virtual ~RaceClient() = default;

  // Takes the states that arrive.
  virtual RaceNetState& NetState() = 0;
};

#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A port that the games of a test need, as "UDP 3033" or "TCP 3032".
struct NeededPort {
  bool isStream = false;
  uint16_t number = 0;
  std::string Name() const { return (isStream ? "TCP " : "UDP ") + std::to_string(number); }
};

// Of the ports, the first that a program outside the test holds in the network of the process `seer`: a socket bound
// to it (a stream only once it listens) that none of the test's own processes has open.
std::optional<NeededPort> PortHeldByAnother(const std::vector<NeededPort>& ports, pid_t seer,
                                            const std::vector<pid_t>& ours);

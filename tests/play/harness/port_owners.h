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

// A process that has entered a user namespace may hide its files from its parent's user.
bool CanSeeFilesOf(pid_t process);

struct ForeignSocket {
  NeededPort port;
  std::string inode;
};

// Of the ports, the first that a program outside the test may hold in the network of the process `seer`: a socket
// bound to it (a stream only once it listens) that none of the test's own processes has open. A socket that a game has
// just closed can linger for a moment without an owner, so one is foreign only if it stays so.
std::optional<ForeignSocket> PortHeldByAnother(const std::vector<NeededPort>& ports, pid_t seer,
                                               const std::vector<pid_t>& ours);

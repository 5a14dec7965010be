/*
 * Finds a socket that holds a needed port but belongs to none of our processes. The tables under
 * /proc list the sockets on a port, the links in a process's fd folder list those it has open, and
 * the inode ties the two together.
 */
#include "tests/play/harness/port_owners.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace {

std::string FilesOf(pid_t process) { return "/proc/" + std::to_string(process) + "/fd"; }

// In /proc/net/tcp, the state of a socket that listens.
constexpr char kListening[] = "0A";

// The inodes of the sockets bound to the port, from a table such as /proc/PID/net/udp.
std::set<std::string> SocketsOn(const std::string& table, const NeededPort& port) {
  std::set<std::string> inodes;
  std::ifstream lines(table);
  std::string line;
  // The first line holds the column headings.
  std::getline(lines, line);
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    std::string slot, local, remote, state, queues, timer, retransmits, user, timeout, inode;
    if (!(words >> slot >> local >> remote >> state >> queues >> timer >> retransmits >> user >> timeout >> inode)) {
      continue;
    }
    // The port follows the last colon in hexadecimal: "0100007F:1F90" is port 8080.
    const std::string hexPort = local.substr(local.rfind(':') + 1);
    // Inode 0 marks a socket that no process holds any more, so it has no owner to find.
    if (std::stoul(hexPort, nullptr, 16) != port.number || inode == "0") continue;
    // For TCP only a listener counts, not a connection that uses the port. UDP has no such state,
    // so any socket on the port counts.
    if (!port.isStream || state == kListening) inodes.insert(inode);
  }
  return inodes;
}

std::set<std::string> SocketsOpenIn(pid_t process) {
  std::set<std::string> inodes;
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(FilesOf(process), ignored)) {
    const std::string target = std::filesystem::read_symlink(entry.path(), ignored).string();
    // Cuts the number out of the brackets: "socket:[12345]" has 14 characters, so 5 are taken from
    // position 8.
    if (target.starts_with("socket:[")) inodes.insert(target.substr(8, target.size() - 9));
  }
  return inodes;
}

}  // namespace

bool CanSeeFilesOf(pid_t process) {
  std::error_code error;
  std::filesystem::directory_iterator(FilesOf(process), error);
  return !error;
}

// The tables are those of the seer's network namespace. An empty result means either that no
// foreign socket was found or that the files of one of ours could not be read.
std::optional<ForeignSocket> PortHeldByAnother(const std::vector<NeededPort>& ports, pid_t seer,
                                               const std::vector<pid_t>& ours) {
  const std::string net = "/proc/" + std::to_string(seer) + "/net/";
  const auto holders = [&](const NeededPort& port) {
    std::set<std::string> inodes;
    // IPv4 and IPv6 have separate tables, and either may hold the port.
    for (const char* version : {"", "6"})
      inodes.merge(SocketsOn(net + (port.isStream ? "tcp" : "udp") + version, port));
    return inodes;
  };
  // Filled at the first port found in use, and then kept for the later ones.
  std::optional<std::set<std::string>> ownSockets;
  for (const NeededPort& port : ports) {
    const std::set<std::string> before = holders(port);
    if (before.empty()) continue;
    if (!ownSockets) {
      // Without it, every socket would look foreign.
      if (!std::ranges::all_of(ours, CanSeeFilesOf)) return std::nullopt;
      ownSockets.emplace();
      for (const pid_t process : ours) ownSockets->merge(SocketsOpenIn(process));
    }
    // A game may close a socket of its own between the two looks: one that is still there was not its.
    const std::set<std::string> after = holders(port);
    // If the first look gave 5 and 7, we own 5, and the second look gives 7, then 7 is foreign.
    const auto isForeign = [&](const std::string& inode) {
      return !ownSockets->contains(inode) && after.contains(inode);
    };
    if (const auto foreign = std::ranges::find_if(before, isForeign); foreign != before.end()) {
      return ForeignSocket{port, *foreign};
    }
  }
  return std::nullopt;
}

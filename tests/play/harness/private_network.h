#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tests/play/harness/child_process.h"

// A network namespace with its loopback device up, in which the game's fixed ports are free and from which nothing
// gets out. It takes no privileges, and goes with the last process in it.
class PrivateNetwork {
 public:
  // Some containers and distributions forbid them.
  static bool IsAvailable();

  // Only namespaces with a common parent can be wired together.
  explicit PrivateNetwork(const PrivateNetwork* parent = nullptr);
  ~PrivateNetwork();

  // For Game::Start.
  std::vector<std::string> Launcher() const;
  // Runs a shell command inside, and throws with its output if it fails.
  std::string Run(const std::string& command) const;
  // What `ip` takes after "netns".
  const std::string& Id() const { return id_; }

 private:
  std::string Output(const std::string& file) const;

  std::string folder_;
  std::optional<ChildProcess> holder_;
  std::string id_;
};

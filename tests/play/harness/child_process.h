#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// Long enough for a sanitized game on a busy machine. Only a failing test waits it out.
constexpr std::chrono::seconds kPatience(90);

// Asks until the answer is yes, or the time is up.
bool Eventually(const std::function<bool()>& condition, std::chrono::seconds patience = kPatience);

// A program that runs beside the test, and ends with it at the latest.
class ChildProcess {
 public:
  // The command is given to env, so it may begin with NAME=value. Both of its outputs go to the file.
  ChildProcess(const std::vector<std::string>& command, const std::string& directory, const std::string& outputFile);
  ~ChildProcess() { Kill(); }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // Nothing while it runs. Death by a signal gives the signal's number, negated.
  std::optional<int> ExitCode();
  void Kill();
  pid_t Id() const { return id_; }

 private:
  void Reap(int options);

  pid_t id_;
  std::optional<int> exitCode_;
};

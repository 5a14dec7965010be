/*
 * Runs a program through env in a forked child, and collects its exit status once. Both ExitCode
 * and Kill go through Reap, the first without blocking, the second until the child has ended.
 */
#include "tests/play/harness/child_process.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <stdexcept>
#include <thread>

bool Eventually(const std::function<bool()>& condition, std::chrono::seconds patience) {
  const auto deadline = std::chrono::steady_clock::now() + patience;
  while (!condition()) {
    // Checked after the condition, which is therefore asked at least once.
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
  return true;
}

ChildProcess::ChildProcess(const std::vector<std::string>& command, const std::string& directory,
                           const std::string& outputFile) {
  std::vector<const char*> arguments = {"env"};
  for (const std::string& word : command) arguments.push_back(word.c_str());
  arguments.push_back(nullptr);

  const int output = open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  id_ = output < 0 ? -1 : fork();
  if (id_ < 0) throw std::runtime_error("cannot start " + command.back());
  if (id_ == 0) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The copies stay open across exec, while the original descriptor closes itself.
    dup2(output, STDOUT_FILENO);
    dup2(output, STDERR_FILENO);
    if (chdir(directory.c_str()) == 0) execvp("env", const_cast<char* const*>(arguments.data()));
    // Leaves without running the exit handlers inherited from the test.
    _exit(127);
  }
  close(output);
}

std::optional<int> ChildProcess::ExitCode() {
  Reap(WNOHANG);
  return exitCode_;
}

void ChildProcess::Kill() {
  // Once the child is reaped, its number may belong to another process, so no signal is sent.
  if (!exitCode_) kill(id_, SIGKILL);
  Reap(0);
}

void ChildProcess::Reap(int options) {
  int status = 0;
  if (exitCode_ || waitpid(id_, &status, options) != id_) return;
  exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

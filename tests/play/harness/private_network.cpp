/*
 * Holds a network namespace open through a sleeping process and enters it by that process's id.
 * The constructor must learn the id before it can call Run, since Launcher builds each nsenter
 * command from it. Processes write to files in a temporary folder, which the destructor removes.
 */
#include "tests/play/harness/private_network.h"

#include <filesystem>
#include <stdexcept>

#include "core/bytes.h"
#include "platform/files.h"

bool PrivateNetwork::IsAvailable() {
  ChildProcess probe({"unshare", "--map-root-user", "--net", "true"}, "/", "/dev/null");
  return Eventually([&] { return probe.ExitCode().has_value(); }) && probe.ExitCode() == 0;
}

PrivateNetwork::PrivateNetwork(const PrivateNetwork* parent)
    : folder_(std::filesystem::temp_directory_path() / "brevanor-network-XXXXXX") {
  if (!mkdtemp(folder_.data())) throw std::runtime_error("cannot create " + folder_);
  std::vector<std::string> command = parent ? parent->Launcher() : std::vector<std::string>();
  command.insert(command.end(), {"unshare", "--net"});
  // With a parent, the launcher has already entered its user namespace, so both networks belong to
  // the same one.
  if (!parent) command.emplace_back("--map-root-user");
  // The exec keeps the shell's process id, so the number printed remains that of the sleeper.
  command.insert(command.end(), {"sh", "-c", "echo $$; exec sleep infinity"});
  holder_.emplace(command, folder_, folder_ + "/holder.txt");
  // Only the newline shows that the whole id has been written.
  if (!Eventually([&] { return Output("holder.txt").ends_with('\n'); })) throw std::runtime_error("no namespace");
  id_ = std::to_string(std::stoi(Output("holder.txt")));
  Run("ip link set lo up");
}

PrivateNetwork::~PrivateNetwork() {
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

std::vector<std::string> PrivateNetwork::Launcher() const {
  return {"nsenter", "--target", id_, "--user", "--net", "--preserve-credentials"};
}

std::string PrivateNetwork::Run(const std::string& command) const {
  std::vector<std::string> words = Launcher();
  words.insert(words.end(), {"bash", "-ec", "PATH=$PATH:/usr/sbin:/sbin; " + command});
  ChildProcess shell(words, folder_, folder_ + "/shell.txt");
  Eventually([&] { return shell.ExitCode().has_value(); });
  // An exit code still absent after the wait also differs from 0, so a command that hangs throws
  // too.
  if (shell.ExitCode() != 0) throw std::runtime_error(command + " failed: " + Output("shell.txt"));
  return Output("shell.txt");
}

std::string PrivateNetwork::Output(const std::string& file) const {
  return std::string(AsText(platform::ReadFile(folder_ + '/' + file).value_or(Bytes())));
}

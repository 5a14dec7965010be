#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Files by their game names: game text, matched without regard to case, with either slash.
namespace platform {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// The system's own path for a name, to hand to a library. Each step takes the spelling of the entry that exists,
// and keeps its own where there is none yet.
std::string ResolvePath(std::string_view name);

FilePtr OpenFile(std::string_view name, const char* stdioMode);
std::optional<std::vector<uint8_t>> ReadFile(std::string_view name);
bool FileExists(std::string_view name);
bool RemoveFile(std::string_view name);

// The entries that match a pattern with * and ? in its last step, without their directory, in alphabetical order.
std::vector<std::string> FindFiles(std::string_view pattern);

std::string WorkingDirectory();
bool SetWorkingDirectory(std::string_view name);
bool CreateDirectory(std::string_view name);

// Replaces a file in one step: the bytes go to a file beside it, which takes its name once they are safely on disk.
// Whatever goes wrong, and wherever the process dies, the name holds either the old contents or the new.
class FileReplacement {
 public:
  explicit FileReplacement(std::string_view name);
  ~FileReplacement();
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  bool IsOpen() const { return file_ != nullptr; }
  [[nodiscard]] bool Commit(std::span<const uint8_t> contents);

 private:
  std::string path_;
  std::string partialPath_;
  FilePtr file_;
};

[[nodiscard]] bool WriteFile(std::string_view name, std::span<const uint8_t> contents);

}  // namespace platform

/*
 * Finds and changes files by game names on a case-sensitive system. Names coming in go through
 * ResolvePath, which asks ResolveStep for the entry behind each step; names going out of FindFiles
 * and WorkingDirectory go through ToGameName. FileReplacement writes beside its target and renames
 * on Commit, and WriteFile does both in one call.
 */
#include "platform/files.h"

#include <fcntl.h>
#include <fnmatch.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "platform/text.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

bool Exists(const fs::path& path) {
  std::error_code ignored;
  return fs::exists(path, ignored);
}

// A bare file name has an empty parent path, which the system calls would refuse.
fs::path OrWorkingDirectory(const fs::path& directory) { return directory.empty() ? "." : directory; }

std::vector<std::string> Entries(const fs::path& directory) {
  std::vector<std::string> names;
  std::error_code error;
  for (fs::directory_iterator entry(OrWorkingDirectory(directory), error), end; !error && entry != end;
       entry.increment(error)) {
    // After a failure the loop ends, and the names gathered so far are returned.
    names.push_back(entry->path().filename());
  }
  std::ranges::sort(names, {}, ToLower);
  return names;
}

// A system name that game text cannot spell travels as its own bytes.
std::string ToGameName(const std::string& systemName) { return ToGameText(systemName).value_or(systemName); }

// Tries the UTF-8 spelling, then the raw bytes that ToGameName may have let through, and only then
// scans the directory. Asked for "Save.DAT" where only "save.dat" exists, the scan finds
// "save.dat".
std::string ResolveStep(const fs::path& directory, const std::string& step) {
  std::string converted = ToUtf8(step);
  if (Exists(directory / converted)) return converted;
  if (Exists(directory / step)) return step;
  for (std::string& entry : Entries(directory)) {
    if (EqualsIgnoreCase(entry, converted)) return std::move(entry);
  }
  return converted;
}

fs::path WithForwardSlashes(std::string_view name) {
  std::string path(name);
  // A backslash is an ordinary character to fs::path here, so it must change before the name is
  // split.
  std::ranges::replace(path, '\\', '/');
  return path;
}

// Without this, a power cut just after a rename could bring the old name back.
void FlushDirectory(const fs::path& directory) {
  const int descriptor = open(OrWorkingDirectory(directory).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) return;
  fsync(descriptor);
  close(descriptor);
}

}  // namespace

std::string ResolvePath(std::string_view name) {
  fs::path resolved;
  // Each step is looked up in the directory really found so far, so "Data\Maps" can become
  // "data/MAPS".
  for (const fs::path& step : WithForwardSlashes(name)) resolved /= ResolveStep(resolved, step);
  return resolved;
}

FilePtr OpenFile(std::string_view name, const char* stdioMode) {
  const std::string path = ResolvePath(name);
  std::error_code ignored;
  // fopen can open a directory for reading, and the failure would show only at the first read.
  if (fs::is_directory(path, ignored)) return nullptr;
  return FilePtr(std::fopen(path.c_str(), stdioMode));
}

std::optional<std::vector<uint8_t>> ReadFile(std::string_view name) {
  const std::string path = ResolvePath(name);
  std::error_code error;
  const uintmax_t size = fs::file_size(path, error);
  if (error) return std::nullopt;
  const FilePtr file(std::fopen(path.c_str(), "rb"));
  if (!file) return std::nullopt;
  std::vector<uint8_t> contents(size);
  // A file that shrank since it was measured is a failure; an empty file gives an empty vector,
  // not nullopt.
  if (size > 0 && std::fread(contents.data(), 1, size, file.get()) != size) return std::nullopt;
  return contents;
}

bool FileExists(std::string_view name) {
  std::error_code ignored;
  return fs::is_regular_file(ResolvePath(name), ignored);
}

bool RemoveFile(std::string_view name) { return unlink(ResolvePath(name).c_str()) == 0; }

std::vector<std::string> FindFiles(std::string_view pattern) {
  const fs::path path = WithForwardSlashes(pattern);
  std::string wildcard;
  // fnmatch would read [ as the start of a set, so "map[1]*" becomes "map[[]1]*".
  for (const char c : ToLower(path.filename().string())) wildcard += c == '[' ? "[[]" : std::string(1, c);
  // Means every entry, as in DOS; fnmatch would insist on a dot.
  if (wildcard == "*.*") wildcard = "*";

  std::vector<std::string> names;
  for (const std::string& entry : Entries(ResolvePath(path.parent_path().string()))) {
    std::string name = ToGameName(entry);
    if (fnmatch(wildcard.c_str(), ToLower(name).c_str(), 0) == 0) names.push_back(std::move(name));
  }
  return names;
}

std::string WorkingDirectory() {
  std::error_code ignored;
  return ToGameName(fs::current_path(ignored));
}

bool SetWorkingDirectory(std::string_view name) { return chdir(ResolvePath(name).c_str()) == 0; }

bool CreateDirectory(std::string_view name) {
  std::error_code ignored;
  // False also when the directory already exists.
  return fs::create_directory(ResolvePath(name), ignored);
}

// The partial file is in the target's directory because rename cannot cross file systems. The
// members are initialised in declaration order, and each needs the one before it.
FileReplacement::FileReplacement(std::string_view name)
    : path_(ResolvePath(name)), partialPath_(path_ + ".partial"), file_(std::fopen(partialPath_.c_str(), "wb")) {}

FileReplacement::~FileReplacement() {
  // A file still open means that Commit has not succeeded, so the partial file is left over.
  if (file_) unlink(partialPath_.c_str());
}

bool FileReplacement::Commit(std::span<const uint8_t> contents) {
  if (!file_) return false;
  const bool written =
      contents.empty() || std::fwrite(contents.data(), 1, contents.size(), file_.get()) == contents.size();
  // fflush empties stdio's buffer into the kernel and fsync sends that to disk. Both must precede
  // the rename, or the name could lead to unwritten bytes after a power cut.
  if (!written || std::fflush(file_.get()) != 0 || fsync(fileno(file_.get())) != 0) return false;
  if (std::rename(partialPath_.c_str(), path_.c_str()) != 0) return false;
  file_.reset();
  FlushDirectory(fs::path(path_).parent_path());
  return true;
}

bool WriteFile(std::string_view name, std::span<const uint8_t> contents) {
  return FileReplacement(name).Commit(contents);
}

}  // namespace platform

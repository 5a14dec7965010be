#include "core/paths.h"

#include <algorithm>

#include "platform/files.h"

namespace {

constexpr std::string_view kSlashes = "/\\";
constexpr size_t kNowhere = std::string_view::npos;

std::string baseDirectory = platform::WorkingDirectory();

bool HasDrive(std::string_view path) { return path.size() > 2 && path[1] == ':'; }

}  // namespace

const std::string& GetBaseDirectory() { return baseDirectory; }

void SetBaseDirectory(std::string_view path) { baseDirectory = path; }

std::string ComposePath(std::string_view path, PathOrigin origin) {
  return (origin == PathOrigin::BaseDirectory ? baseDirectory + '/' : "").append(path);
}

bool ChangeToBaseDirectory() { return ChangeDirectory("", PathOrigin::BaseDirectory); }

bool ChangeDirectory(std::string_view path, PathOrigin origin) {
  return platform::SetWorkingDirectory(ComposePath(path, origin));
}

bool MakeDirectory(std::string_view path, PathOrigin origin) {
  return platform::CreateDirectory(ComposePath(path, origin));
}

std::string_view GetDirectoryPart(std::string_view path) {
  const size_t slash = path.find_last_of(kSlashes);
  return path.substr(0, slash == kNowhere ? 0 : slash + 1);
}

std::string_view SkipPathRoot(std::string_view path) {
  if (HasDrive(path)) return path.substr(3);
  if (!path.starts_with("//") && !path.starts_with("\\\\")) return path;
  const char slash = path.front();
  for (size_t i = 2; i < path.size(); ++i) {
    if (path[i] == slash && !path.substr(i + 1).starts_with(slash)) return path.substr(i + 1);
  }
  return path;
}

std::string ReplaceExtension(std::string_view path, std::string_view extension) {
  size_t end = path.rfind('.');
  if (end == kNowhere || end < GetDirectoryPart(path).size()) end = path.find('\n');
  return std::string(path.substr(0, end)).append(".").append(extension.substr(0, 3));
}

bool IsContainedPath(std::string_view path) {
  if (path.empty() || kSlashes.find(path.front()) != kNowhere || HasDrive(path)) return false;
  if (path.find('\0') != kNowhere) return false;
  for (size_t start = 0; start < path.size();) {
    const size_t end = std::min(path.find_first_of(kSlashes, start), path.size());
    if (path.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return true;
}

FileList::FileList(std::string_view pattern) : names_(platform::FindFiles(pattern)) {}

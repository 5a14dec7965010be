#pragma once

#include <string>
#include <string_view>
#include <vector>

// The installation folder: the working directory with which the program started.
const std::string& GetBaseDirectory();
void SetBaseDirectory(std::string_view path);

enum class PathOrigin { AsGiven, BaseDirectory };

std::string ComposePath(std::string_view path, PathOrigin origin);
bool ChangeToBaseDirectory();
bool ChangeDirectory(std::string_view path, PathOrigin origin);
bool MakeDirectory(std::string_view path, PathOrigin origin);

// Up to and including the last slash.
std::string_view GetDirectoryPart(std::string_view path);
// Without a leading drive or host.
std::string_view SkipPathRoot(std::string_view path);
// Takes at most three characters of the extension.
std::string ReplaceExtension(std::string_view path, std::string_view extension);
// Whether a path from outside is relative and has no step upward, so that it cannot leave the folder it starts in.
bool IsContainedPath(std::string_view path);

// The names, without their directory, of the files that match a pattern.
class FileList {
 public:
  explicit FileList(std::string_view pattern);

  int Count() const { return static_cast<int>(names_.size()); }
  const std::string& GetPtrArrayItem(int index) const { return names_.at(index); }
  auto begin() const { return names_.begin(); }
  auto end() const { return names_.end(); }

 private:
  std::vector<std::string> names_;
};

/*
 * Makes a uniquely named temporary folder and moves the whole process into it, then on destruction
 * moves back before deleting the folder and its contents.
 */
#include "tests/support/scratch_directory.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "core/paths.h"
#include "platform/files.h"

namespace fs = std::filesystem;

ScratchDirectory::ScratchDirectory()
    : path_(fs::temp_directory_path() / "brevanor-XXXXXX"), previous_(platform::WorkingDirectory()) {
  // mkdtemp replaces the six X characters within path_ itself, which then holds the real name.
  if (!mkdtemp(path_.data())) throw std::runtime_error("cannot create " + path_);
  fs::current_path(path_);
  SetBaseDirectory(path_);
}

ScratchDirectory::~ScratchDirectory() {
  platform::SetWorkingDirectory(previous_);
  SetBaseDirectory(previous_);
  // With an error code the removal reports failure without throwing, as a destructor must.
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

void ScratchDirectory::Write(const std::string& name, ByteView contents) const {
  const fs::path path = fs::path(path_) / name;
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << AsText(contents);
}

Bytes ScratchDirectory::Read(const std::string& name) const {
  return platform::ReadFile(path_ + '/' + name).value_or(Bytes());
}

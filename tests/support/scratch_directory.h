#pragma once

#include <string>
#include <string_view>

#include "core/bytes.h"

// An empty folder that is the working and the base directory for as long as it lives.
class ScratchDirectory {
 public:
  ScratchDirectory();
  ~ScratchDirectory();
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

  const std::string& Path() const { return path_; }

  // Makes the folders on the way.
  void Write(const std::string& name, ByteView contents) const;
  void Write(const std::string& name, std::string_view text) const { Write(name, AsBytes(text)); }
  // Empty when there is no such file.
  Bytes Read(const std::string& name) const;
  std::string ReadText(const std::string& name) const { return std::string(AsText(Read(name))); }

 private:
  std::string path_;
  std::string previous_;
};

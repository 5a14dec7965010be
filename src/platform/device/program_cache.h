#pragma once

#include <list>
#include <map>
#include <string>

#include "platform/device/program.h"
#include "platform/device/shader_source.h"

namespace platform {

enum class ShaderKind { Vertex, Pixel };

// One program for each state that has been drawn with, and the shader files that go into them.
class ProgramCache {
 public:
  // Puts the key's program in use; builds it the first time.
  Program& Use(const ProgramKey& key);

  // 0, with the compiler's objection in `error`, when the text is not sound.
  ShaderHandle CreateShader(ShaderKind kind, std::string text, std::string& error);
  void DeleteShader(ShaderHandle shader);

  int BuildCount() const { return buildCount_; }

 private:
  struct Entry {
    Entry(const ProgramKey& ownKey, std::string_view vertexFile, std::string_view pixelFile);

    ProgramKey key;
    Program program;
  };

  Entry& FindOrBuild(const ProgramKey& key);
  std::string_view FileOf(ShaderHandle shader) const;

  std::list<Entry> programs_;  // a few dozen at most
  Entry* inUse_ = nullptr;
  std::map<ShaderHandle, std::string> files_;
  ShaderHandle lastHandle_ = 0;
  int buildCount_ = 0;
};

}  // namespace platform

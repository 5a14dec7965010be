#pragma once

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
  std::string_view FileOf(ShaderHandle shader) const;

  std::map<ProgramKey, Program> programs_;
  std::pair<const ProgramKey, Program>* inUse_ = nullptr;
  std::map<ShaderHandle, std::string> files_;
  ShaderHandle lastHandle_ = 0;
  int buildCount_ = 0;
};

}  // namespace platform

#pragma once

#include <string>
#include <string_view>

#include "platform/device/draw_state.h"
#include "platform/device/gl_name.h"

namespace platform {

Float4 ToFloat4(uint32_t argb);

// Linked shaders, with the values that their uniforms were last given.
class Program {
 public:
  // Leaves it in use. The geometry shader may be empty.
  Program(std::string_view vertexSource, std::string_view geometrySource, std::string_view pixelSource);

  // The compiler's first objection; empty when the program is sound.
  const std::string& Error() const { return error_; }

  void Use() const;
  // While in use: sends the values that it reads and that have changed.
  void Update(const DrawState& state, const Float4x4& toClip);

 private:
  template <typename Value>
  class Uniform {
   public:
    void Find(const GlName& program, const char* name);
    void Set(const Value& value);

   private:
    int location_ = -1;
    Value value_{};
  };

  void Attach(uint32_t type, std::string_view source);
  void FindUniforms();

  GlName name_{GlKind::Program};
  std::string error_;
  Uniform<Float4x4> toClip_;
  Uniform<Float4x4> worldView_;
  Uniform<Float4x4> normalTransform_;
  Uniform<Float4x4> reflectionTransform_;
  Uniform<decltype(DrawState::lights)> lights_;
  Uniform<decltype(DrawState::constants)> constants_;
  Uniform<Float4> fogShape_;
  Uniform<Float4> fogColor_;
  Uniform<Float4> factor_;
  Uniform<Float4> alphaReference_;
};

}  // namespace platform

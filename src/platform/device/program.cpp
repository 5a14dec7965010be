/*
 * Compiles and links GLSL into a program and feeds it the draw state as uniforms. The constructor
 * attaches the shaders, links, puts the program in use and only then looks up the uniforms. Update
 * turns the state into the values the shaders expect, and each Uniform sends its value only when
 * it differs from the one sent before. Since OpenGL keeps uniforms per program, those remembered
 * values stay right while other programs are in use.
 */
#include "platform/device/program.h"

#include <epoxy/gl.h>

#include <cstring>
#include <numbers>
#include <type_traits>

namespace platform {
namespace {

// The slope and offset that make a distance into the visibility, or for exponential fog into its binary logarithm.
Float4 FogShape(const FogState& fog) {
  // The shader raises 2 to this power, so the density is scaled by log2(e): density 0.01 at
  // distance 100 gives -1.44, and 2 to that is 0.37, the same as e to the -1.
  if (fog.formula == FogFormula::Exponential) return {-fog.density * std::numbers::log2e_v<float>};
  constexpr float kThinnest = 1e-4f;
  // Equal ends would divide by zero, so they become a very short ramp. For start 10 and end 50 the
  // result is -0.025 and 1.25, which makes 0.5 at distance 30.
  const float length = fog.end == fog.start ? kThinnest : fog.end - fog.start;
  return {-1 / length, fog.end / length};
}

template <typename GetLog>
std::string FirstLogLine(GLuint object, GetLog getLog) {
  char log[512] = "";
  getLog(object, sizeof log, nullptr, log);
  // An empty log still has to give some text, because an empty error_ counts as success.
  return *log ? std::string(log, std::strcspn(log, "\n")) : "refused by the driver";
}

}  // namespace

Float4 ToFloat4(uint32_t argb) {
  const auto channel = [argb](int shift) { return static_cast<float>(argb >> shift & 0xFF) / 255; };
  return {channel(16), channel(8), channel(0), channel(24)};
}

template <typename Value>
void Program::Uniform<Value>::Find(const GlName& program, const char* name) {
  location_ = glGetUniformLocation(program.Get(), name);
}

template <typename Value>
void Program::Uniform<Value>::Set(const Value& value) {
  // The location is -1 when the linked program doesn't read the uniform, as the compiler drops
  // unused ones. The calls below act on the program in use, so this one must be.
  if (location_ < 0 || value == value_) return;
  value_ = value;
  const auto* floats = reinterpret_cast<const float*>(&value);
  if constexpr (std::is_same_v<Value, Float4x4>) {
    glUniformMatrix4fv(location_, 1, GL_FALSE, floats);
  } else if constexpr (std::is_same_v<Value, Float4>) {
    glUniform4fv(location_, 1, floats);
  } else {
    // Arrays go out in one call, counted in vec4s, which relies on their elements being tightly
    // packed floats.
    glUniform4fv(location_, sizeof value / sizeof(Float4), floats);
  }
}

Program::Program(std::string_view vertexSource, std::string_view geometrySource, std::string_view pixelSource) {
  Attach(GL_VERTEX_SHADER, vertexSource);
  if (!geometrySource.empty()) Attach(GL_GEOMETRY_SHADER, geometrySource);
  Attach(GL_FRAGMENT_SHADER, pixelSource);
  glLinkProgram(name_.Get());
  GLint linked = GL_FALSE;
  glGetProgramiv(name_.Get(), GL_LINK_STATUS, &linked);
  // A shader that failed to compile makes the link fail as well, so its earlier message is kept as
  // the more useful one.
  if (!linked && error_.empty()) error_ = FirstLogLine(name_.Get(), glGetProgramInfoLog);
  Use();
  if (linked) FindUniforms();
}

void Program::Attach(uint32_t type, std::string_view source) {
  const GLuint shader = glCreateShader(type);
  const char* text = source.data();
  const auto length = static_cast<GLint>(source.size());
  // A string_view need not end in a zero, so the length goes along.
  glShaderSource(shader, 1, &text, &length);
  glCompileShader(shader);
  GLint compiled = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
  if (!compiled && error_.empty()) error_ = FirstLogLine(shader, glGetShaderInfoLog);
  glAttachShader(name_.Get(), shader);
  // It lives on for as long as the program holds it.
  glDeleteShader(shader);
}

void Program::FindUniforms() {
  toClip_.Find(name_, "toClip");
  worldView_.Find(name_, "worldView");
  normalTransform_.Find(name_, "normalTransform");
  reflectionTransform_.Find(name_, "reflectionTransform");
  lights_.Find(name_, "lights");
  constants_.Find(name_, "c");
  fogShape_.Find(name_, "fogShape");
  fogColor_.Find(name_, "fogColor");
  factor_.Find(name_, "factor");
  alphaReference_.Find(name_, "alphaReference");
  // Sampler uniforms start at unit 0, which already suits texture0. A location of -1 is ignored.
  glUniform1i(glGetUniformLocation(name_.Get(), "texture1"), 1);
}

void Program::Use() const { glUseProgram(error_.empty() ? name_.Get() : 0); }

void Program::Update(const DrawState& state, const Float4x4& toClip) {
  toClip_.Set(toClip);
  worldView_.Set(state.worldView);
  normalTransform_.Set(state.normalTransform);
  reflectionTransform_.Set(state.reflectionTransform);
  lights_.Set(state.lights);
  constants_.Set(state.constants);
  fogShape_.Set(FogShape(state.fog));
  fogColor_.Set(ToFloat4(state.fog.color));
  factor_.Set(ToFloat4(state.textureFactor));
  // Half a step more, so that an alpha that rounds to the reference fails.
  alphaReference_.Set({(static_cast<float>(state.alphaReference) + 0.5f) / 255});
}

}  // namespace platform

#pragma once

#include <string>
#include <string_view>

#include "platform/device/draw_state.h"
#include "platform/device/geometry_buffer.h"

// Turns a draw's state into GLSL that does that and nothing else: a software driver pays for every branch.
//
// A vertex shader file has a main() that reads `position`, `normal`, `diffuse`, `texCoord0`, `texCoord1` and the
// constants `c[n]`, and writes gl_Position (y up, depth 0 to w), `color` and the vec3s `coord0` and `coord1`.
// A pixel shader file has a main() that reads `color`, `factor`, Sample0() and Sample1(), and writes `current`.
// The alpha test and the fog follow it.
namespace platform {

enum class TextureKind : uint8_t { None, Flat, Cube };

struct StageKey {
  Combiner color;
  Combiner alpha;
  TextureKind texture = TextureKind::None;
  CoordinateSource coordinates = CoordinateSource::Vertex;
  bool cylindrical = false;

  bool operator==(const StageKey&) const = default;
};

// The part of the state that the code depends on.
struct ProgramKey {
  std::array<StageKey, kStageCount> stages;
  std::array<LightKind, kLightCount> lights = {};
  bool preTransformed = false;
  bool hasDiffuse = false;
  bool hasSecondCoordinates = false;
  bool normalizeNormals = false;
  bool alphaTest = false;
  FogFormula fogFormula = FogFormula::Off;
  FogMeasure fogMeasure = FogMeasure::PixelDepth;
  ShaderHandle vertexShader = 0;
  ShaderHandle pixelShader = 0;

  bool operator==(const ProgramKey&) const = default;
};

ProgramKey MakeProgramKey(const DrawState& state, const VertexLayout& layout);

// `file` is the text of the key's shader file, if it has one.
std::string VertexSource(const ProgramKey& key, std::string_view file);
std::string PixelSource(const ProgramKey& key, std::string_view file);
// Empty when the key needs no step between those two.
std::string GeometrySource(const ProgramKey& key);

}  // namespace platform

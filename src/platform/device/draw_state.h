#pragma once

#include <array>
#include <cstdint>

// Everything that decides how a draw looks. The space is left-handed, with row vectors and depth from 0 to 1; pixel
// centres are whole numbers, counted from the top left; row 0 of a texture lies at v = 0.
namespace platform {

class Texture;

using Float4 = std::array<float, 4>;
using Float4x4 = std::array<float, 16>;

constexpr int kStageCount = 2;
constexpr int kLightCount = 4;
constexpr int kShaderConstantCount = 96;

enum class BlendFactor : uint8_t {
  Zero,
  One,
  SourceColor,
  InverseSourceColor,
  SourceAlpha,
  InverseSourceAlpha,
  TargetColor,
  InverseTargetColor,
};

struct Blending {
  BlendFactor source = BlendFactor::One;
  BlendFactor target = BlendFactor::Zero;

  bool operator==(const Blending&) const = default;
};

enum class Comparison : uint8_t { Less, LessOrEqual, Equal, GreaterOrEqual, Greater, Always, Never };

struct DepthTest {
  bool test = false;
  bool write = false;
  Comparison comparison = Comparison::LessOrEqual;

  bool operator==(const DepthTest&) const = default;
};

// The faces that are left out, as they appear on the screen.
enum class Culling : uint8_t { None, Clockwise, CounterClockwise };

struct RasterState {
  Blending blending;
  DepthTest depth;
  Culling culling = Culling::None;
  bool wireframe = false;
  bool depthClipping = true;
  uint8_t depthBias = 0;  // toward the viewer
};

struct ViewportState {
  int x = 0;
  int y = 0;
  int width = 1;
  int height = 1;
  float minDepth = 0;
  float maxDepth = 1;

  bool operator==(const ViewportState&) const = default;
};

enum class StageOperation : uint8_t {
  Disabled,  // for the colour, ends the stages
  First,
  Second,
  Add,
  AddSmooth,
  Modulate,
  ModulateTwice,
  BlendByTextureAlpha,
  BlendByDiffuseAlpha,
  BlendByFactorAlpha,
  BlendByCurrentAlpha,
};

enum class StageArgument : uint8_t { Texture, InverseTexture, Factor, Diffuse, Current, InverseCurrent };

// One that needs a texture, in a stage that has none, passes the current value on.
struct Combiner {
  StageOperation operation = StageOperation::Disabled;
  StageArgument first = StageArgument::Texture;
  StageArgument second = StageArgument::Current;

  bool operator==(const Combiner&) const = default;
};

// All but the vertex's own are in camera space.
enum class CoordinateSource : uint8_t { Vertex, Normal, Position, Reflection };

struct Sampling {
  bool linear = false;
  bool mipMapped = true;
  bool mipLinear = false;
  bool anisotropic = false;
  bool wrapU = false;
  bool wrapV = false;
  float lodBias = 0;

  bool operator==(const Sampling&) const = default;
};

struct StageState {
  Combiner color;
  Combiner alpha;
  CoordinateSource coordinates = CoordinateSource::Vertex;
  bool cylindrical = false;  // across a triangle, u and v take the shorter way round a flat texture
  Sampling sampling;
  const Texture* texture = nullptr;
};

enum class FogFormula : uint8_t { Off, Linear, Exponential };
enum class FogMeasure : uint8_t { PixelDepth, VertexDepth, VertexRange };

struct FogState {
  FogFormula formula = FogFormula::Off;
  FogMeasure measure = FogMeasure::PixelDepth;
  uint32_t color = 0;
  float start = 0;
  float end = 1;
  float density = 1;
};

enum class LightKind : uint8_t { Off, Point, Directional };

// In camera space.
struct LightValues {
  Float4 place = {};  // a point light's position and range, or the way toward a directional one
  Float4 diffuse = {};
  Float4 ambient = {};
  Float4 attenuation = {};

  bool operator==(const LightValues&) const = default;
};

// 0 is none.
using ShaderHandle = uint32_t;

struct DrawState {
  RasterState raster;
  ViewportState viewport;
  std::array<StageState, kStageCount> stages;
  uint32_t textureFactor = 0xFFFFFFFF;
  bool alphaTest = false;
  uint8_t alphaReference = 0;
  FogState fog;

  // With any light on, the lights give the vertex its colour.
  std::array<LightKind, kLightCount> lightKinds = {};
  std::array<LightValues, kLightCount> lights;
  bool normalizeNormals = false;

  Float4x4 worldViewProjection = {};
  Float4x4 worldView = {};
  Float4x4 normalTransform = {};
  Float4x4 reflectionTransform = {};

  ShaderHandle vertexShader = 0;
  ShaderHandle pixelShader = 0;
  std::array<Float4, kShaderConstantCount> constants = {};
};

}  // namespace platform

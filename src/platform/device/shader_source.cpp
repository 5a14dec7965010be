/*
 * Writes the GLSL for a draw by joining fixed preludes with statements chosen by a ProgramKey.
 * MakeProgramKey first reduces the draw state to what changes the code, so that draws alike in
 * this share a program. VertexSource and PixelSource then wrap either the generated fixed-function
 * steps or a shader file in a main() of their own, and GeometrySource adds a stage only for
 * cylindrical wrapping. The stages hand over colour, coordinates and fog through one interface
 * block, so the text that declares it heads all three.
 */
#include "platform/device/shader_source.h"

#include "platform/device/texture.h"

namespace platform {
namespace {

// The #version line must come before any other code, so each source begins with this. The block's
// members have no instance name in the vertex and pixel shaders, which lets the statements there
// say `color` or `fog` directly.
constexpr std::string_view kHead = R"(#version 330 core
#define CORNER Corner { vec4 color; vec3 coord0, coord1; float fog; }
)";

// The compiler drops whatever a program leaves unused.
constexpr std::string_view kVertexPrelude = R"(
layout(location = 0) in vec4 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec4 diffuse;
layout(location = 3) in vec4 texCoord0;
layout(location = 4) in vec4 texCoord1;
uniform mat4 toClip, worldView, normalTransform, reflectionTransform;
uniform vec4 lights[16], fogShape, c[96];
out CORNER;

vec3 DirectionalLight(int i, vec3 n) {
  return lights[i + 1].rgb * max(dot(n, lights[i].xyz), 0.0) + lights[i + 2].rgb;
}

vec3 PointLight(int i, vec3 p, vec3 n) {
  vec3 toLight = lights[i].xyz - p;
  float d = max(length(toLight), 1e-6);
  float strength = step(d, lights[i].w) / max(dot(lights[i + 3].xyz, vec3(1.0, d, d * d)), 1e-6);
  return (lights[i + 1].rgb * max(dot(n, toLight) / d, 0.0) + lights[i + 2].rgb) * strength;
}
)";

// Moves each corner's u and v by whole turns to within half a turn of the first corner's.
constexpr std::string_view kCylindricalWrap = R"(
layout(triangles) in;
layout(triangle_strip, max_vertices = 3) out;
in CORNER corners[];
out CORNER wrapped;

vec3 Near(vec3 first, vec3 own) { return vec3(own.xy - roundEven(own.xy - first.xy), own.z); }

void main() {
  for (int i = 0; i < 3; ++i) {
    gl_Position = gl_in[i].gl_Position;
    wrapped.color = corners[i].color;
    wrapped.coord0 = kWraps0 ? Near(corners[0].coord0, corners[i].coord0) : corners[i].coord0;
    wrapped.coord1 = kWraps1 ? Near(corners[0].coord1, corners[i].coord1) : corners[i].coord1;
    wrapped.fog = corners[i].fog;
    EmitVertex();
  }
}
)";

// `current` is global so that a shader file's main(), turned into a function, can hand its result
// to the steps after it.
constexpr std::string_view kPixelPrelude = R"(
in CORNER;
uniform vec4 factor, fogColor, alphaReference;
out vec4 result;
vec4 current;
)";

// The lights lie one after another in a flat array of vec4s, and this is the step from one to the
// next. The light functions get the index of a light's first vector and read on from there.
constexpr int kVectorsPerLight = sizeof(LightValues) / sizeof(Float4);

std::string FileAsFunction(std::string_view file) {
  // The file's main() becomes FileMain(), which leaves the real main() to the generated code. With
  // #line, the compiler's messages count lines from the start of the file, and the line break
  // before #undef is needed when the file's last line has none.
  return "#define main FileMain\n#line 1\n" + std::string(file) + "\n#undef main\n";
}

bool NeedsTexture(const Combiner& combiner) {
  // Any other operation counts as texturing, even when neither of its arguments is the texture.
  return combiner.operation != StageOperation::Disabled && combiner.operation != StageOperation::Second;
}

// Adds up the lights that are on. Each term starts with a plus, and the first one is valid GLSL as
// a sign. The sum replaces the vertex's own colour, with an alpha of 1; that colour counts only
// when no light is on, and white stands in when the vertex has none.
std::string ColorStatement(const ProgramKey& key) {
  std::string sum;
  for (int i = 0; i < kLightCount; ++i) {
    const std::string first = std::to_string(i * kVectorsPerLight);
    if (key.lights[i] == LightKind::Directional) sum += " + DirectionalLight(" + first + ", n)";
    if (key.lights[i] == LightKind::Point) sum += " + PointLight(" + first + ", p, n)";
  }
  if (!sum.empty()) return "color = vec4(clamp(" + sum + ", 0.0, 1.0), 1.0);\n";
  return key.hasDiffuse ? "color = diffuse;\n" : "color = vec4(1.0);\n";
}

// Gives an expression over `p` and `n`, the position and normal that FixedVertexBody declares
// before using it. The second stage falls back to the first set of coordinates when the vertex has
// only one.
std::string Coordinates(const ProgramKey& key, int stage) {
  switch (key.stages[stage].coordinates) {
    case CoordinateSource::Normal: return "n";
    case CoordinateSource::Position: return "p";
    case CoordinateSource::Reflection: return "mat3(reflectionTransform) * reflect(normalize(p), n)";
    case CoordinateSource::Vertex: break;
  }
  return stage == 1 && key.hasSecondCoordinates ? "texCoord1.xyz" : "texCoord0.xyz";
}

// A vertex in pixels carries 1 / w, so its position is multiplied by w to survive the later
// division: x = 100 with 1 / w = 0.5 gives w = 2 and x = 200, and 200 / 2 is 100 again. This keeps
// the interpolation of the other values correct in perspective. Its `p` holds only w, which then
// serves as the distance for fog.
std::string FixedVertexBody(const ProgramKey& key) {
  std::string body = key.preTransformed
                         ? "float w = position.w > 0.0 ? 1.0 / position.w : 1.0;\n"
                           "gl_Position = toClip * vec4(position.xyz * w, w);\nvec3 p = vec3(0.0, 0.0, w);\n"
                         : "gl_Position = toClip * position;\nvec3 p = (worldView * position).xyz;\n";
  body += "vec3 n = mat3(normalTransform) * normal;\n";
  // The lower bound keeps a zero normal at zero instead of dividing by zero. For a normal of
  // length 2 the dot product is 4, the factor 0.5 and the new length 1.
  if (key.normalizeNormals) body += "n *= inversesqrt(max(dot(n, n), 1e-20));\n";
  return body + ColorStatement(key) + "coord0 = " + Coordinates(key, 0) + ";\ncoord1 = " + Coordinates(key, 1) + ";\n";
}

// How much of the colour is left, from the value that fogShape makes of the distance.
std::string Visibility(const ProgramKey& key) {
  // The bounds matter outside the fogged range: a linear value of 1.25 before the start becomes 1,
  // and a positive exponent would brighten the colour beyond its own.
  return key.fogFormula == FogFormula::Linear ? "clamp(fog, 0.0, 1.0)" : "exp2(min(fog, 0.0))";
}

// Runs after `p` is set. For fog by pixel depth only the shaped distance goes to the pixel shader,
// which applies Visibility after interpolation; otherwise the finished visibility is interpolated
// between the corners.
std::string FogStatements(const ProgramKey& key) {
  if (key.fogFormula == FogFormula::Off) return "";
  const std::string distance = key.fogMeasure == FogMeasure::VertexRange ? "length(p)" : "p.z";
  const std::string shaped = "fog = " + distance + " * fogShape.x + fogShape.y;\n";
  return key.fogMeasure == FogMeasure::PixelDepth ? shaped : shaped + "fog = " + Visibility(key) + ";\n";
}

// Both stages get a function even without a texture, so a shader file can call either one. White
// is then the result, which leaves a product unchanged.
std::string SampleFunction(TextureKind kind, const std::string& stage) {
  const std::string head = "vec4 Sample" + stage + "() { return ";
  if (kind == TextureKind::None) return head + "vec4(1.0); }\n";
  const bool cube = kind == TextureKind::Cube;
  return (cube ? "uniform samplerCube texture" : "uniform sampler2D texture") + stage + ";\n" + head +
         "texture(texture" + stage + ", coord" + stage + (cube ? "); }\n" : ".xy); }\n");
}

std::string Argument(StageArgument argument) {
  switch (argument) {
    case StageArgument::Texture: return "texel";
    case StageArgument::InverseTexture: return "(1.0 - texel)";
    case StageArgument::Factor: return "factor";
    case StageArgument::Diffuse: return "color";
    case StageArgument::InverseCurrent: return "(1.0 - current)";
    case StageArgument::Current: break;
  }
  return "current";
}

// Gives a vec4 expression from which the caller takes .rgb or .a, so the bare product needs its
// parentheses. AddSmooth is a + b - a * b: 0.5 and 0.5 give 0.75. The blends move from the second
// argument to the first as the alpha rises: with 1 and 0 and an alpha of 0.25 the result is 0.25.
std::string Combination(const Combiner& combiner) {
  std::string a = Argument(combiner.first);
  std::string b = Argument(combiner.second);
  const std::string blend = "mix(" + b + ", " + a + ", ";
  switch (combiner.operation) {
    case StageOperation::First: return a;
    case StageOperation::Second: return b;
    case StageOperation::Add: return "min(" + a + " + " + b + ", 1.0)";
    case StageOperation::AddSmooth: return "mix(" + b + ", vec4(1.0), " + a + ")";
    case StageOperation::Modulate: return "(" + a + " * " + b + ")";
    case StageOperation::ModulateTwice: return "min(2.0 * " + a + " * " + b + ", 1.0)";
    case StageOperation::BlendByTextureAlpha: return blend + "texel.a)";
    case StageOperation::BlendByDiffuseAlpha: return blend + "color.a)";
    case StageOperation::BlendByFactorAlpha: return blend + "factor.a)";
    case StageOperation::BlendByCurrentAlpha: return blend + "current.a)";
    case StageOperation::Disabled: break;
  }
  return "current";
}

std::string FixedPixelBody(const ProgramKey& key) {
  std::string body = "vec4 texel;\n";
  for (int i = 0; i < kStageCount; ++i) {
    const StageKey& stage = key.stages[i];
    body += "texel = Sample" + std::to_string(i) + "();\n";
    // Colour and alpha are set in one statement, so that both read the `current` of the stage
    // before.
    body += "current = vec4(" + Combination(stage.color) + ".rgb, " + Combination(stage.alpha) + ".a);\n";
  }
  return body;
}

// Copies only what can change the code. A combiner that needs a texture keeps its default when
// none is set, and so do the coordinates when no texture reads them or the vertices don't pass
// through the generated transform.
StageKey MakeStageKey(const StageState& stage, bool generatesCoordinates) {
  StageKey key;
  if (stage.texture || !NeedsTexture(stage.color)) key.color = stage.color;
  if (stage.texture || !NeedsTexture(stage.alpha)) key.alpha = stage.alpha;
  if (stage.texture) key.texture = stage.texture->Shape().cube ? TextureKind::Cube : TextureKind::Flat;
  if (stage.texture && generatesCoordinates) key.coordinates = stage.coordinates;
  // Wrapping works on u and v, which a cube map doesn't have.
  key.cylindrical = stage.cylindrical && key.texture == TextureKind::Flat;
  return key;
}

}  // namespace

// Each distinct key costs a compile and a link, so settings without effect on the code must stay
// at their defaults here. A new setting that does change the code must go into the key, or a draw
// gets a program built for another state.
ProgramKey MakeProgramKey(const DrawState& state, const VertexLayout& layout) {
  ProgramKey key{.preTransformed = layout.preTransformed,
                 .hasDiffuse = layout.diffuseOffset != 0,
                 .hasSecondCoordinates = layout.coordinateOffsets[1] != 0,
                 .alphaTest = state.alphaTest,
                 .vertexShader = state.vertexShader,
                 .pixelShader = state.pixelShader};
  const bool transformed = !layout.preTransformed && state.vertexShader == 0;
  // The first stage whose colour operation is disabled ends the chain, whatever the later ones
  // hold.
  for (int i = 0; i < kStageCount && state.stages[i].color.operation != StageOperation::Disabled; ++i) {
    key.stages[i] = MakeStageKey(state.stages[i], transformed);
  }
  if (transformed) {
    key.lights = state.lightKinds;
    key.normalizeNormals = state.normalizeNormals;
  }
  // A vertex that comes ready for the screen is past the step that fogs vertices.
  if (state.fog.formula != FogFormula::Off && (!layout.preTransformed || state.fog.measure == FogMeasure::PixelDepth)) {
    // Without fog the measure keeps its default too, so draws that differ only in an unused
    // measure share a program.
    key.fogFormula = state.fog.formula;
    key.fogMeasure = state.fog.measure;
  }
  return key;
}

std::string VertexSource(const ProgramKey& key, std::string_view file) {
  const std::string source = std::string(kHead).append(kVertexPrelude);
  if (key.vertexShader == 0) return source + "void main() {\n" + FixedVertexBody(key) + FogStatements(key) + "}\n";
  // Whatever the file leaves unwritten has a value beforehand. `p` takes w from the file's own
  // gl_Position, before toClip is applied, so both fog measures at the vertex see w as the
  // distance.
  return source + FileAsFunction(file) +
         "void main() {\ncolor = vec4(1.0);\ncoord0 = coord1 = vec3(0.0);\nFileMain();\n"
         "vec3 p = vec3(0.0, 0.0, gl_Position.w);\ngl_Position = toClip * gl_Position;\n" +
         FogStatements(key) + "}\n";
}

// The order is fixed: the sampling functions come before the file that may call them, and
// `current` starts as the interpolated colour, which stays when the file writes nothing. The alpha
// test follows the combiners, and the fog comes last and changes only the colour, not the alpha.
std::string PixelSource(const ProgramKey& key, std::string_view file) {
  std::string source = std::string(kHead).append(kPixelPrelude);
  for (int i = 0; i < kStageCount; ++i) source += SampleFunction(key.stages[i].texture, std::to_string(i));
  if (key.pixelShader != 0) source += FileAsFunction(file);
  source += "void main() {\ncurrent = color;\n" + (key.pixelShader != 0 ? "FileMain();\n" : FixedPixelBody(key));
  // A reference of 128 arrives as 128.5 / 255, so an alpha of 128 / 255 is dropped and 129 / 255
  // passes.
  if (key.alphaTest) source += "if (current.a <= alphaReference.x) discard;\n";
  if (key.fogFormula != FogFormula::Off) {
    const std::string visibility = key.fogMeasure == FogMeasure::PixelDepth ? Visibility(key) : "fog";
    // A visibility of 1 keeps the colour, and 0 leaves only the fog's.
    source += "current.rgb = mix(fogColor.rgb, current.rgb, " + visibility + ");\n";
  }
  return source + "result = current;\n}\n";
}

std::string GeometrySource(const ProgramKey& key) {
  if (!key.stages[0].cylindrical && !key.stages[1].cylindrical) return "";
  std::string source(kHead);
  for (int i = 0; i < kStageCount; ++i) {
    source += "const bool kWraps" + std::to_string(i) + (key.stages[i].cylindrical ? " = true;\n" : " = false;\n");
  }
  return source.append(kCylindricalWrap);
}

}  // namespace platform

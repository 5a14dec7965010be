/*
 * Collects the results of state commands in one draw state, translating the game's modes and
 * option bits into the device's blending, combiner, sampling and fog terms. Setters change just
 * their own part, and several leave fields alone when the input does not mention them, so the
 * outcome can depend on earlier commands. Textures are held as slot numbers. Prepare finishes the
 * state for one primitive with matrices, lights, textures and shaders, and returns it by
 * reference.
 */
#include "graphics/renderer/render_state.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/numbers.h"
#include "graphics/render_primitive.h"
#include "graphics/renderer/texture_table.h"

namespace {

using platform::BlendFactor;
using platform::Comparison;
using platform::CoordinateSource;
using platform::StageArgument;
using platform::StageOperation;

constexpr uint32_t kMaxZBias = 16;

platform::Blending BlendingOf(BlendMode mode) {
  switch (mode) {
    case BlendMode::Modulate: return {BlendFactor::TargetColor, BlendFactor::Zero};
    case BlendMode::Add: return {BlendFactor::One, BlendFactor::One};
    case BlendMode::Alpha: return {BlendFactor::SourceAlpha, BlendFactor::InverseSourceAlpha};
    case BlendMode::AddAlpha: return {BlendFactor::SourceAlpha, BlendFactor::One};
    // Source times target is added twice: 0.5 over 0.5 gives 0.25 + 0.25 = 0.5, where Modulate
    // gives 0.25.
    case BlendMode::ModulateTwice: return {BlendFactor::TargetColor, BlendFactor::SourceColor};
    case BlendMode::Inverse: return {BlendFactor::InverseTargetColor, BlendFactor::InverseSourceColor};
    case BlendMode::InverseAdd: return {BlendFactor::InverseTargetColor, BlendFactor::One};
    case BlendMode::Opaque: break;
  }
  return {BlendFactor::One, BlendFactor::Zero};
}

Comparison ComparisonOf(DepthCompare compare) {
  switch (compare) {
    case DepthCompare::Less: return Comparison::Less;
    case DepthCompare::Equal: return Comparison::Equal;
    case DepthCompare::GreaterOrEqual: return Comparison::GreaterOrEqual;
    case DepthCompare::Greater: return Comparison::Greater;
    case DepthCompare::Always: return Comparison::Always;
    case DepthCompare::Never: return Comparison::Never;
    case DepthCompare::LessOrEqual: break;
  }
  return Comparison::LessOrEqual;
}

// Searched from the top, and the first bit found in the word wins, so the order of the rows
// decides when a word carries several operations.
constexpr std::pair<uint32_t, StageOperation> kOperations[] = {
    {kStageSelect, StageOperation::Second},
    {kStageAdd, StageOperation::Add},
    {kStageAddSmooth, StageOperation::AddSmooth},
    {kStageModulate, StageOperation::Modulate},
    {kStageModulateTwice, StageOperation::ModulateTwice},
    {kStageBlendTextureAlpha, StageOperation::BlendByTextureAlpha},
    {kStageBlendDiffuseAlpha, StageOperation::BlendByDiffuseAlpha},
    {kStageBlendFactorAlpha, StageOperation::BlendByFactorAlpha},
    {kStageBlendCurrentAlpha, StageOperation::BlendByCurrentAlpha},
    {kStageDisabled, StageOperation::Disabled},
};

// Changes just what the word names. Without a texture bit the first argument stays, without a
// factor, diffuse or current bit the second stays, and without an operation bit the operation
// stays. Factor goes before diffuse, and diffuse before current.
void ApplyModeWord(uint32_t word, platform::Combiner& combiner) {
  const bool complement = word & kStageComplement;
  if (word & kStageTexture) combiner.first = complement ? StageArgument::InverseTexture : StageArgument::Texture;
  if (word & kStageFactor) {
    combiner.second = StageArgument::Factor;
  } else if (word & kStageDiffuse) {
    combiner.second = StageArgument::Diffuse;
  } else if (word & kStageCurrent) {
    combiner.second = complement ? StageArgument::InverseCurrent : StageArgument::Current;
  }
  for (const auto& [bit, operation] : kOperations) {
    if (!(word & bit)) continue;
    // The table maps select to the second argument; with the texture bit set it must be the first
    // one, since that is where the texture was put above.
    combiner.operation = bit == kStageSelect && (word & kStageTexture) ? StageOperation::First : operation;
    return;
  }
}

// If several source bits are set, the normal goes before the position, and the position before the
// reflection. With none, the vertex's own coordinates are used.
CoordinateSource CoordinatesOf(uint32_t options) {
  if (options & kOptionFromNormal) return CoordinateSource::Normal;
  if (options & kOptionFromPosition) return CoordinateSource::Position;
  return options & kOptionFromReflection ? CoordinateSource::Reflection : CoordinateSource::Vertex;
}

platform::Sampling SamplingOf(const TextureStage& stage) {
  // All the bits asked for must be set, so anisotropic filtering takes effect only together with
  // linear filtering.
  const auto has = [&stage](uint32_t options) { return (stage.options & options) == options; };
  return {.linear = has(kOptionLinear),
          .mipLinear = has(kOptionMipLinear),
          .anisotropic = has(kOptionLinear | kOptionAnisotropic),
          .wrapU = has(kOptionWrapU),
          .wrapV = has(kOptionWrapV),
          .lodBias = has(kOptionLodBias) && std::isfinite(stage.lodBias) ? stage.lodBias : 0};
}

// Linear is tested last and so wins if both formula bits are set; with neither, the default
// formula stays. The range bit counts only for fog that is not per pixel, which keeps the default
// measure.
platform::FogState FogStateOf(const FogParams& fog) {
  platform::FogState state{.color = fog.color, .start = fog.start, .end = fog.end, .density = fog.density};
  if (fog.mode & kFogExponential) state.formula = platform::FogFormula::Exponential;
  if (fog.mode & kFogLinear) state.formula = platform::FogFormula::Linear;
  if (!(fog.mode & kFogPerPixel)) {
    state.measure = fog.mode & kFogByRange ? platform::FogMeasure::VertexRange : platform::FogMeasure::VertexDepth;
  }
  return state;
}

}  // namespace

void RenderState::Reset(int width, int height) {
  const MaterialState plain;
  SetMaterial(&plain);
  // SetMaterial has stored the address of the local record, which must not outlive this function.
  material_ = nullptr;
  lighting_.ApplyLightState(nullptr);
  EnableFog(false);
  SetZBias(0);
  SetFillMode(FillMode::Solid);
  SetClipping(true);
  SetViewport({.width = width, .height = height});
}

void RenderState::SetViewport(const Viewport& viewport) {
  draw_.viewport = {viewport.x, viewport.y, viewport.width, viewport.height, viewport.minZ, viewport.maxZ};
}

Viewport RenderState::GetViewport() const {
  const platform::ViewportState& viewport = draw_.viewport;
  return {viewport.x, viewport.y, viewport.width, viewport.height, viewport.minDepth, viewport.maxDepth};
}

// Any other mode is remembered for GetFillMode but leaves the wireframe switch as it was.
void RenderState::SetFillMode(FillMode mode) {
  fillMode_ = mode;
  if (mode == FillMode::Wireframe) draw_.raster.wireframe = true;
  if (mode == FillMode::Solid || mode == FillMode::SolidB) draw_.raster.wireframe = false;
}

// The mode and the comparison are taken separately, each only if its valid bit is set. WriteOnly
// turns the test off and leaves writing on.
void RenderState::SetDepth(const DepthState& depth) {
  platform::DepthTest& test = draw_.raster.depth;
  if (depth.valid & kDepthModeValid) {
    test.test = depth.mode == DepthMode::TestAndWrite || depth.mode == DepthMode::TestOnly;
    test.write = depth.mode == DepthMode::TestAndWrite || depth.mode == DepthMode::WriteOnly;
  }
  if (depth.valid & kDepthCompareValid) test.comparison = ComparisonOf(depth.compare);
}

void RenderState::SetCullMode(CullMode mode) {
  switch (mode) {
    case CullMode::CounterClockwise: draw_.raster.culling = platform::Culling::CounterClockwise; break;
    case CullMode::Clockwise: draw_.raster.culling = platform::Culling::Clockwise; break;
    case CullMode::None: draw_.raster.culling = platform::Culling::None; break;
  }
}

void RenderState::SetZBias(uint32_t bias) { draw_.raster.depthBias = std::min(bias, kMaxZBias); }

void RenderState::SetBlendMode(BlendMode mode) { draw_.raster.blending = BlendingOf(mode); }

void RenderState::SetStageMode(const StageModeRecord& record) {
  if (!IsIndexOf(record.stage, draw_.stages)) return;
  // The complement bit is honoured for alpha alone. It is taken out of the colour word, so colour
  // never gets an inverse argument here.
  ApplyModeWord(record.colorMode & ~kStageComplement, draw_.stages[record.stage].color);
  ApplyModeWord(record.alphaMode, draw_.stages[record.stage].alpha);
}

// A stage without a texture stores kNoSlot. The mode words go through SetStageMode, so arguments
// they do not name carry over from the stage's earlier use.
void RenderState::ApplyStage(const TextureStage& stage, int index) {
  if (!IsIndexOf(index, draw_.stages)) return;
  textureSlots_[index] = stage.texture ? stage.texture->slot : kNoSlot;
  draw_.stages[index].sampling = SamplingOf(stage);
  draw_.stages[index].coordinates = CoordinatesOf(stage.options);
  draw_.stages[index].cylindrical = stage.options & kOptionFromNormal;
  SetStageMode({index, stage.colorMode, stage.alphaMode});
}

// The pointer is kept, and the sort queue copies it into its entries, so the record must live as
// long as either may use it. The values are copied at once; later edits to the record need another
// call.
void RenderState::SetMaterial(const MaterialState* material) {
  material_ = material;
  if (!material) return;
  SetTextureFactor(material->textureFactor);
  SetAlphaRef(material->alphaRef);
  SetBlendMode(material->blendMode);
  SetDepth(material->depth);
  SetCullMode(material->cullMode);
  draw_.alphaTest = material->alphaTest & kAlphaTestOn;
  for (int i = 0; i < kMaxTextureStages; ++i) {
    if (i < material->stageCount) {
      ApplyStage(material->stages[i], i);
    } else {
      // Switching off the colour operation is all that happens to an unused stage. Its texture
      // slot, sampling and alpha settings remain.
      draw_.stages[i].color.operation = StageOperation::Disabled;
    }
  }
  draw_.pixelShader = material->pixelShader ? material->pixelShader->handle : 0;
}

void RenderState::SetFog(const FogParams& fog) {
  fog_ = fog;
  // The draw state holds a translated copy of the fog, so it has to be made again with the new
  // values. While fog is off, they are just stored for the next EnableFog(true).
  EnableFog(fogOn_);
}

void RenderState::EnableFog(bool on) {
  fogOn_ = on;
  draw_.fog = on ? FogStateOf(fog_) : platform::FogState{};
}

void RenderState::SetShaderConstants(const ShaderConstants& constants) {
  for (size_t i = 0; i < constants.values.size(); ++i) {
    // Four values fill a register: with firstRegister 10, value 6 goes to register 11, component
    // 2. The sum is made in 64 bits so that it cannot overflow, and values for registers outside
    // the array are dropped.
    const int64_t index = constants.firstRegister + static_cast<int64_t>(i / 4);
    if (IsIndexOf(index, draw_.constants)) draw_.constants[index][i % 4] = constants.values[i];
  }
}

// Needs a primitive with a vertex shader record. The result refers to the one shared draw state,
// so the next setter or Prepare changes it.
const platform::DrawState& RenderState::Prepare(const RenderPrimitive& primitive, const TextureTable& textures) {
  transforms_.Update(draw_);
  lighting_.Update(transforms_.View(), draw_);
  // Looked up each time, since a texture may be released while its stage is still set.
  for (int i = 0; i < kMaxTextureStages; ++i) draw_.stages[i].texture = textures.Find(textureSlots_[i]);
  draw_.normalizeNormals = primitive.normalizeNormals;
  const VertexShaderDesc& shader = *primitive.vertexShader;
  // The handle of a fixed-function record holds its vertex format instead of a program, so 0 is
  // passed on in its place.
  draw_.vertexShader = shader.fixedFunction ? 0 : shader.handle;
  if (!shader.fixedFunction) transforms_.LoadShaderConstants(shader, draw_);
  return draw_;
}

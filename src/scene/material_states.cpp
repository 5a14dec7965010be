/*
 * Turns the textures and materials of a scene into the records the device draws with, cutting each
 * wish down to what the device can do. The constructor first makes the texture records, then the
 * upload and release lists that point at them, and last the materials, whose stages also point at
 * the texture records. That order matters, because making a material may still change a texture's
 * format. The small functions ahead of the class each translate one scene setting into device
 * flags and share no state.
 */
#include "scene/material_states.h"

#include "core/numbers.h"
#include "graphics/device_caps.h"

namespace {

constexpr int kLowColorDepth = 16;
constexpr uint32_t kWrapBothWays = kOptionWrapU | kOptionWrapV;

// At the low colour depth the format is only a first value: MakeState replaces it for a texture
// that some material stage uses. An unused texture keeps Argb4444.
TextureDesc MakeTexture(const MshTexture& texture, const DeviceCaps& caps, const MshRenderOptions& options) {
  TextureDesc desc;
  desc.format = options.colorDepth == kLowColorDepth ? TextureFormat::Argb4444 : TextureFormat::Argb8888;
  desc.flags = kTextureDither;
  if (texture.cube && (caps.stageFeatures & kOptionCube)) desc.flags |= kTextureCube;
  if (options.fullMip) desc.flags |= kTextureMipChain;
  // The further the setting lies below full size, the more halvings are asked for: one step below
  // asks for one. A negative setting, or one at or above full size, adds no halvings.
  if (options.textureReduction >= 0 && options.textureReduction < MshRenderOptions::kFullSizeTextures) {
    desc.flags |= TextureHalvings(MshRenderOptions::kFullSizeTextures - options.textureReduction);
  }
  desc.names = texture.frameFiles;
  // A texture without frames still counts as one picture.
  desc.levelPictureCount = std::max(texture.FrameCount(), 1);
  return desc;
}

// The mode is what the type asks for; MakeState checks it against the device. An empty alphaRef
// means more than no alpha test, since MakeState also culls back faces then.
struct Blending {
  BlendMode mode = BlendMode::Opaque;
  // Switches the alpha test on.
  std::optional<uint32_t> alphaRef;
};

Blending BlendingOf(MshMaterialType type) {
  switch (type) {
    case MshMaterialType::CutOut: return {BlendMode::Opaque, 80};
    case MshMaterialType::AlphaBlend: return {BlendMode::Alpha, 1};
    case MshMaterialType::AdditiveAlpha: return {BlendMode::AddAlpha, 1};
    case MshMaterialType::Modulate: return {BlendMode::Modulate};
    case MshMaterialType::Add: return {BlendMode::Add};
    case MshMaterialType::ModulateTwice: return {BlendMode::ModulateTwice};
    case MshMaterialType::Inverse: return {BlendMode::Inverse};
    case MshMaterialType::InverseAdd: return {BlendMode::InverseAdd};
    // Both opaque types end here, with the Opaque mode and no alpha test.
    default: return {};
  }
}

// Both factor inputs map to the same flag. The zero at the end is for a value that is none of the
// enumerators, and adds no argument.
uint32_t ArgumentOf(MshStageInput input) {
  switch (input) {
    case MshStageInput::Texture: return kStageTexture;
    case MshStageInput::Diffuse: return kStageDiffuse;
    case MshStageInput::Current: return kStageCurrent;
    case MshStageInput::Factor:
    case MshStageInput::FactorB: return kStageFactor;
  }
  return 0;
}

struct Combining {
  uint32_t alphaMode;
  uint32_t colorOperation;
};

// Pairs the colour operation with the alpha mode that goes with it. In most cases alpha is a plain
// select, so only colour is combined. BlendByDiffuseAlpha multiplies the two alphas instead, and
// BlendByCurrentAlpha selects the complement of the current alpha, which works together with the
// change MakeState makes to the first stage.
Combining CombiningOf(MshStageOperation operation) {
  constexpr uint32_t kArguments = kStageTexture | kStageDiffuse;
  constexpr uint32_t kTextureAlpha = kArguments | kStageSelect;
  switch (operation) {
    case MshStageOperation::Disabled: return {kArguments | kStageDisabled, kStageDisabled};
    case MshStageOperation::Select: return {kTextureAlpha, kStageSelect};
    case MshStageOperation::Add: return {kTextureAlpha, kStageAdd};
    case MshStageOperation::AddSmooth: return {kTextureAlpha, kStageAddSmooth};
    case MshStageOperation::Modulate: return {kTextureAlpha, kStageModulate};
    case MshStageOperation::ModulateTwice: return {kTextureAlpha, kStageModulateTwice};
    case MshStageOperation::BlendByTextureAlpha: return {kTextureAlpha, kStageBlendTextureAlpha};
    case MshStageOperation::BlendByDiffuseAlpha: return {kArguments | kStageModulate, kStageBlendDiffuseAlpha};
    case MshStageOperation::BlendByFactorAlpha: return {kTextureAlpha, kStageBlendFactorAlpha};
    case MshStageOperation::BlendByCurrentAlpha:
      return {kStageComplement | kStageCurrent | kStageSelect, kStageBlendCurrentAlpha};
  }
  return {kArguments, kStageModulate};
}

// Mip-linear wins over anisotropic. If linear, mip-linear and anisotropic are all wanted, the
// result is linear and mip-linear; without the mip-linear wish, anisotropic stays. Other bits in
// the wish are dropped.
uint32_t FilterOptions(uint32_t wanted) {
  return wanted & (kOptionLinear | (wanted & kOptionMipLinear ? kOptionMipLinear : kOptionAnisotropic));
}

uint32_t AddressingOptions(const MshTextureStage& stage, const DeviceCaps& caps) {
  const uint32_t wrap = (stage.flagU ? kOptionWrapU : 0) | (stage.flagV ? kOptionWrapV : 0);
  // A device that can't treat u and v apart gets wrapping on both as soon as one wants it: flagU
  // alone then gives both flags. With neither flag set the result stays 0.
  return wrap != 0 && !(caps.stageFeatures & kOptionIndependentUv) ? kWrapBothWays : wrap;
}

// Generated coordinates wrap both ways unless the device has cube textures. Vertex coordinates add
// nothing here, as AddressingOptions already covers them.
uint32_t CoordinateOptions(MshStageCoordinates coordinates, const DeviceCaps& caps) {
  const uint32_t wrap = caps.stageFeatures & kOptionCube ? 0 : kWrapBothWays;
  switch (coordinates) {
    case MshStageCoordinates::Vertex: return 0;
    case MshStageCoordinates::Position: return wrap | kOptionFromPosition;
    case MshStageCoordinates::Normal: return wrap | kOptionFromNormal;
    case MshStageCoordinates::Reflection: return wrap | kOptionFromReflection;
  }
  return wrap;
}

TextureStage MakeStage(const MshTextureStage& stage, int index, const DeviceCaps& caps, uint32_t wantedFilters) {
  Combining combining = CombiningOf(stage.operation);
  // An operation the device lacks is replaced as a whole, alpha mode included, so that the two
  // halves still match: the colours are multiplied and alpha comes from the texture alone. The
  // inputs of the stage stay as they were.
  if (!(caps.stageOperations & combining.colorOperation)) combining = {kStageTextureAlone, kStageModulate};
  // Only the stage with index 1 looks at its coordinate source; on other stages that setting has
  // no effect.
  return {.colorMode = ArgumentOf(stage.input1) | ArgumentOf(stage.input2) | combining.colorOperation,
          .alphaMode = combining.alphaMode,
          .options = FilterOptions(wantedFilters) | AddressingOptions(stage, caps) |
                     (index == 1 ? CoordinateOptions(stage.extra, caps) : 0),
          .deviceStage = index,
          .textureIndex = stage.textureIndex};
}

// In 16 bits, a texture keeps only as much alpha as it is used for.
TextureFormat LowColorFormat(const MaterialState& state, int stage) {
  // Reads the blend mode, alpha test and stage count, so these must be set in the state before the
  // call. A single-stage CutOut material gets one bit of alpha (Argb1555) and a plain opaque one
  // none (Rgb565), while the first of several stages gets four bits even if the material is
  // opaque.
  if (state.blendMode == BlendMode::Alpha || (stage == 0 && state.stageCount > 1)) return TextureFormat::Argb4444;
  return state.alphaTest ? TextureFormat::Argb1555 : TextureFormat::Rgb565;
}

}  // namespace

MshMaterialStates::MshMaterialStates(const MshScene& scene, const DeviceCaps& caps, const MshRenderOptions& options) {
  for (const MshTexture& texture : scene.textures) textures_.push_back(MakeTexture(texture, caps, options));
  // This has to be a second loop. The lists keep the addresses of the records, and a push_back
  // into textures_ could move them.
  for (TextureDesc& texture : textures_) {
    AddProgressStep(uploadList_, options.progress);
    uploadList_.Add({DisplayCommand::CreateTexture, &texture});
    AddProgressStep(releaseList_, options.progress);
    releaseList_.Add({DisplayCommand::ReleaseTexture, &texture});
  }
  for (const MshMaterial& material : scene.materials) materials_.push_back(MakeState(material, caps, options));
  standIn_.depth.mode = DepthMode::TestAndWrite;
}

MaterialState MshMaterialStates::MakeState(const MshMaterial& material, const DeviceCaps& caps,
                                           const MshRenderOptions& options) {
  const Blending blending = BlendingOf(material.type);
  MaterialState state;
  // A mode the device lacks becomes Alpha. The depth mode below follows this final choice, whereas
  // the alpha test and culling follow the material's type. An Add material on a device without Add
  // is thus drawn with Alpha, without depth writes, but still without an alpha test.
  state.blendMode = caps.blendModes & CodeOf(blending.mode) ? blending.mode : BlendMode::Alpha;
  state.alphaTest = blending.alphaRef ? kAlphaTestOn : 0;
  state.alphaRef = blending.alphaRef.value_or(0);
  state.depth.mode = state.blendMode == BlendMode::Alpha ? DepthMode::TestOnly : DepthMode::TestAndWrite;
  state.cullMode = blending.alphaRef ? CullMode::None : CullMode::CounterClockwise;
  // The smallest limit wins: a material with three stages on a device with two gets at most two.
  // Without multi-stage drawing just the first stage is used.
  state.stageCount = options.multiStage ? std::min({material.stageCount, caps.textureStages, kMaxTextureStages}) : 1;

  for (int i = 0; i < state.stageCount; ++i) {
    const MshTextureStage& stage = material.stages[i];
    state.stages[i] = MakeStage(stage, i, caps, options.stageOptions);
    // The second stage blends by the alpha that the first one hands on, so the first stage's alpha
    // mode is replaced here. It was filled in on the previous pass of the loop, and would
    // overwrite this if it came later. With a single stage this is not reached, and the first
    // stage keeps its own mode.
    if (i == 1 && stage.operation == MshStageOperation::BlendByCurrentAlpha) {
      state.stages[0].alphaMode = kStageComplement | kStageTextureAlone;
    }
    // The stage keeps its modes and options but points at no texture record.
    if (!IsIndexOf(stage.textureIndex, textures_)) continue;
    TextureDesc& texture = textures_[stage.textureIndex];
    state.stages[i].texture = &texture;
    // Materials are handled in scene order, so for a texture used by several stages the last one
    // settles the format.
    if (options.colorDepth == kLowColorDepth) texture.format = LowColorFormat(state, i);
  }
  return state;
}

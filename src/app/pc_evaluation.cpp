/*
 * Turns a measured vertex rate, texture memory and the card's capabilities into one row of video
 * settings. ChooseQuality takes detail levels from two threshold ladders, adds filter and shadow
 * choices, and makes that row the one in use; saving is left to the caller.
 */
#include "app/pc_evaluation.h"

#include "core/numbers.h"
#include "graphics/device_caps.h"
#include "graphics/material_state.h"
#include "graphics/texture_desc.h"

namespace {

struct MeshDetail {
  int farClip;
  int world;
  int horse;
};

struct TextureDetail {
  int world;
  int horse;
};

// Hardware transform gets the top level whatever the rate. The limits are strict, so a rate of
// exactly 7000 gives {3000, 1, 2}.
MeshDetail MeshDetailFor(const PcEvaluation& machine) {
  const auto rate = static_cast<uint32_t>(machine.vertexRate);
  if (machine.hardwareTransform || rate > 10000) return {3000, 3, 3};
  if (rate > 7000) return {3000, 3, 2};
  if (rate > 1500) return {3000, 1, 2};
  return {1000, 1, 1};
}

TextureDetail TextureDetailFor(float mebibytes) {
  if (mebibytes > 16) return {3, 3};
  if (mebibytes > 12) return {3, 2};
  if (mebibytes > 8) return {2, 2};
  return {2, 1};
}

}  // namespace

bool HasTrueColorTextures(const DeviceCaps& caps) { return caps.textureFormats & CodeOf(TextureFormat::Argb8888); }

// Steps down from anisotropic to trilinear to bilinear, which needs no capability flag.
TextureFilter BestTextureFilter(const DeviceCaps& caps, bool allowAnisotropic) {
  if (allowAnisotropic && (caps.stageFeatures & kOptionAnisotropic)) return TextureFilter::Anisotropic;
  return caps.stageFeatures & kOptionMipLinear ? TextureFilter::Trilinear : TextureFilter::Bilinear;
}

void ChooseQuality(DatabaseInterface& options, const PcEvaluation& machine, const DeviceCaps& caps) {
  const auto write = [&](const char* column, int value) { WriteQuality(options, kEvaluatedQuality, column, value); };
  const MeshDetail meshes = MeshDetailFor(machine);
  const TextureDetail textures = TextureDetailFor(machine.textureMemory);
  WriteOption(options, "Options.ConfigVideo", kEvaluatedQuality);
  write("TexDepth", 16);
  write("TexFilter", CodeOf(BestTextureFilter(caps, machine.hardwareTransform)));
  // The higher shadow level needs all three conditions; with 22 of texture memory or less it stays
  // at 1.
  write("LOD_Shadow", machine.hardwareTransform && caps.renderTargets && machine.textureMemory > 22 ? 2 : 1);
  write("FarClip", meshes.farClip);
  write("LOD_World", meshes.world);
  write("LOD_Horse", meshes.horse);
  write("LOD_Texture_World", textures.world);
  write("LOD_Texture_Horse", textures.horse);
}

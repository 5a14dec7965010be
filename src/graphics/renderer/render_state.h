#pragma once

#include "graphics/command_records.h"
#include "graphics/material_state.h"
#include "graphics/renderer/lighting.h"
#include "graphics/renderer/transforms.h"
#include "graphics/viewport.h"
#include "platform/device/draw_state.h"

class TextureTable;
struct RenderPrimitive;

// What the state commands have set, in the device's terms. Nothing reaches the device before a draw, and then only
// what differs from the draw before.
class RenderState {
 public:
  // The defaults of a new device. The matrices and the fog's values stay.
  void Reset(int width, int height);

  Transforms& Matrices() { return transforms_; }
  Lighting& Lights() { return lighting_; }

  void SetViewport(const Viewport& viewport);
  Viewport GetViewport() const;
  void SetFillMode(FillMode mode);
  FillMode GetFillMode() const { return fillMode_; }
  void SetDepth(const DepthState& depth);
  void SetCullMode(CullMode mode);
  void SetZBias(uint32_t bias);
  void SetAlphaRef(uint32_t reference) { draw_.alphaReference = reference & 0xFF; }
  void SetTextureFactor(uint32_t color) { draw_.textureFactor = color; }
  void SetBlendMode(BlendMode mode);
  void SetClipping(bool on) { draw_.raster.depthClipping = on; }
  void SetStageMode(const StageModeRecord& record);
  void ApplyTextureStage(const TextureStage& stage) { ApplyStage(stage, stage.deviceStage); }
  // Null only forgets the last one.
  void SetMaterial(const MaterialState* material);
  const MaterialState* GetMaterial() const { return material_; }
  void SetFog(const FogParams& fog);
  void EnableFog(bool on);
  void SetShaderConstants(const ShaderConstants& constants);

  const platform::DrawState& Prepare(const RenderPrimitive& primitive, const TextureTable& textures);

 private:
  void ApplyStage(const TextureStage& stage, int index);

  platform::DrawState draw_;
  Transforms transforms_;
  Lighting lighting_;
  std::array<int, kMaxTextureStages> textureSlots_ = {kNoSlot, kNoSlot};
  const MaterialState* material_ = nullptr;
  FillMode fillMode_ = FillMode::Solid;
  FogParams fog_;
  bool fogOn_ = false;
};

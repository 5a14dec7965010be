/*
 * Holds what flat sprites share: a draw list fixed at construction, a private copy of the
 * material's state, and the primitive that subclasses fill with geometry. The list points at these
 * members, so changes to them take effect without building it again.
 */
#include "sprites/sprite_2d_base.h"

#include "graphics/graphics_multi_api.h"
#include "sprites/material_kit.h"
#include "sprites/menu_engine.h"

namespace {

constexpr CullMode kBothSides = CullMode::None;

}  // namespace

Sprite2DBase::Sprite2DBase(MenuEngine& engine, int slot, uint32_t vertexFormat,
                           std::initializer_list<DisplayNode> preparation)
    : Sprite(engine, slot), vertexShader_{.format = vertexFormat}, primitive_{.vertexShader = &vertexShader_} {
  drawList_ = {{DisplayCommand::SetMaterial, &state_},
               {DisplayCommand::SetFillMode, &fillMode_},
               {DisplayCommand::SetCullMode, &kBothSides}};
  for (const DisplayNode& node : preparation) drawList_.Add(node);
  drawList_.Add({DisplayCommand::DrawList, &primitive_});
}

void Sprite2DBase::CreateDeviceObjects() {
  engine_.Renderer().SendCommand(DisplayCommand::CreateVertexShader, &vertexShader_);
  engine_.Renderer().SendCommand(DisplayCommand::UploadMesh, &primitive_);
}

void Sprite2DBase::ReleaseDeviceObjects() {
  engine_.Renderer().SendCommand(DisplayCommand::DeleteVertexShader, &vertexShader_);
  engine_.Renderer().SendCommand(DisplayCommand::ReleaseMesh, &primitive_);
}

// The draw list stays in place but has no triangles to draw. With material_ null, later rebuilds
// produce none either.
void Sprite2DBase::ForgetKit(const Kit& kit) {
  if (!material_ || &material_->GetKit() != &kit) return;
  material_ = nullptr;
  state_.Reset();
  primitive_.SetTriangleCount(0);
}

// Replaces the whole state, so depth and shading set earlier on the sprite are lost; the fill mode
// is kept. The copy must come before SetBlendingMode, which looks at the material's own blend
// mode.
void Sprite2DBase::SetMaterial(const KitMaterial& material) {
  material_ = &material;
  state_ = material.GetState();
  const SpriteDefaults& defaults = engine_.Defaults();
  SetShadingMode(defaults.colorMode, defaults.alphaMode, 0);
  SetBlendingMode(defaults.blendMode);
  Invalidate();
}

void Sprite2DBase::SetShadingMode(uint32_t colorMode, uint32_t alphaMode, int stage) {
  state_.stages.at(stage).colorMode = colorMode;
  state_.stages.at(stage).alphaMode = alphaMode;
}

// Alpha set through here sticks too, until the state is replaced.
void Sprite2DBase::SetBlendingMode(BlendMode mode) {
  if (state_.blendMode != BlendMode::Alpha) state_.blendMode = mode;
}

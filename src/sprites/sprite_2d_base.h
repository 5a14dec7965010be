#pragma once

#include <string_view>
#include <vector>

#include "graphics/material_state.h"
#include "graphics/render_primitive.h"
#include "sprites/sprite.h"

class KitMaterial;

// A flat sprite, drawn with its own copy of a kit material's state.
class Sprite2DBase : public Sprite {
 public:
  void CreateDeviceObjects() override;
  void ReleaseDeviceObjects() override;
  void ForgetKit(const Kit& kit) override;

  const KitMaterial* GetMaterial() const { return material_; }
  // Also puts the shading and the blending back to the engine's defaults.
  void SetMaterial(const KitMaterial& material);
  const MaterialState& GetState() const { return state_; }
  void SetFillMode(FillMode mode) { fillMode_ = mode; }
  void SetShadingMode(uint32_t colorMode, uint32_t alphaMode, int stage);
  // A material that blends by alpha goes on doing so.
  void SetBlendingMode(BlendMode mode);

  virtual void SetArea(uint8_t /*area*/) {}
  virtual void SetText(std::string_view /*text*/) {}
  virtual uint8_t GetArea() const { return 0; }

  const RenderPrimitive& GetPrimitive() const { return primitive_; }

 protected:
  // The draw list ends with `preparation` and then the geometry.
  Sprite2DBase(MenuEngine& engine, int slot, uint32_t vertexFormat,
               std::initializer_list<DisplayNode> preparation = {});

  template <typename Vertex>
  void SetGeometry(const std::vector<Vertex>& vertices, std::span<uint16_t> indices) {
    primitive_.SetVertices(vertices);
    primitive_.indices = indices;
    primitive_.SetTriangleCount(static_cast<int>(indices.size() / 3));
  }

  MaterialState state_;

 private:
  const KitMaterial* material_ = nullptr;
  FillMode fillMode_ = FillMode::Solid;
  VertexShaderDesc vertexShader_;
  RenderPrimitive primitive_;
};

/*
 * Binds the script functions for kits, materials, meshes, textures, sprites and video to the
 * classes that do the work. A native that acts on a script's object takes it as an argument, while
 * those bound with engine_ work on the one engine. The functions in the unnamed namespace need no
 * engine; the member functions reach it through engine_, so the engine and this object must live
 * as long as scripts can call the natives. Small local binders register groups of natives that
 * differ only in the member they use.
 */
#include "sprites/graphics_natives.h"

#include "core/numbers.h"
#include "graphics/graphics_multi_api.h"
#include "sprites/material_kit.h"
#include "sprites/menu_engine.h"
#include "sprites/mesh_kit.h"
#include "sprites/quad_sprite.h"
#include "sprites/sprite_3d.h"
#include "sprites/sprite_graph.h"
#include "sprites/sprite_viewport.h"

namespace {

constexpr float kUnitScale = MenuEngine::GetUnitScale();

// Six names, then six hues, six saturations and six shifts of lightness.
bool SetLayers(TextureDesc& texture, VM_Arguments values) {
  constexpr size_t kCount = TextureDesc::kLayerCount;
  // The count is checked before anything is written, so a short list leaves the texture as it was.
  // With six layers 24 values are needed, and further ones are ignored.
  if (values.size() < 4 * kCount) return false;
  for (size_t layer = 0; layer < kCount; ++layer) {
    texture.layerNames[layer] = values[layer].GetText();
    // Layer 2 of six takes its name from value 2, its hue from 8, its saturation from 14 and its
    // lightness from 20. Lightness is set before saturation because designated initializers must
    // keep the order of the fields, not that of the script's values.
    texture.recolors[layer] = {.hue = values[kCount + layer].GetFloat(),
                               .lightness = values[3 * kCount + layer].GetFloat(),
                               .saturation = values[2 * kCount + layer].GetFloat()};
  }
  return true;
}

void BindMaterials(const NativeBinder& natives) {
  natives.Bind("FindMaterial", &MaterialKit::FindMaterial);
  natives.Bind("GetNumArea", [](KitMaterial& material) { return material.AreaCount(); });
  natives.Bind("SetMapSize", [](KitMaterial& material, float w, float h) { material.SetMapSize(w, h); });
  natives.Bind("ReadMapIndex", [](KitMaterial& material, std::string_view file) { material.LoadMapIndex(file); });

  const auto bindGlyphSize = [&](std::string_view name, float ScreenPoint::*extent, float unit) {
    // extent picks the width or the height. It and unit are captured by value, because the native
    // is called after this helper has returned. Dividing by kUnitScale gives the size in script
    // units, and dividing by 1 leaves it in pixels.
    natives.Bind(name, [=](KitMaterial& material, char code) { return material.GetGlyph(code).size.*extent / unit; });
  };
  bindGlyphSize("GetAreaWidth", &ScreenPoint::x, kUnitScale);
  bindGlyphSize("GetAreaHeight", &ScreenPoint::y, kUnitScale);
  bindGlyphSize("GetAreaWidthPix", &ScreenPoint::x, 1);
  bindGlyphSize("GetAreaHeightPix", &ScreenPoint::y, 1);
}

void BindMeshes(const NativeBinder& natives) {
  natives.Bind("FindMesh", &MeshKit::FindMesh);
  natives.Bind("GetNumMeshes", &MeshKit::GetMeshCount);
  natives.Bind("GetMeshIndex", &MeshKit::GetMesh);
  natives.Bind("DisableZBuffer", &MeshKit::DisableZBuffer);
  natives.Bind("EnableZBuffer", &MeshKit::EnableZBuffer);
  natives.Bind("GetMeshName", &MeshLod::GetName);
  // Width and height are scaled, while the depth goes to the script as the mesh gives it.
  natives.Bind("GetMeshWidth", [](MeshLod& mesh) { return kUnitScale * mesh.GetSize().x; });
  natives.Bind("GetMeshHeight", [](MeshLod& mesh) { return kUnitScale * mesh.GetSize().y; });
  natives.Bind("GetMeshDepth", [](MeshLod& mesh) { return mesh.GetSize().z; });
  natives.Bind("GetMeshNumLod", &MeshLod::GetLodCount);
  natives.Bind("SetMeshLod", &MeshLod::SetLod);
}

void BindFlatSprites(const NativeBinder& natives) {
  natives.Bind("SetMaterial", [](Sprite2DBase& sprite, KitMaterial& material) { sprite.SetMaterial(material); });
  // Scripts choose the first two values; the third is fixed at 0.
  natives.Bind("SetShadingMode",
               [](Sprite2DBase& sprite, uint32_t color, uint32_t alpha) { sprite.SetShadingMode(color, alpha, 0); });
  natives.Bind("SetBlendingMode", &Sprite2DBase::SetBlendingMode);
  natives.Bind("SetFillMode", &Sprite2DBase::SetFillMode);
  natives.Bind("SetZBufferValue", &QuadSprite::SetZBufferValue);
  natives.Bind("GetZBufferValue", &QuadSprite::GetZBufferValue);
  natives.Bind("SetZBufferMode", &QuadSprite::SetZBufferMode);
  natives.Bind("GetZBufferCompare", [](Sprite2DBase& sprite) { return sprite.GetState().depth.compare; });
  natives.Bind("GetZBufferRWMode", [](Sprite2DBase& sprite) { return sprite.GetState().depth.mode; });
  natives.Bind("SetText", &Sprite2DBase::SetText);
  // This one takes a pointer, so that a null sprite is answered without a call on it.
  natives.Bind("GetText", [](QuadSprite* sprite) { return sprite ? sprite->GetText() : ""; });
  natives.Bind("SetArea", &Sprite2DBase::SetArea);
  natives.Bind("GetArea", &Sprite2DBase::GetArea);

  const auto bindMeasure = [&](std::string_view name, float (AreaMap::*measure)(std::string_view) const) {
    natives.Bind(name, [measure](Sprite2DBase& sprite, std::string_view text) {
      // A sprite without a material measures as 0. The result is in the same units as GetAreaWidth
      // gives, so scripts can add and compare the two.
      const AreaMap* font = sprite.GetMaterial();
      return font ? (font->*measure)(text) / kUnitScale : 0;
    });
  };
  bindMeasure("PrecalcTextWidth", &AreaMap::TextWidth);
  bindMeasure("PrecalcMaxTextWidth", &AreaMap::MaxTextWidth);
  bindMeasure("PrecalcTextHeight", &AreaMap::TextHeight);
}

void BindGraphs(const NativeBinder& natives) {
  natives.Bind("GraphClearData", &SpriteGraph::ClearData);
  natives.Bind("GraphAddData", &SpriteGraph::AddData);
  natives.Bind("GraphSetRange", &SpriteGraph::SetRange);
  // Script units are multiplied here, the reverse of the division that glyph sizes go through on
  // their way out.
  natives.Bind("GraphSetWidth", [](SpriteGraph& graph, float width) { graph.SetWidth(width * kUnitScale); });
}

void BindSpatialSprites(const NativeBinder& natives) {
  natives.Bind("Rotate", &Sprite::Rotate);
  natives.Bind("SetMesh", &Sprite3D::SetMesh);
  natives.Bind("GetMesh", &Sprite3D::GetMesh);
  natives.Bind("MoveZ", &Sprite3D::MoveZ);
  natives.Bind("MoveXY", &Sprite3D::MoveXY);
  natives.Bind("ScaleZ", &Sprite3D::ScaleZ);
  natives.Bind("GetZ", &Sprite3D::GetZ);
  natives.Bind("GetZScale", &Sprite3D::GetZScale);
  natives.Bind("MoveWorld", [](Sprite3D& sprite, float x, float y, float z) { sprite.MoveWorld({x, y, z}); });

  const auto bindTurn = [&](std::string_view name, void (Sprite3D::*turn)(Axis, float)) {
    natives.Bind(name, [turn](Sprite3D& sprite, Axis axis, float angle) {
      // The axis comes from the script and may lie outside the enumeration, so any other value is
      // dropped and the sprite stays as it is.
      if (axis >= Axis::X && axis <= Axis::Z) (sprite.*turn)(axis, angle);
    });
  };
  bindTurn("RotateWorld", &Sprite3D::RotateWorld);
  bindTurn("PreRotateWorld", &Sprite3D::PreRotateWorld);
  bindTurn("RelativeRotate", &Sprite3D::RelativeRotate);
  bindTurn("RelativePreRotate", &Sprite3D::RelativePreRotate);

  natives.Bind("SetSceneDL", &SpriteViewport::SetSceneDL);
  natives.Bind("GetSceneDL", &SpriteViewport::GetSceneDL);
}

}  // namespace

GraphicsNatives::GraphicsNatives(VM_CParser& scripts, MenuEngine& engine) : engine_(engine) {
  const NativeBinder natives(scripts);
  BindEngine(natives);
  BindKits(natives);
  BindTextures(natives);
  BindSpriteCreation(natives);
  BindMaterials(natives);
  BindMeshes(natives);
  BindFlatSprites(natives);
  BindGraphs(natives);
  BindSpatialSprites(natives);
}

void GraphicsNatives::BindEngine(const NativeBinder& natives) {
  natives.Bind("GetViewportWidth", engine_, &MenuEngine::GetViewportWidth);
  natives.Bind("GetViewportHeight", engine_, &MenuEngine::GetViewportHeight);
  // InitVideo acts on the material that the script passes, while the video natives below act on
  // the engine.
  natives.Bind("InitVideo", &KitMaterial::InitVideo);
  natives.Bind("UninitVideo", engine_, &MenuEngine::CloseVideo);
  natives.Bind("PlayVideo", engine_, &MenuEngine::PlayVideo);
  natives.Bind("StopVideo", engine_, &MenuEngine::StopVideo);
  natives.Bind("IsVideoEnded", engine_, &MenuEngine::IsVideoEnded);
  natives.Bind("SetMouseMaterial", engine_, &MenuEngine::SetCursorMaterial);
  natives.Bind("SetDefaultShadingMode", engine_, &MenuEngine::SetDefaultShadingMode);
  natives.Bind("SetDefaultBlendingMode", engine_, &MenuEngine::SetDefaultBlendingMode);
  // Defaults is read anew at each call, so the script gets the mode that holds at that moment.
  natives.Bind("GetDefaultColorShadingMode", [this] { return engine_.Defaults().colorMode; });
  natives.Bind("GetDefaultAlphaShadingMode", [this] { return engine_.Defaults().alphaMode; });
  natives.Bind("GetDefaultBlendingMode", [this] { return engine_.Defaults().blendMode; });
  natives.Bind("HLSToRGB", [this](float hue, float lightness, float saturation) {
    return engine_.Renderer().HlsToRgb(hue, lightness, saturation);
  });
}

void GraphicsNatives::BindKits(const NativeBinder& natives) {
  natives.Bind("LoadMaterialKit", engine_, &MenuEngine::NewMaterialKit);
  // This name and the next both lead to NewMeshKit, and only the flag tells a world kit from a
  // plain one.
  natives.Bind("LoadMeshKit", [this](std::string_view file) { return engine_.NewMeshKit(file, false); });
  natives.Bind("LoadMeshWorldKit", [this](std::string_view file) { return engine_.NewMeshKit(file, true); });
  // LoadKit and ReleaseKit act on a kit that the script already holds, whereas DeleteKit goes
  // through the engine.
  natives.Bind("LoadKit", &Kit::Acquire);
  natives.Bind("ReleaseKit", &Kit::Release);
  natives.Bind("DeleteKit", engine_, &MenuEngine::DeleteKit);
  natives.Bind("ActiveDithering", &MaterialKit::ActiveDithering);
  natives.Bind("RemoveDithering", &MaterialKit::RemoveDithering);
}

void GraphicsNatives::BindTextures(const NativeBinder& natives) {
  natives.Bind("LoadTexture", &KitMaterial::LoadTexture);
  natives.Bind("LoadTextureTemp", &KitMaterial::LoadTextureTemp);
  natives.Bind("GetTexturePixel", &KitMaterial::GetTexturePixel);
  natives.Bind("GetTexture", &Kit::GetTexture);
  natives.Bind("UpdateTexture", [this](KitTexture& texture, std::string_view picture, VM_Arguments layers) {
    // A list too short for the layers ends the call before the picture is changed or the command
    // sent.
    if (!SetLayers(texture.desc, layers)) return;
    SetMainPicture(texture.desc, picture);
    // This comes last because the command is given the address of the kit texture's own
    // description, which must hold the new layers and picture by then.
    engine_.Renderer().SendCommand(DisplayCommand::CreateTexture, &texture.desc);
  });
}

void GraphicsNatives::BindSpriteCreation(const NativeBinder& natives) {
  const auto bindFlat = [&](std::string_view name, auto create) {
    natives.Bind(name, [this, create](KitMaterial& material) {
      // The creators may return different sprite types; the result is held as the base they share,
      // so the same code can set the material.
      Sprite2DBase* sprite = (engine_.*create)();
      // A null sprite goes back to the script as null, without a material.
      if (sprite) sprite->SetMaterial(material);
      return sprite;
    });
  };
  bindFlat("NewSprite2D", &MenuEngine::NewSprite2D);
  bindFlat("NewSprite2DUT", &MenuEngine::NewSprite2DUT);
  bindFlat("NewSpriteGraph", &MenuEngine::NewSpriteGraph);
  natives.Bind("NewSprite3D", [this](MeshLod& mesh) {
    Sprite3D* sprite = engine_.NewSprite3D();
    if (sprite) sprite->SetMesh(mesh);
    return sprite;
  });
  // The scene comes as a pointer and is handed on without a test, unlike the mesh above, which has
  // to be a real object.
  natives.Bind("NewSpriteViewport", [this](SceneDisplayList* scene) {
    SpriteViewport* sprite = engine_.NewSpriteViewport();
    if (sprite) sprite->SetSceneDL(scene);
    return sprite;
  });
}

/*
 * Gives flat sprites the materials of a mesh file, each with the texture areas its vertices
 * describe. MaterialKit::Load prepares texture flags and material states before anything is
 * uploaded, then builds the areas. Later picture changes and pixel reads go through FindTexture,
 * which leads from the first stage of a material to the kit's descriptor.
 */
#include "sprites/material_kit.h"

#include "graphics/graphics_multi_api.h"
#include "scene/render_scene.h"
#include "sprites/menu_engine.h"

namespace {

const MshMeshPart* FindFirstPart(const MshScene& scene, int materialIndex) {
  const MshMeshPart* first = nullptr;
  const auto consider = [&](const MshMeshPart& part) {
    // Parts of the plain meshes are visited before those of the objects, so a match there wins.
    if (!first && part.materialIndex == materialIndex) first = &part;
  };
  for (const MshMesh& mesh : scene.meshes) std::for_each(mesh.parts.begin(), mesh.parts.end(), consider);
  for (const MshObject& object : scene.objects) {
    for (const MshLod& lod : object.lods) ForEachPart(lod, consider);
  }
  return first;
}

TextureDesc WithPicture(TextureDesc texture, std::string_view file) {
  SetMainPicture(texture, file);
  return texture;
}

}  // namespace

void KitMaterial::BuildAreas(const MshScene& scene, int materialIndex) {
  const MshMeshPart* part = FindFirstPart(scene, materialIndex);
  std::vector<TextureWindow> windows;
  // Vertices 0 and 1 make area 0, 2 and 3 make area 1; an odd one at the end is ignored. Without a
  // matching part the material gets an empty list.
  for (int vertex = 0; part && vertex + 1 < part->VertexCount(); vertex += 2) {
    const MshVertex topLeft = part->GetVertex(vertex);
    const MshVertex bottomRight = part->GetVertex(vertex + 1);
    // The file measures from the top of the picture, which is stored bottom row first.
    windows.push_back({topLeft.u, 1 - topLeft.v, bottomRight.u, 1 - bottomRight.v});
  }
  SetAreas(windows);
}

TextureDesc* KitMaterial::FindTexture() const {
  const TextureStage& stage = state_.stages[0];
  KitTexture* texture = stage.texture ? kit_.GetTexture(stage.textureIndex) : nullptr;
  return texture ? &texture->desc : nullptr;
}

void KitMaterial::LoadTexture(std::string_view file) {
  const TextureDesc* own = FindTexture();
  if (!own || own->slot == kNoSlot) return;
  // Only the copy names the new file. The kit's descriptor keeps its own picture name, while the
  // copied slot points the command at the existing device texture.
  TextureDesc copy = WithPicture(*own, file);
  kit_.Engine().Renderer().SendCommand(DisplayCommand::CreateTexture, &copy);
}

void KitMaterial::LoadTextureTemp(std::string_view file) {
  TextureDesc* own = FindTexture();
  if (!own) return;
  TextureDesc copy = WithPicture(*own, file);
  kit_.Engine().Renderer().SendCommand(DisplayCommand::LoadTexturePicture, &copy);
  // The original names go back into the copy before it replaces the descriptor, so what the
  // command stored there is kept but the texture still goes by its own file.
  copy.names = std::move(own->names);
  *own = std::move(copy);
}

uint32_t KitMaterial::GetTexturePixel(int x, int y) const {
  PixelRecord pixel = {FindTexture(), x, y};
  // With no texture nothing is sent, and the caller gets the record's initial colour.
  if (pixel.texture) kit_.Engine().Renderer().SendCommand(DisplayCommand::GetTexturePixel, &pixel);
  return pixel.color;
}

void KitMaterial::InitVideo(std::string_view file) {
  if (const TextureDesc* texture = FindTexture()) kit_.Engine().OpenVideo(*texture, file);
}

bool MaterialKit::Load(std::string_view file) {
  if (!LoadScene(file, false)) return false;
  // This works because LoadScene has not uploaded yet; the flags are in place by the first
  // Acquire.
  for (TextureDesc& texture : Scene().MaterialStates().Textures()) texture.flags &= ~kTextureMipChain;
  RemoveDithering();

  const MshScene& scene = Scene().Scene();
  for (MaterialState& state : Scene().MaterialStates().Materials()) {
    state.depth.valid = kDepthModeValid;
    state.depth.mode = DepthMode::Off;
    state.alphaRef = 1;
    // The size before the insertion is the index of this material, which pairs the state with the
    // scene's material of the same position.
    const auto index = static_cast<int>(materials_.size());
    materials_.emplace_back(*this, scene.materials[index].name, state).BuildAreas(scene, index);
  }
  return true;
}

KitMaterial* MaterialKit::FindMaterial(std::string_view name) {
  for (KitMaterial& material : materials_) {
    // When names repeat, the first material in file order is found.
    if (material.GetName() == name) return &material;
  }
  return nullptr;
}

void MaterialKit::SetDithering(bool on) {
  for (TextureDesc& texture : Scene().MaterialStates().Textures()) {
    texture.flags = on ? texture.flags | kTextureDither : texture.flags & ~kTextureDither;
  }
}

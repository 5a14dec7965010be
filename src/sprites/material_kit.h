#pragma once

#include <deque>
#include <string>

#include "sprites/area_map.h"
#include "sprites/kit.h"

struct MaterialState;
struct MshScene;

// A material of a kit with its areas: a font, or a sheet of pictures.
class KitMaterial final : public HandleTarget, public AreaMap {
 public:
  KitMaterial(Kit& kit, std::string_view name, MaterialState& state) : kit_(kit), name_(name), state_(state) {}

  // From the first part that uses the material: each pair of its vertices holds the corners of one area.
  void BuildAreas(const MshScene& scene, int materialIndex);

  // Fills the device texture, while there is one, with another picture.
  void LoadTexture(std::string_view file);
  // Loads a picture only for GetTexturePixel to read.
  void LoadTextureTemp(std::string_view file);
  uint32_t GetTexturePixel(int x, int y) const;
  void InitVideo(std::string_view file);

  Kit& GetKit() const { return kit_; }
  const std::string& GetName() const { return name_; }
  MaterialState& GetState() const { return state_; }

 private:
  TextureDesc* FindTexture() const;

  Kit& kit_;
  std::string name_;
  MaterialState& state_;
};

// The materials of a mesh file, for flat sprites.
class MaterialKit final : public Kit {
 public:
  using Kit::Kit;

  bool Load(std::string_view file) override;
  KitMaterial* FindMaterial(std::string_view name);

  // For the textures that are made from now on.
  void ActiveDithering() { SetDithering(true); }
  void RemoveDithering() { SetDithering(false); }

 private:
  void SetDithering(bool on);

  std::deque<KitMaterial> materials_;
};

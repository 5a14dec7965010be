#pragma once

#include <deque>
#include <string_view>

#include "core/handle.h"
#include "core/memory_block.h"

class MenuEngine;
class MshRenderScene;
struct TextureDesc;

void SetMainPicture(TextureDesc& texture, std::string_view file);

// A texture of a kit, as scripts hold it.
struct KitTexture final : HandleTarget {
  explicit KitTexture(TextureDesc& texture) : desc(texture) {}

  TextureDesc& desc;
};

// A mesh file loaded for the menus. Its textures are on the device only while something has acquired it.
class Kit : public HandleTarget {
 public:
  Kit(MenuEngine& engine, int slot);
  ~Kit() override;

  // Once, before anything else.
  [[nodiscard]] virtual bool Load(std::string_view file) = 0;

  // Both give the new count. A release too many is ignored.
  int Acquire();
  int Release();
  void Animate(float seconds);

  // Null when the scene has no such texture.
  KitTexture* GetTexture(int index);
  bool Owns(const TextureDesc* texture) const;
  MenuEngine& Engine() const { return engine_; }
  int Slot() const { return slot_; }

 protected:
  bool LoadScene(std::string_view file, bool merge);
  MshRenderScene& Scene() const { return *scene_; }
  virtual void UploadGeometry();
  virtual void ReleaseGeometry();

 private:
  MenuEngine& engine_;
  int slot_;
  int references_ = 0;
  BlockPtr<MshRenderScene> scene_;
  std::deque<KitTexture> textures_;
};

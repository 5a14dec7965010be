#pragma once

#include <memory>
#include <vector>

#include "core/slot_bit_set.h"
#include "graphics/command_records.h"
#include "graphics/pictures/tga_picture_loader.h"
#include "platform/device/adapter.h"
#include "platform/device/texture.h"

// The device's textures, and the way from pictures into them. Every format is kept with 8 bits a channel, so none needs
// dithering; what a format does to alpha is kept.
class TextureTable {
 public:
  TextureTable(int slotCount, const platform::Adapter& adapter);

  // Null for a slot that is not in use.
  platform::Texture* Find(int slot) const;
  TextureFormat FormatOf(int slot) const { return slots_[slot].format; }
  bool IsRenderTarget(int slot) const { return Find(slot) && slots_[slot].renderTarget; }
  bool HasRenderTargets() const;

  // Loads the pictures, makes the texture unless the record has one, and fills it.
  void Create(TextureDesc& desc);
  void LoadTexturePicture(TextureDesc& desc);
  // 0 outside the picture.
  void ReadPixel(PixelRecord& record) const;
  void Release(TextureDesc& desc);

 private:
  struct Slot {
    std::unique_ptr<platform::Texture> texture;
    TextureFormat format = TextureFormat::Argb8888;
    bool renderTarget = false;
  };

  Picture LoadPicture(const std::string& name, int halvings, const Recolor& recolor) const;
  void CreateTexture(TextureDesc& desc);
  void CreateCubeTexture(TextureDesc& desc);
  void AddTexture(TextureDesc& desc, platform::TextureShape shape);
  void CopyMipLevels(const TextureDesc& desc);
  void CopyCubeFaces(const TextureDesc& desc, int halvings);
  // Fills a level from the picture, and each further one from the one before.
  void CopyLevels(int slot, int face, int firstLevel, const Picture& picture);

  std::vector<Slot> slots_;
  SlotBitSet used_;
  int maxSize_;
  int maxCubeSize_;
  TgaPictureLoader loader_;
  Picture picture_;  // the main picture that was loaded last
};

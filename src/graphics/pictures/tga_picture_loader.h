#pragma once

#include <span>

#include "graphics/pictures/picture_loader.h"

// Prefers a reduced file to the whole picture, and a compressed twin to a plain file. "null.tga" stands in for a
// picture that cannot be read, and a built-in chequer for that.
class TgaPictureLoader final : public PictureLoader {
 public:
  void ReadInfo(std::string_view name, PathOrigin origin, PictureInfo& info) const override;
  void Load(std::string_view name, PathOrigin origin, Picture& picture, PictureInfo* info,
            int* halvings) const override;
  bool SaveBottomUp(std::string_view name, PathOrigin origin, const Picture& picture,
                    SavedPixels pixels) const override;
  bool SaveTopDown(std::string_view name, PathOrigin origin, const Picture& picture, SavedPixels pixels) const override;
  FileDepth GetFormatCode(std::string_view name, PathOrigin origin) const override;
  bool HasBinaryAlpha(std::string_view name, PathOrigin origin) const override;

  // Blends by the layer's alpha, and keeps the base's.
  static void ComposeLayer(std::span<const uint32_t> layer, std::span<uint32_t> base);
};

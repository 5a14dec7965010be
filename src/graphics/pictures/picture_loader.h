#pragma once

#include <string_view>

#include "core/paths.h"
#include "graphics/pictures/picture.h"
#include "graphics/pictures/pixel_colors.h"
#include "graphics/texture_desc.h"

struct PictureInfo {
  // What is asked.
  PictureFormat format = PictureFormat::Argb8888;
  int halvings = 0;     // each only while both sides exceed 4
  bool noEdge = false;  // halve without keeping the edges
  Recolor recolor;

  // What is found.
  int depth = 0;
  int width = 0;
  int height = 0;
  int widthHalvingCount = 0;
  int heightHalvingCount = 0;
  int storedWidth = 0;
  int storedHeight = 0;
};

// What a picture that is to be saved holds. 5-6-5 words are packed at its start.
enum class SavedPixels { Argb8888 = 0, Rgb565 = 2 };
enum class FileDepth { Bits32, Bits24, Bits16, Bits8, Other };

class PictureLoader {
 public:
  virtual ~PictureLoader() = default;

  virtual void ReadInfo(std::string_view name, PathOrigin origin, PictureInfo& info) const = 0;
  // Always gives a picture, if only a stand-in. `halvings` asks for a file that is reduced already, and becomes 0 when
  // there was one.
  virtual void Load(std::string_view name, PathOrigin origin, Picture& picture, PictureInfo* info,
                    int* halvings) const = 0;
  // The name says which row the picture has first.
  virtual bool SaveBottomUp(std::string_view name, PathOrigin origin, const Picture& picture,
                            SavedPixels pixels) const = 0;
  virtual bool SaveTopDown(std::string_view name, PathOrigin origin, const Picture& picture,
                           SavedPixels pixels) const = 0;
  virtual FileDepth GetFormatCode(std::string_view name, PathOrigin origin) const = 0;
  // Whether every pixel is wholly clear or wholly opaque.
  virtual bool HasBinaryAlpha(std::string_view name, PathOrigin origin) const = 0;
};

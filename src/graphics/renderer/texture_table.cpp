/*
 * Keeps textures in numbered slots and fills them from picture files. Create loads the main
 * picture with its layers into picture_, makes a texture if the record has none, and then
 * resamples the picture into each level or cube face. The record is updated on the way with its
 * slot, sizes, format and level count, and later steps read those values back. Since picture_ is
 * shared, it holds the last main picture loaded, whichever record that was for.
 */
#include "graphics/renderer/texture_table.h"

#include <algorithm>

#include "core/color.h"
#include "core/log.h"

namespace {

constexpr int kSmallestCube = 8;
constexpr PathOrigin kOrigin = PathOrigin::AsGiven;

// Nothing is block-compressed here.
TextureFormat AcceptedFormat(TextureFormat wanted) {
  const bool is16Bits =
      wanted == TextureFormat::Rgb565 || wanted == TextureFormat::Argb1555 || wanted == TextureFormat::Argb4444;
  return is16Bits ? wanted : TextureFormat::Argb8888;
}

platform::Size PictureSize(const TextureDesc& desc) {
  // Before a picture has been loaded, the size asked for in the record counts.
  if (desc.pictureWidth > 0 && desc.pictureHeight > 0) return {desc.pictureWidth, desc.pictureHeight};
  return {desc.width, desc.height};
}

int FullChain(platform::Size size) { return HalvingCount(std::max(size.width, size.height)) + 1; }

Picture WithOneBitOfAlpha(Picture picture) {
  // Alpha 128 becomes 255 and 127 becomes 0; the colour stays even where the pixel turns
  // transparent.
  for (uint32_t& pixel : picture.pixels) pixel = AlphaOf(pixel) >= 128 ? pixel | 0xFF000000 : pixel & 0x00FFFFFF;
  return picture;
}

}  // namespace

TextureTable::TextureTable(int slotCount, const platform::Adapter& adapter)
    : slots_(slotCount), used_(slotCount), maxSize_(adapter.maxTextureSize), maxCubeSize_(adapter.maxCubeSize) {}

platform::Texture* TextureTable::Find(int slot) const {
  return IsIndexOf(slot, slots_) ? slots_[slot].texture.get() : nullptr;
}

bool TextureTable::HasRenderTargets() const {
  return std::any_of(slots_.begin(), slots_.end(), [](const Slot& slot) { return slot.renderTarget; });
}

void TextureTable::Create(TextureDesc& desc) {
  // Taken before loading, which may clear the halvings in the flags; the other faces of a cube
  // still need the number.
  const int halvings = desc.Halvings();
  LoadTexturePicture(desc);
  // A record that already has a texture keeps it, with its size and format, and the new picture is
  // resampled to fit.
  if (!Find(desc.slot)) {
    desc.slot = kNoSlot;
    if (desc.flags & kTextureCube) {
      CreateCubeTexture(desc);
    } else {
      CreateTexture(desc);
    }
  }
  platform::Texture* texture = Find(desc.slot);
  if (!texture || desc.names.empty() || IsRenderTarget(desc.slot)) return;
  // Loading has set this to the picture's own count, which may differ from the levels the texture
  // really has.
  desc.levelCount = texture->Shape().levelCount;
  texture->SetMipMapped(true);
  if (texture->Shape().cube) {
    CopyCubeFaces(desc, halvings);
  } else {
    CopyMipLevels(desc);
  }
}

void TextureTable::LoadTexturePicture(TextureDesc& desc) {
  if (desc.names.empty()) return;
  const int halvings = desc.Halvings();
  int halvingsLeft = halvings;
  PictureInfo info{.recolor = desc.recolors[0]};
  loader_.Load(desc.names[0], kOrigin, picture_, &info, &halvingsLeft);
  // The loader has done all the halvings itself, so the flag must go or CreateTexture would shrink
  // the size a second time.
  if (halvingsLeft == 0) desc.flags &= ~kTextureHalvingsMask;

  // Layer 0 is the main picture. The first empty name ends the list, even if names follow it.
  for (int i = 1; i < TextureDesc::kLayerCount && !desc.layerNames[i].empty(); ++i) {
    // Only one of the two may have a reduced file, so their sizes can differ.
    const Picture layer = LoadPicture(desc.layerNames[i], halvings - halvingsLeft, desc.recolors[i]);
    TgaPictureLoader::ComposeLayer(Resample(layer, picture_.width, picture_.height).pixels, picture_.pixels);
  }
  desc.pictureWidth = info.width;
  desc.pictureHeight = info.height;
  desc.levelCount = std::max(info.widthHalvingCount, info.heightHalvingCount) + 1;
  // For a cube the further names are faces, not levels.
  if (desc.levelPictureCount > 1 && !(desc.flags & kTextureCube)) desc.flags |= kTextureLevelPictures;
}

void TextureTable::ReadPixel(PixelRecord& record) const {
  if (!record.texture || record.texture->names.empty()) return;
  const int width = record.texture->pictureWidth;
  const int height = record.texture->pictureHeight;
  // Rows are counted from the other end: in a picture 4 high, y 0 reads stored row 3. The pixels
  // come from picture_, so this texture's picture must be the one loaded last.
  const int64_t index = (int64_t{height} - 1 - record.y) * width + record.x;
  const bool inside = record.x >= 0 && record.x < width && record.y >= 0 && IsIndexOf(index, picture_.pixels);
  record.color = inside ? picture_.pixels[index] : 0;
}

void TextureTable::Release(TextureDesc& desc) {
  // Destroys the texture. A stage that still holds the number gets null from Find until the slot
  // is used again.
  if (Find(desc.slot)) slots_[desc.slot] = {};
  used_.Release(desc.slot);
  desc.slot = kNoSlot;
}

Picture TextureTable::LoadPicture(const std::string& name, int halvings, const Recolor& recolor) const {
  Picture picture;
  PictureInfo info{.recolor = recolor};
  loader_.Load(name, kOrigin, picture, &info, &halvings);
  return picture;
}

void TextureTable::CreateTexture(TextureDesc& desc) {
  // A side of 256 with 2 halvings becomes 64. The clamp keeps small sides from reaching 0 and
  // large ones within the adapter's limit.
  const auto reduce = [&](int side) { return std::clamp(side >> desc.Halvings(), 1, maxSize_); };
  const platform::Size picture = PictureSize(desc);
  platform::TextureShape shape{.size = {reduce(picture.width), reduce(picture.height)}};
  // Only the first level of a target is ever drawn to.
  if ((desc.flags & kTextureMipChain) && !(desc.flags & kTextureRenderTarget)) {
    // Each halving takes a level off the top: 9 levels with 2 halvings leave 7. A count of 0 or
    // less asks for the full chain, which is also the upper limit.
    const int wanted = desc.levelCount - desc.Halvings();
    shape.levelCount = wanted > 0 ? std::min(wanted, FullChain(shape.size)) : FullChain(shape.size);
  }
  AddTexture(desc, shape);
}

void TextureTable::CreateCubeTexture(TextureDesc& desc) {
  // Faces are square, and the width alone decides their side.
  const int side = std::clamp(PictureSize(desc).width >> desc.Halvings(), kSmallestCube, maxCubeSize_);
  const platform::Size size = {side, side};
  AddTexture(desc, {.size = size, .levelCount = desc.flags & kTextureMipChain ? FullChain(size) : 1, .cube = true});
}

void TextureTable::AddTexture(TextureDesc& desc, platform::TextureShape shape) {
  const std::optional<int> slot = used_.Acquire();
  // The record keeps kNoSlot from Create, which then finds no texture and stops.
  if (!slot) return LogPrintf("No room for another texture\n");
  desc.slot = *slot;
  desc.format = AcceptedFormat(desc.format);
  desc.width = shape.size.width;
  desc.height = shape.size.height;
  desc.levelCount = shape.levelCount;
  shape.hasAlpha = desc.format != TextureFormat::Rgb565;
  const bool renderTarget = (desc.flags & kTextureRenderTarget) && !shape.cube;
  slots_[*slot] = {std::make_unique<platform::Texture>(shape), desc.format, renderTarget};
  // Create fills the rest from their pictures. Render targets and textures without names get no
  // picture there, so their levels are written from an empty one here.
  if (!desc.names.empty() && !renderTarget) return;
  for (int face = 0; face < (shape.cube ? platform::kCubeFaceCount : 1); ++face) CopyLevels(*slot, face, 0, Picture());
}

void TextureTable::CopyMipLevels(const TextureDesc& desc) {
  CopyLevels(desc.slot, 0, 0, picture_);
  if (!(desc.flags & kTextureLevelPictures)) return;
  const int count = std::min({desc.levelPictureCount, static_cast<int>(desc.names.size()), desc.levelCount});
  // Each call also refills all levels below its own. With 3 pictures and 5 levels, the last
  // picture makes levels 2, 3 and 4, so the order must be ascending.
  for (int level = 1; level < count; ++level) CopyLevels(desc.slot, 0, level, LoadPicture(desc.names[level], 0, {}));
}

void TextureTable::CopyCubeFaces(const TextureDesc& desc, int halvings) {
  for (int face = 0; face < platform::kCubeFaceCount; ++face) {
    // Face 0 uses the main picture, and so does each face that has no name of its own.
    const bool ownPicture = face > 0 && IsIndexOf(face, desc.names);
    CopyLevels(desc.slot, face, 0, ownPicture ? LoadPicture(desc.names[face], halvings, {}) : picture_);
  }
}

void TextureTable::CopyLevels(int slot, int face, int firstLevel, const Picture& picture) {
  // The slot must be in use; there is no check for null.
  platform::Texture& texture = *Find(slot);
  const bool oneBit = FormatOf(slot) == TextureFormat::Argb1555;
  Picture scaled;
  for (int level = firstLevel; level < texture.Shape().levelCount; ++level) {
    const platform::Size size = texture.LevelSize(level);
    scaled = Resample(level == firstLevel ? picture : scaled, size.width, size.height);
    if (oneBit) {
      // The cut to one bit is made on a copy, so the next level is still scaled from the full
      // alpha and not from values already rounded.
      texture.Write(face, level, WithOneBitOfAlpha(scaled).pixels);
    } else {
      texture.Write(face, level, scaled.pixels);
    }
  }
}

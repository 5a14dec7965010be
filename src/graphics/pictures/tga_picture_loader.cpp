#include "graphics/pictures/tga_picture_loader.h"

#include <algorithm>
#include <string>

#include "core/chunk_reader.h"
#include "core/color.h"
#include "core/log.h"
#include "graphics/pictures/tga_reader.h"
#include "graphics/pictures/tga_writer.h"
#include "platform/files.h"

namespace {

constexpr int kSmallestHalved = 4;

// The twin holds a whole TGA file in its first chunk. The bytes are copied out because the reader
// ends with this function.
std::optional<Bytes> ReadTwin(const std::string& path) {
  ChunkReader reader;
  if (!reader.Open(ReplaceExtension(path, "ztz")) || !reader.EnterChunk()) return std::nullopt;
  const ByteView content = reader.ReadBytes(static_cast<int64_t>(reader.Content().Remaining()));
  return Bytes(content.begin(), content.end());
}

std::optional<Bytes> ReadPlain(const std::string& path) { return platform::ReadFile(ReplaceExtension(path, "tga")); }

std::optional<Bytes> ReadEither(const std::string& path) {
  std::optional<Bytes> twin = ReadTwin(path);
  return twin ? twin : ReadPlain(path);
}

// Encoded as a file so that it takes the same way through DecodeTga as a real picture. Adding the
// row number shifts the pattern by one on each row: pixel 0 is magenta, but pixel 8, just below
// it, is grey.
Bytes Placeholder() {
  constexpr int kSide = 8;
  Picture picture(kSide, kSide);
  for (int i = 0; i < kSide * kSide; ++i) picture.pixels[i] = (i / kSide + i) % 2 == 0 ? 0xFFFF00FF : 0xFF404040;
  return EncodeTga(picture);
}

// Gives the depth of the file that was decoded in the end.
int DecodeOrStandIn(std::optional<Bytes> file, std::string_view name, Picture& picture) {
  // A failed decode leaves the picture as it was, so the next candidate can be tried on it.
  if (!file || !DecodeTga(*file, picture)) {
    LogPrintf("Picture %s : %s\n", file ? "damaged" : "not found", std::string(name).c_str());
    file = platform::ReadFile(ComposePath("null.tga", PathOrigin::BaseDirectory));
    while (!file || !DecodeTga(*file, picture)) file = Placeholder();
  }
  return ByteReader(*file).Read<TgaHeader>().depth;
}

void DescribeSize(const Picture& picture, PictureInfo& info) {
  info.width = picture.width;
  info.height = picture.height;
  info.widthHalvingCount = HalvingCount(picture.width);
  info.heightHalvingCount = HalvingCount(picture.height);
}

// For 5-6-5 pixels, the words at the start of the picture are rewritten as the 5-5-5 that a 16-bit
// TGA holds.
Bytes Encode(const Picture& picture, SavedPixels pixels, RowOrder order) {
  if (pixels == SavedPixels::Argb8888) return EncodeTga(picture, order);
  if (pixels != SavedPixels::Rgb565) return {};
  Bytes bytes = EncodeTgaHeader(picture, 16, order);
  // The picture still has one 32-bit element per pixel, so the words fill the first half of its
  // memory.
  ByteReader words(AsBytes(picture.pixels.data(), picture.pixels.size() * sizeof(uint16_t)));
  while (words.Remaining() > 0) {
    const auto word = words.Read<uint16_t>();
    // Red and green move down a bit and green loses its lowest, while blue stays: 0x8204 becomes
    // 0x4104.
    AppendValue<uint16_t>(bytes, (word >> 1 & 0x7FE0) | (word & 0x1F));
  }
  return bytes;
}

}  // namespace

// Decodes the whole picture to learn its size, which is given before any halving. The stored sizes
// are left untouched.
void TgaPictureLoader::ReadInfo(std::string_view name, PathOrigin origin, PictureInfo& info) const {
  Picture picture;
  info.depth = DecodeOrStandIn(ReadPlain(ComposePath(name, origin)), name, picture);
  DescribeSize(picture, info);
}

void TgaPictureLoader::Load(std::string_view name, PathOrigin origin, Picture& picture, PictureInfo* info,
                            int* halvings) const {
  std::optional<Bytes> file;
  if (halvings && *halvings > 0) {
    file = ReadEither(ComposePath(ReducedPictureName(name, *halvings), origin));
    // Tells the caller that no reduction is left to do. If `halvings` points at info->halvings,
    // this also keeps the loop below from halving again.
    if (file) *halvings = 0;
  }
  if (!file) file = ReadEither(ComposePath(name, origin));
  const int depth = DecodeOrStandIn(std::move(file), name, picture);
  // Without info the picture stays whole and in 32 bits.
  if (!info) return;

  info->depth = depth;
  info->storedWidth = picture.width;
  info->storedHeight = picture.height;
  // With three halvings asked, 64 x 16 becomes 32 x 8 and then 16 x 4, where the shorter side
  // stops it.
  for (int i = 0; i < info->halvings && std::min(picture.width, picture.height) > kSmallestHalved; ++i) {
    Halve(picture, !info->noEdge);
  }
  DescribeSize(picture, *info);
  // While the pixels still have their 32 bits.
  RecolorPixels(picture.pixels, info->recolor);
  // Has to come last, since halving and recolouring work on 32-bit pixels. The vector keeps its
  // length, whatever the format.
  ConvertPixels(picture.pixels, info->format);
}

bool TgaPictureLoader::SaveBottomUp(std::string_view name, PathOrigin origin, const Picture& picture,
                                    SavedPixels pixels) const {
  return platform::WriteFile(ComposePath(name, origin), Encode(picture, pixels, RowOrder::BottomUp));
}

bool TgaPictureLoader::SaveTopDown(std::string_view name, PathOrigin origin, const Picture& picture,
                                   SavedPixels pixels) const {
  return platform::WriteFile(ComposePath(name, origin), Encode(picture, pixels, RowOrder::TopDown));
}

FileDepth TgaPictureLoader::GetFormatCode(std::string_view name, PathOrigin origin) const {
  const Bytes file = ReadPlain(ComposePath(name, origin)).value_or(Bytes());
  switch (ByteReader(file).Read<TgaHeader>().depth) {
    case 32: return FileDepth::Bits32;
    case 24: return FileDepth::Bits24;
    case 16: return FileDepth::Bits16;
    case 8: return FileDepth::Bits8;
    default: return FileDepth::Other;
  }
}

// A missing file counts as binary. One of another depth, or one that cannot be decoded, does not.
bool TgaPictureLoader::HasBinaryAlpha(std::string_view name, PathOrigin origin) const {
  const std::optional<Bytes> file = ReadPlain(ComposePath(name, origin));
  if (!file) return true;
  Picture picture;
  if (ByteReader(*file).Read<TgaHeader>().depth != 32 || !DecodeTga(*file, picture)) return false;
  return std::all_of(picture.pixels.begin(), picture.pixels.end(),
                     [](uint32_t pixel) { return AlphaOf(pixel) == 0 || AlphaOf(pixel) == 255; });
}

void TgaPictureLoader::ComposeLayer(std::span<const uint32_t> layer, std::span<uint32_t> base) {
  for (size_t i = 0; i < std::min(layer.size(), base.size()); ++i) {
    const int alpha = AlphaOf(layer[i]);
    // Dividing by 256 loses a little, so blending with alpha 0 would still turn a base of 200 into
    // 199.
    if (alpha == 0) continue;
    const auto blend = [&](auto channel) {
      return channel(base[i]) * (255 - alpha) / 256 + channel(layer[i]) * alpha / 256;
    };
    base[i] = MakeColor(blend(RedOf), blend(GreenOf), blend(BlueOf), AlphaOf(base[i]));
  }
}

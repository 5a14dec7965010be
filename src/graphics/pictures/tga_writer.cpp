/*
 * Builds TGA files in memory from a header and the pixels as they stand, and writes them out plain
 * or compressed.
 */
#include "graphics/pictures/tga_writer.h"

#include "core/chunk_writer.h"
#include "core/paths.h"
#include "platform/files.h"

Bytes EncodeTgaHeader(const Picture& picture, int depth, RowOrder order) {
  Bytes bytes;
  // The header has 16 bits for each side, so 65535 is the largest it can tell.
  AppendValue(bytes, TgaHeader{.width = static_cast<uint16_t>(picture.width),
                               .height = static_cast<uint16_t>(picture.height),
                               .depth = static_cast<uint8_t>(depth),
                               .rowOrder = order});
  return bytes;
}

Bytes EncodeTga(const Picture& picture, RowOrder order) {
  Bytes bytes = EncodeTgaHeader(picture, 32, order);
  AppendBytes(bytes, AsBytes(picture.pixels.data(), picture.pixels.size() * sizeof(uint32_t)));
  return bytes;
}

bool WriteTga(std::string_view fileName, const Picture& picture, RowOrder order) {
  return platform::WriteFile(fileName, EncodeTga(picture, order));
}

bool WriteZtz(std::string_view fileName, const Picture& picture) {
  ChunkWriter writer(ChunkCompression::Zlib);
  if (!writer.Open(ReplaceExtension(fileName, "ztz"))) return false;
  // The loader's ReadTwin enters one chunk and takes all of it as the file, so header and pixels
  // must go into the same one.
  writer.BeginChunk(0);
  writer.WriteBytes(EncodeTga(picture));
  writer.EndChunk();
  return writer.Close();
}

/*
 * Decodes the input as a TGA picture, which must come back equal after it is encoded and decoded
 * again, and then puts it through halving, resampling, recolouring and conversion.
 */
#include <cstdlib>

#include "fuzz/driver.h"
#include "graphics/pictures/pixel_colors.h"
#include "graphics/pictures/tga_reader.h"
#include "graphics/pictures/tga_writer.h"
#include "graphics/texture_desc.h"

std::vector<Bytes> FuzzSeeds() {
  const Picture picture(6, 5, 0x80336699);
  std::vector<Bytes> seeds = {EncodeTga(picture)};
  for (int depth : {8, 16, 24}) {
    seeds.push_back(EncodeTgaHeader(picture, depth, RowOrder::TopDown));
    // Pads the header with pixel data, far more than the 90 bytes that 6 by 5 pixels take at 24
    // bits.
    seeds.back().resize(900, 7);
  }
  return seeds;
}

void FuzzOne(ByteView input) {
  Picture picture;
  if (!DecodeTga(input, picture)) return;
  Picture again;
  if (!DecodeTga(EncodeTga(picture), again) || again != picture) std::abort();

  Halve(picture, true);
  picture = Resample(picture, 7, 3);
  // The recolouring is taken from the input's own last bytes, so that the fuzzer varies it too.
  RecolorPixels(picture.pixels, ByteReader(input.last(sizeof(Recolor))).Read<Recolor>());
  ConvertPixels(picture.pixels, PictureFormat::Rgb565);
}

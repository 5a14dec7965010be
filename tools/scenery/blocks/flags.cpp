/*
 * Writes a mesh file for each flag design, with a looping clip whose every frame is a freshly
 * shaped cloth of three bands.
 */
#include "tools/scenery/blocks/flags.h"

#include "core/numbers.h"
#include "tools/scenery/blocks/block_file.h"
#include "tools/scenery/solids.h"

namespace {

constexpr int kFrames = 24;
constexpr int kBands = 3;
constexpr float kLength = 3;

Shape Cloth(const FlagDesign& design, float phase) {
  Shape cloth;
  for (int band = 0; band < kBands; ++band) {
    Shape strip = GridShape(8, 1, [&](float u, float v) {
      // Neighbouring bands share their edge: the top of band 0 and the foot of band 1 are both at
      // a third of the height.
      const float height = (band + v) / kBands;
      const float wave = 7 * u + 1.4f * height - phase;
      // Every displacement grows with u, so the hoist stays still.
      return Vector3{u * kLength, height * kFlagHeight - u * (0.3f * u + 0.06f * std::cos(wave)),
                     0.34f * u * std::sin(wave)};
    });
    cloth.Append(strip.Paint(band == 1 ? design.band : design.field));
  }
  return TwoSided(cloth);
}

}  // namespace

bool WriteFlags() {
  return std::ranges::all_of(kFlags, [](const FlagDesign& design) {
    BlockFile file(std::string("msh/actors/flags/") + design.file);
    file.Builder().AddClip({.name = "flying", .frameCount = kFrames}, [&](int, int frame) {
      // Frame 24 would equal frame 0, so the clip loops without a jump.
      return Model{file.Painted(Cloth(design, 2 * kPi * frame / kFrames))};
    });
    return file.Save();
  });
}

/*
 * Paints the textures for coats, tack, saddle cloths, silks and shadows and saves them below the
 * working directory. WriteHorsePictures makes one CoatMap, which the coat and tack steps share,
 * and runs five steps joined by &&. The first failure therefore skips the remaining steps, and
 * pictures saved before it stay on disk.
 */
#include "tools/horses/horse_pictures.h"

#include "core/log.h"
#include "tools/horses/tack.h"

namespace {

constexpr int kLargestField = 20;

std::string HorsePicture(const std::string& name) { return "Textures/horse/" + name + ".tga"; }

std::string GarmentStem(Garment garment) {
  constexpr const char* kNames[] = {"jacket", "sleeves", "cap"};
  // The garment's code is the index, so the names have to stand in the order of those codes.
  return std::string("Textures/jockey/") + kNames[CodeOf(garment)];
}

bool WriteCoats(const CoatMap& map) {
  std::vector<Canvas> markings;
  for (int marking = 1; marking <= kMarkingCount; ++marking) {
    markings.push_back(PaintMarking(map, marking));
    if (!markings.back().Save(HorsePicture("marking_" + std::to_string(marking)))) return false;
  }
  // Looks are numbered straight through: a plain coat, then that coat with each marking. With M
  // markings, coat 1 takes looks 1 to M + 1 and coat 2 starts at M + 2, so the nesting of these
  // loops fixes which file holds which look.
  int look = 1;
  for (int coat = 1; coat <= kCoatCount; ++coat) {
    const Canvas plain = PaintCoat(map, coat);
    if (!plain.Save(CoatPicture(coat)) || !plain.Save(PortraitPicture(look++))) return false;
    for (const Canvas& marking : markings) {
      // Drawn on a copy, or the markings would pile up on one another.
      Canvas marked = plain;
      marked.Draw(marking, 0, 0);
      if (!marked.Save(PortraitPicture(look++))) return false;
    }
  }
  return true;
}

bool WriteTack(const CoatMap& map) {
  return PaintRidingTack(map).Save(HorsePicture("bridle")) && PaintBlinkers(map).Save(HorsePicture("blinkers")) &&
         PaintBandages(map).Save(HorsePicture("bandages")) && PaintNoseband(map).Save(HorsePicture("noseband")) &&
         PaintHarness(map, 0xFF1A181A).Save(HorsePicture("harness_black")) &&
         PaintHarness(map, 0xFFF0EEE8).Save(HorsePicture("harness_white"));
}

bool WriteNumbers() {
  const auto font = platform::Font::Open("DejaVu Sans", kClothFontSize, platform::FontWeight::Bold);
  if (!font) {
    LogPrintf("There is no font for the saddle cloths\n");
    return false;
  }
  for (int number = 1; number <= kLargestField; ++number) {
    if (!PaintSaddleCloth(*font, number).Save(NumberPicture(number))) return false;
  }
  return true;
}

bool WriteSilks() {
  for (const Garment garment : {Garment::Jacket, Garment::Sleeves, Garment::Cap}) {
    if (!PaintGarment(garment).Save(GarmentPicture(garment))) return false;
    for (int pattern = 1; pattern <= PatternCount(garment); ++pattern) {
      const std::string name = GarmentStem(garment) + "_" + std::to_string(pattern) + ".tga";
      if (!PaintPattern(garment, pattern).Save(name)) return false;
    }
  }
  return PaintSwatches().Save(kSwatchPicture);
}

bool WriteShadows() {
  Canvas blob(64, 64);
  // Black whose opacity falls from 0x90 in the middle to nothing at radius 31, just inside the
  // edge of the 64 pixel canvas, so the blob has no visible border.
  blob.Fill(RadialGradient({32, 32}, 31, {{0, 0x90000000}, {0.45f, 0x78000000}, {0.8f, 0x20000000}, {1, 0}}));
  // The two larger canvases are saved as constructed, with nothing painted on them.
  return blob.Save(kBlobPicture) && Canvas(128, 128).Save(kSilhouettePicture) &&
         Canvas(256, 256).Save(HorsePicture("shadow2_256"));
}

}  // namespace

std::string CoatPicture(int coat) { return HorsePicture("coat_" + std::to_string(coat)); }

std::string PortraitPicture(int look) { return HorsePicture("portraits/" + std::to_string(look)); }

std::string NumberPicture(int number) { return HorsePicture("numeros/" + std::to_string(number)); }

std::string GarmentPicture(Garment garment) { return GarmentStem(garment) + ".tga"; }

bool WriteHorsePictures() {
  const CoatMap map;
  return WriteCoats(map) && WriteTack(map) && WriteNumbers() && WriteSilks() && WriteShadows();
}

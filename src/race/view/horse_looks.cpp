/*
 * Composes the texture descriptions that tell a runner apart, from the rows that the game's tables
 * join to its horse and stable. Coat and silks start from a base picture, on which AddLayer stacks
 * further ones. The tack is drawn at random, so a second call for the same horse can give another
 * result.
 */
#include "race/view/horse_looks.h"

#include <algorithm>

#include "core/log.h"
#include "core/random.h"
#include "race/view/race_assets.h"
#include "schema/game_joins.h"

namespace {

// Lends its silks to a horse that has no stable.
constexpr int kDefaultStable = 37;

// Rows of TGA_Cheval.
constexpr int kRidingTack = 9;
constexpr int kUsualHarness = 13;
constexpr int kOtherHarness = 14;
constexpr std::array kColouredTack = {10, 11, 12};
// Rows of TGA_Jockey.
constexpr std::array kSilkBases = {1, 3, 4};

void AddLayer(TextureDesc& texture, const std::string& picture, const Recolor& recolor = {}) {
  // Place 0 belongs to the base picture. The search stops at the first place with no name, and
  // with none left the layer is dropped.
  const auto free = std::find(texture.layerNames.begin() + 1, texture.layerNames.end(), "");
  if (free == texture.layerNames.end() || picture.empty() || !IsPictureAvailable(picture)) return;
  *free = picture;
  texture.recolors[free - texture.layerNames.begin()] = recolor;
}

Recolor ColourOf(const GameJoins& joins, int key) {
  return {.hue = joins.colors.hue[key],
          .lightness = joins.colors.luminance[key],
          .saturation = joins.colors.saturation[key]};
}

// The jacket is part 0, the sleeves 1 and the cap 2.
TextureDesc Silk(const GameJoins& joins, int stable, int part) {
  const std::array patterns = {&joins.jacketPatterns, &joins.sleevePatterns, &joins.capPatterns};
  TextureDesc silk{.names = {joins.jockeyTextures.value[kSilkBases[part]]}};
  silk.recolors[0] = ColourOf(joins, joins.stables.backgroundColors[part][stable]);
  AddLayer(silk, patterns[part]->value[joins.stables.patterns[part][stable]],
           ColourOf(joins, joins.stables.patternColors[part][stable]));
  return silk;
}

TextureDesc Coat(const GameJoins& joins, int coat, bool inHarness, const Recolor& stableColour) {
  const Field<std::string>& pictures = joins.horseTextures.value;
  TextureDesc texture{.names = {pictures[joins.coats.texture[coat]]}};
  AddLayer(texture, pictures[joins.coats.spotsTexture[coat]]);
  // The harness is drawn at six to four; a ridden horse uses no random number here.
  AddLayer(texture, pictures[!inHarness ? kRidingTack : (RandUnit() < 0.6f ? kUsualHarness : kOtherHarness)]);
  for (const int row : kColouredTack) {
    // Each piece is drawn on its own, so about one horse in three (0.7 cubed, or 0.343) is given
    // none.
    if (RandUnit() < 0.3f) AddLayer(texture, pictures[row], stableColour);
  }
  return texture;
}

}  // namespace

HorseLooks ReadHorseLooks(const GameJoins& joins, int horse, int number, bool inHarness) {
  const int stable = joins.horses.stable[horse] != 0 ? joins.horses.stable[horse] : kDefaultStable;
  HorseLooks looks;
  // This relies on jacket, sleeves and cap standing next to each other in RunnerPicture, in the
  // order of kSilkBases.
  for (int part = 0; part < std::ssize(kSilkBases); ++part) looks[kJacket + part] = Silk(joins, stable, part);
  // The silks come first because the coloured tack takes the jacket's background colour.
  looks[kCoat] = Coat(joins, joins.horses.coat[horse], inHarness, looks[kJacket].recolors[0]);
  looks[kSaddleCloth].names = {FormatText("Textures/horse/numeros/%i.tga", number)};
  return looks;
}

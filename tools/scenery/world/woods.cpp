/*
 * Plants the trees. Nursery prepares a few shapes of each species once; groves near the track use
 * the close ones, and woods further out the distant ones. Each tree has to claim its ground and is
 * left out if the place is taken. The choices come from site.dice, so adding or removing a draw
 * changes the planting that follows.
 */
#include "tools/scenery/solids.h"
#include "tools/scenery/world/world.h"

namespace {

constexpr int kVariants = 4;

// A few shapes of one species, which are planted over and over.
struct Stock {
  float radius = 0;
  std::vector<Shape> close;
  std::vector<Shape> distant;
};

std::vector<Stock> Nursery(const Setting& setting) {
  std::vector<Stock> nursery;
  for (const Species& species : setting.trees) {
    Stock stock{CrownRadius(species.kind)};
    for (int variant = 0; variant < kVariants; ++variant) {
      const uint32_t foliage = Brightened(species.foliage, 0.91f + 0.06f * variant);
      stock.close.push_back(Tree(species.kind, foliage, variant * 7));
      stock.distant.push_back(DistantTree(species.kind, foliage, variant * 7));
    }
    nursery.push_back(stock);
  }
  return nursery;
}

void PlantClose(Site& site, const Stock& stock, const Vector3& foot, float fromTrack) {
  const float scale = site.dice.Between(0.8f, 1.25f);
  // Less than the crown is claimed, so crowns may mingle: with a radius of 5 and a scale of 1, two
  // trees may stand 6 m apart.
  if (!site.Claim(foot, stock.radius * scale * 0.6f)) return;
  site.Place(site.dice.Pick(stock.close), Pose(foot, foot.x, scale));
  if (site.isDetailed) site.CastShadow(foot, stock.radius * scale * 0.9f, stock.radius * scale * 0.5f, fromTrack);
}

// In small groups of a kind, on both sides of the track.
void PlantGroves(Site& site, const std::vector<Stock>& nursery) {
  // A lap of 2400 m with a woodedness of 1 gets 100 groves, or 36 in low detail; a woodedness of 4
  // only doubles that.
  const int groves = site.Afford(site.layout.LapLength() / 24 * std::sqrt(site.setting.woodedness));
  for (int grove = 0; grove < groves; ++grove) {
    const Stock& stock = site.dice.Pick(nursery);
    const float middle = site.layout.LapLength() * grove / groves;
    for (int left = 2 + site.dice.Below(3); left > 0; --left) {
      const float distance = middle + site.dice.Between(-16, 16);
      const float fromTrack = 21 + site.dice.Between(0, 20);
      // Two groves in five go to the infield. The terrain counts from the verge, 11 m beyond the
      // track, hence the subtraction.
      const Vector3 foot = grove % 5 < 2 ? site.layout.At(distance).Beside(-fromTrack)
                                         : site.terrain.At(distance / site.layout.LapLength(), fromTrack - 11);
      PlantClose(site, stock, foot, fromTrack);
    }
  }
}

// Thickest near the course, and thinning out up the hills.
void PlantWoods(Site& site, const std::vector<Stock>& nursery) {
  const float treeLine = std::min(site.setting.hillHeight * 0.55f, 110.0f);
  for (int wood = 0; wood < site.Afford(85 * site.setting.woodedness); ++wood) {
    const float share = site.dice.Between(0, 1);
    // The power draws woods toward the course: a draw of 0.5 gives about 182 m instead of 375.
    const float beyond = 65 + 620 * std::pow(site.dice.Between(0, 1), 2.4f);
    const Stock& commonest = site.dice.Pick(nursery);
    for (int tree = 0; tree < 9; ++tree) {
      const float along = site.dice.Between(-0.009f, 0.009f);
      const Vector3 foot = site.terrain.At(share + along, beyond + site.dice.Between(-18, 18));
      const Stock& stock = site.dice.Chance(0.7f) ? commonest : site.dice.Pick(nursery);
      // Trees grow with distance, by 0.5 at 600 m, yet each claims the same 2.5 m.
      const float scale = site.dice.Between(0.8f, 1.2f) + beyond / 1200;
      if (foot.y < treeLine) site.PlaceIfFree(site.dice.Pick(stock.distant), Pose(foot, foot.x, scale), 2.5f);
    }
  }
}

}  // namespace

void PlantTrees(Site& site) {
  const std::vector<Stock> nursery = Nursery(site.setting);
  PlantGroves(site, nursery);
  PlantWoods(site, nursery);
  for (const float share : {0.2f, 0.4f, 0.6f, 0.8f}) site.AddActor("BIRDS", site.terrain.At(share, 10), 30);
}

/*
 * Sets up what the riders see beyond the track, according to the setting of the course. Vistas
 * finds the two places on the lap that lie before the riders' eyes, RaiseMonument puts a large
 * building there and reserves a lane in front of it, and Strew fills in houses where the ground is
 * free. Monuments must come before villages, since both are put at the same vistas and the houses
 * would otherwise fill the view.
 */
#include "tools/scenery/colors.h"
#include "tools/scenery/props/furniture.h"
#include "tools/scenery/solids.h"
#include "tools/scenery/world/world.h"

namespace {

// The shares of the lap whose outside the riders look at, as they come down the straights.
std::array<float, 2> Vistas(const Site& site) {
  constexpr int kSteps = 100;
  std::array<float, 2> vistas{};
  const Vector3 home = site.layout.At(0).forward;
  for (size_t i = 0; i < vistas.size(); ++i) {
    // Looks ahead along the straight and about 37 degrees to its outer side. The second view
    // reverses both parts, because the back straight runs the other way.
    const Vector3 wanted = (i == 0 ? home : -home) + site.layout.At(0).outward * (i == 0 ? 0.75f : -0.75f);
    const auto fit = [&](float share) { return site.layout.At(share * site.layout.LapLength()).outward.Dot(wanted); };
    for (int step = 1; step < kSteps; ++step) {
      // Keeps the hundredth of the lap whose outward direction agrees best with the view. On a tie
      // the earlier one stays.
      if (fit(1.0f * step / kSteps) > fit(vistas[i])) vistas[i] = 1.0f * step / kSteps;
    }
  }
  return vistas;
}

// With a clearing before it.
void RaiseMonument(Site& site, const Shape& monument, float lapShare, float beyond, float scale = 1.3f) {
  site.Place(monument, Pose({}, 0, scale) * site.Afield(lapShare, beyond));
  // Circles of radius 32, 30 apart, overlap into a lane toward the track. For a monument 70 beyond
  // the verge they lie at 70, 40 and 10.
  for (int step = 0; 30 * step < beyond; ++step) site.Reserve(site.terrain.At(lapShare, beyond - 30 * step), 32);
}

// Puts things down at random between two distances from the verge, within `spread` of a share of the lap.
struct Scatter {
  int count = 0;
  float lapShare = 0;
  float spread = 0.5f;
  float nearest = 0;
  float farthest = 0;
  float radius = 0;
};

// The count is a number of attempts: where the ground is taken, nothing is put down and no other
// place is tried. The thing is made before that is known, so its dice are drawn either way.
void Strew(Site& site, const Scatter& scatter, const std::function<Shape()>& make) {
  for (int i = 0; i < site.Afford(scatter.count); ++i) {
    const float share = scatter.lapShare + site.dice.Between(-scatter.spread, scatter.spread);
    const Matrix4 placement = site.Afield(share, site.dice.Between(scatter.nearest, scatter.farthest));
    const Matrix4 askew = Pose({}, site.dice.Between(-0.7f, 0.7f));
    site.PlaceIfFree(make(), askew * placement, scatter.radius);
  }
}

Shape Dwelling(Site& site) {
  const float width = site.dice.Between(9, 16);
  const int floors = 1 + site.dice.Below(2);
  Masonry masonry = site.setting.masonry;
  masonry.wall = MixColors(masonry.wall, site.dice.Pick(kFestiveColors), 0.13f);
  if (site.course.setting == CourseSetting::Desert) return FlatRoofedHouse(width, floors, masonry.wall);
  return House(width, 8.5f, floors, masonry);
}

void RaiseVillage(Site& site, float lapShare, int houses) {
  // A radius of 12 holds the widest house, whose corners are about 9 from its middle at 16 by 8.5.
  Strew(site, {houses, lapShare, 0.045f, 35, 260, 12}, [&] { return Dwelling(site); });
}

void RaiseCity(Site& site) {
  constexpr std::array<uint32_t, 5> kFacades = {0xFFE9E4DA, 0xFF9DB8CE, 0xFFD9BFA0, 0xFF7F98B2, 0xFFC98F74};
  Strew(site, {.count = 38, .nearest = 70, .farthest = 110, .radius = 20}, [&] {
    return House(30, 11, 4, {site.dice.Pick(kFacades), site.setting.masonry.roof});
  });
  Strew(site, {.count = 110, .nearest = 260, .farthest = 800, .radius = 30}, [&] {
    const float width = site.dice.Between(26, 44);
    // The exponent makes tall towers rare: a draw of 0.5 gives about 18 floors, and 58 are reached
    // only at the very top of the range.
    const int floors = 10 + ToInt(48 * std::pow(site.dice.Between(0, 1), 2.5f));
    return Skyscraper(width, floors, site.dice.Pick(kFacades));
  });
  // Stopping 60 short of a full lap keeps the last light from crowding the first, at the post.
  for (int pole = 0; 110 * pole < site.layout.LapLength() - 60; ++pole) {
    site.PlaceIfFree(Floodlight(), site.Trackside(110 * pole, Terrain::kVerge + 3), 2);
  }
}

void LaunchBalloons(Site& site) {
  for (int i = 0; i < 7; ++i) {
    const Vector3 below = site.terrain.At(i / 7.0f, site.dice.Between(120, 420));
    // Balloons hang 35 to 85 above the ground, so they neither ask for free space nor reserve any.
    const Vector3 place = below + kUp * site.dice.Between(35, 85);
    site.Place(Balloon(site.dice.Pick(kFestiveColors), i % 2 ? kCream : kYellow), Pose(place, 0, 1.2f));
  }
}

void Graze(Site& site, const Shape& thing, int count) {
  for (int i = 0; i < site.Afford(count); ++i) {
    // Forms six groups, at 0.1 to 0.75 of the lap, which leaves the last quarter empty. Animals or
    // bales 0, 6, 12 and so on share a group.
    const float distance = site.layout.LapLength() * (0.1f + i % 6 * 0.13f) + site.dice.Between(-25, 25);
    // Turning by i radians makes neighbours face different ways without drawing dice.
    site.PlaceIfFree(thing, Pose({}, i) * site.Trackside(distance, -site.dice.Between(17, 42)), 1.5f);
  }
}

}  // namespace

void RaiseLandmarks(Site& site) {
  const auto [pastThePost, downTheBack] = Vistas(site);
  const Masonry& masonry = site.setting.masonry;
  switch (site.course.setting) {
    case CourseSetting::Farmland:
      RaiseMonument(site, Windmill(masonry), pastThePost, 70);
      RaiseMonument(site, Church(masonry), downTheBack, 120);
      Graze(site, HayBale(), 40);
      LaunchBalloons(site);
      break;
    case CourseSetting::Forest: RaiseMonument(site, Church({kWhite, masonry.roof}), pastThePost, 90); break;
    case CourseSetting::Lakeside:
      RaiseMonument(site, Chateau(masonry), pastThePost, 120, 1.6f);
      RaiseMonument(site, Church(masonry), downTheBack, 130);
      LaunchBalloons(site);
      break;
    case CourseSetting::Seaside:
      RaiseMonument(site, Chateau(masonry), pastThePost, 110);
      RaiseVillage(site, pastThePost + 0.05f, 22);
      RaiseVillage(site, -0.2f, 22);
      break;
    case CourseSetting::Mountains:
      RaiseMonument(site, Church({kWhite, kRed}), pastThePost, 110);
      LaunchBalloons(site);
      break;
    case CourseSetting::Moorland:
      for (const float vista : {pastThePost, downTheBack}) RaiseMonument(site, Keep(), vista, 230, 1.6f);
      Graze(site, Sheep(), 60);
      break;
    case CourseSetting::Desert:
      for (const float vista : {pastThePost, downTheBack}) RaiseMonument(site, DomedPalace(masonry), vista, 130, 1.5f);
      break;
    // Returns at once, because a city has no villages at its vistas.
    case CourseSetting::City: return RaiseCity(site);
  }
  // The other settings all get these two; the seaside has them besides its own pair.
  for (const float vista : {pastThePost, downTheBack}) RaiseVillage(site, vista, 22);
}

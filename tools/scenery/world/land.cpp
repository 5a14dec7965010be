/*
 * Lays the ground and the water: the infield, the plain and hills from site.terrain, then lakes
 * within the bends and, on a coast, a bay. Disc builds both the infield and the lakes, ring by
 * ring from the outside in. Flat layers are kept 0.02 or more apart in height, infield below lake
 * and lake below ripples, as surfaces at one height would flicker through each other. Lakes
 * reserve their ground, which keeps out whatever is later placed only where it is free.
 */
#include "tools/scenery/colors.h"
#include "tools/scenery/props/furniture.h"
#include "tools/scenery/solids.h"
#include "tools/scenery/world/world.h"

namespace {

constexpr uint32_t kShallows = 0xFF55C2CC;
constexpr uint32_t kLakeWater = 0xFF5FAEDC;
constexpr uint32_t kDeepWater = 0xFF2A76BC;

// Rings of `columns` vertices, each of them clockwise, from the outermost to the innermost.
Shape Disc(int columns, int rings, const std::function<MshVertex(float turn, int ring)>& vertexAt) {
  Shape disc;
  for (int ring = 0; ring < rings; ++ring) {
    for (int column = 0; column < columns; ++column) {
      const int index = disc.AddVertex(vertexAt(1.0f * column / columns, ring));
      // The last column joins up with the first: with 36 columns, vertex 71 is followed by 36. The
      // outermost ring has nothing outside it to join, so quads start with the second.
      const int next = ring * columns + (column + 1) % columns;
      if (ring > 0) disc.AddQuad(index - columns, next - columns, next, index);
    }
  }
  return disc;
}

void LayInfield(Site& site) {
  // The first ring lies under the service road, and the last is the middle.
  constexpr std::array kFromRail = {11.0f, 18.0f, 32.0f, 58.0f};
  // Disc wants its rings clockwise, so on a left-handed course the lap is walked backward.
  const float lap = site.course.hand == Hand::Right ? site.layout.LapLength() : -site.layout.LapLength();
  site.AddGround(Disc(96, kFromRail.size() + 1, [&](float turn, int ring) {
    const float fromRail = kFromRail[std::min<size_t>(ring, kFromRail.size() - 1)];
    // In the extra ring all the columns meet at the origin, which must therefore lie inside the
    // track. Its colour is taken as for the innermost distance, 58.
    const Vector3 place = IsIndexOf(ring, kFromRail) ? site.layout.At(turn * lap).Beside(-fromRail) : Vector3();
    return MshVertex{place - kUp * 0.02f, kUp, site.terrain.GroundColor(place, fromRail)};
  }));
}

void AddRipple(Site& site, const Vector3& place, float size) {
  site.Add(Finish::Plain, Facet({{-1.8f, 0, 0}, {0, 0, 0.22f}, {1.8f, 0, 0}, {0, 0, -0.22f}}, 0xFFBFE4F4),
           Pose(place + kUp * 0.02f, 0.5f, size * site.dice.Between(0.5f, 1.3f)));
}

void DigLake(Site& site, const Bend& bend) {
  struct Shore {
    float share;
    uint32_t color;
  };
  constexpr std::array<Shore, 5> kShores = {
      {{1, 0xFFD9CC9C}, {0.97f, 0xFFD9CC9C}, {0.96f, 0xFF8FD0E4}, {0.7f, kLakeWater}, {0, 0xFF4A98D2}}};
  const Vector3 centre = {bend.x, 0.02f, bend.z};
  const float radius = bend.radius - 17;
  const auto at = [&](float turn, float share) {
    // The noise runs over 7 units in a full turn and makes the outline wavy. Sand, water and reeds
    // go through here, so they follow the same shore.
    const float reach = radius * (0.86f + 0.14f * SmoothNoise({turn * 7, 0}, ToInt(bend.x), 7));
    return centre + Heading(-2 * kPi * turn) * (reach * share);
  };
  site.Reserve(centre, radius * 0.95f);
  site.Add(Finish::Plain, Disc(36, kShores.size(), [&](float turn, int ring) {
             return MshVertex{at(turn, kShores[ring].share), kUp, kShores[ring].color};
           }));
  // At 0.965 the reeds stand between the sand, which ends at 0.97, and the water, which begins at
  // 0.96.
  for (int i = 0; i < site.Afford(26); ++i) site.Place(Reeds(i), Pose(at(site.dice.Between(0, 1), 0.965f), i));
  for (int i = 0; i < site.Afford(220); ++i) {
    const float turn = site.dice.Between(0, 1);
    // The small exponent crowds the ripples toward the shore: a draw of 0.5 lands at 0.74 of the
    // way out.
    AddRipple(site, at(turn, 0.91f * std::pow(site.dice.Between(0, 1), 0.3f)), 1);
  }
  for (int boat = 0; boat < 3; ++boat) {
    const Vector3 mooring = centre + Heading(boat * 2.2f) * (radius * site.dice.Between(0.3f, 0.7f));
    site.Place(SailingBoat(site.dice.Pick(kFestiveColors)), Pose(mooring, boat, 0.55f));
  }
}

// It begins under the beach.
void FloodBay(Site& site) {
  constexpr float kReach = 2400, kOffing = 650;
  float shore = 0;
  // The shore lies beyond the verge of whichever bend reaches farthest in z, so the sea stays
  // clear of the track.
  for (const Bend& bend : site.course.bends) shore = std::max(shore, bend.z + bend.radius + Terrain::kVerge);
  Shape sea = GridShape(6, 12, [&](float u, float v) {
    // It swells toward the horizon: from the saddle a level sea would be a mere line.
    const float out = v * v * v * (kReach - shore), swell = std::max(out - kOffing, 0.0f) * 0.04f;
    return Vector3{(2 * u - 1) * kReach, kSeaLevel + swell, shore + out};
  });
  for (MshVertex& vertex : sea.vertices)
    vertex.color = MixColors(kShallows, kDeepWater, (vertex.position.z - shore - 20) / 130);
  site.Add(Finish::Plain, sea);
  for (int boat = 0; boat < 26; ++boat) {
    // At most 520 out, a boat is still where the sea is level, so kSeaLevel is the right height
    // for it.
    const Vector3 place = {site.dice.Between(-800, 800), kSeaLevel, shore + site.dice.Between(80, 520)};
    site.Place(SailingBoat(site.dice.Pick(kFestiveColors)), Pose(place, boat, 1.4f));
  }
  for (int i = 0; i < site.Afford(260); ++i) {
    AddRipple(site, {site.dice.Between(-500, 500), kSeaLevel, shore + site.dice.Between(35, 150)}, 4);
  }
  // A wider gap every five huts out from the middle.
  for (int hut = -14; hut <= 14; ++hut) {
    // The division rounds toward zero, so huts -4 to 4 form one group of nine and the others have
    // five. Hut 4 stands at x = 28 and hut 5 at 75.
    const int group = hut / 5;
    const Vector3 place = {hut * 7.0f + group * 40, -0.1f, shore + 9};
    site.Reserve(place, 9);
    site.Place(BeachHut(site.dice.Pick(kFestiveColors)), Pose(place));
  }
  for (const float side : {-1.0f, 1.0f}) site.Place(Lighthouse(), Pose({side * 480, 0, shore + 130 + side * 80}));
}

}  // namespace

void LayLand(Site& site) {
  LayInfield(site);
  site.AddGround(site.terrain.Plain());
  site.Place(site.terrain.Hills());
  for (size_t i = 0; i < std::min(site.setting.lakes, site.course.bends.size()); ++i) {
    // The last bend first: it is the one that every race goes round.
    DigLake(site, site.course.bends.rbegin()[i]);
  }
  if (site.setting.relief == Relief::Coast) FloodBay(site);
}

/*
 * Builds the land around a course as a grid, with columns round the lap and rings going outward.
 * The constructor fixes the position, height and level-ground colour of each grid vertex. After
 * that, At interpolates places from the grid, and Plain and Hills cut their triangles from it, so
 * what stands on the land agrees with what is drawn. Hills then replaces the colours, triangle by
 * triangle.
 */
#include "tools/scenery/world/terrain.h"

#include "core/numbers.h"
#include "tools/paint/paint.h"
#include "tools/scenery/colors.h"
#include "tools/scenery/solids.h"
#include "tools/scenery/world/sunlight.h"

namespace {

// The first lies under the verge, so that no crack opens between them.
constexpr std::array<float, 22> kRings = {
    -3,   14,   30,   55,   90,   Terrain::kPlain,  180, 240, 310, 390, 480, 570, 670, 770, 880, 990,
    1100, 1220, 1340, 1470, 1600, Terrain::kHorizon};
// The index of kPlain in kRings. Plain ends and Hills begins on this ring, so it has to follow any
// change to the table.
constexpr int kLastPlainRing = 5;
constexpr float kPlainLevel = -0.02f;
constexpr uint32_t kBeach = 0xFFEEDCAA;
constexpr std::array<uint32_t, 6> kCrops = {0xFF8DB84E, 0xFFE2C65C, 0xFF6FA548, 0xFFA9C455, 0xFFC9A765, 0xFF5F9A48};

}  // namespace

Terrain::Terrain(const CourseLayout& layout, const Setting& setting, int seed, int columns)
    : setting_(setting),
      seed_(seed),
      columns_(columns),
      clockwise_(layout.At(0).outward.Cross(layout.At(0).forward).y > 0) {
  // The shore must be known for the whole lap before HeightAt can use it, hence two loops.
  std::vector<CrossSection> sections;
  for (int column = 0; column < columns; ++column) {
    sections.push_back(layout.At(layout.LapLength() * column / columns));
    shoreZ_ = std::max(shoreZ_, sections.back().Beside(kVerge).z);
  }
  for (const float beyond : kRings) {
    for (const CrossSection& section : sections) {
      // Leaning away from the middle spreads the columns of a straight as well.
      const Vector3 away = (section.rail + section.outward * 60).Normalized();
      Vector3 place = section.Beside(kVerge) + (beyond < 0 ? section.outward : away) * beyond;
      place.y = HeightAt(place, beyond);
      // GroundColor counts from the track, whose edge is 11 m inside the verge. Sand sets in below
      // -0.03, so the plain at -0.02 keeps its grass.
      grid_.push_back({place, kUp, MixColors(GroundColor(place, beyond + 11), kBeach, Ramp(place.y, -0.03f, -0.2f))});
    }
  }
}

float Terrain::Noise(const Vector3& place, float featureSize, int octaves) const {
  return FractalNoise({place.x / featureSize, place.z / featureSize}, octaves, seed_);
}

float Terrain::HeightAt(const Vector3& place, float beyond) const {
  const float rise = setting_.hillHeight * Ramp(beyond, kPlain, 1300);
  const float rolling = kPlainLevel + rise * (0.08f + 0.9f * Ramp(Noise(place, 620, 3), 0.2f, 0.95f));
  switch (setting_.relief) {
    case Relief::Rolling:
    case Relief::Patchwork: return rolling;
    case Relief::Peaks: {
      // Noise of 0.5 gives a crest of 1, and 0.25 gives 0.5, which the cube cuts to 0.125, so
      // ridges come out narrow.
      const float ridge = 1 - std::abs(2 * Noise(place, 700, 1) - 1);
      return kPlainLevel +
             rise * Ramp(beyond, 200, 1400) * (0.5f * ridge * ridge * ridge + 0.5f * Noise(place, 200, 2));
    }
    case Relief::Mesas:
      // The noise climbs from foot to top between 0.58 and 0.64, which makes for steep sides and
      // flat tops.
      return rolling * 0.3f +
             0.7f * setting_.hillHeight * Ramp(beyond, 500, 700) * Ramp(Noise(place, 380, 2), 0.58f, 0.64f);
    case Relief::Coast: {
      // The land opens in a bay behind the back straight.
      const float inland = shoreZ_ + 16 + std::max(std::abs(place.x) - 700, 0.0f) * 0.35f - place.z;
      // Between 10 m inland and 36 m out, the land sinks to the sea bed at -1.8.
      return Lerp(2 * kSeaLevel, Lerp(kPlainLevel, rolling, Ramp(inland, 0, 450)), Ramp(inland, -36, 10));
    }
  }
  return 0;
}

uint32_t Terrain::GroundColor(const Vector3& place, float fromTrack) const {
  return Brightened(MixColors(setting_.lawn, setting_.land, Ramp(fromTrack, 14, 32)),
                    0.9f + 0.2f * Noise(place, 45, 2));
}

uint32_t Terrain::HillColor(const Vector3& place, const Vector3& normal) const {
  if (place.y < -0.1f) return kBeach;
  if (setting_.relief == Relief::Patchwork) {
    const float field = HashNoise(RoundToInt(place.x / 150), RoundToInt(place.z / 150), seed_);
    // The 0.999 keeps a field of 1 inside the table: 5.994 becomes 5.
    return kCrops[ToInt(field * 0.999f * kCrops.size())];
  }
  const float altitude = place.y / setting_.hillHeight + 0.25f * (Noise(place, 140, 2) - 0.5f);
  // Level ground turns white above an altitude of 0.34, a slope with normal.y of 0.5 only above
  // 0.44.
  if (setting_.relief == Relief::Peaks && altitude + 0.2f * normal.y > 0.54f) return kWhite;
  if (setting_.relief == Relief::Mesas && normal.y < 0.85f)
    return Brightened(setting_.summit, 0.85f + 0.35f * Noise(place, 30, 1));
  const uint32_t low = MixColors(setting_.land, setting_.slope, Ramp(place.y, 0, 25));
  return MixColors(low, setting_.summit, Ramp(altitude + 0.3f * (1 - normal.y), 0.12f, 0.36f));
}

Vector3 Terrain::At(float lapShare, float beyond) const {
  // Wraps the share into one lap: with 144 columns, 0.25 and 1.25 both give column 36.
  const float columns = (lapShare - std::floor(lapShare)) * columns_;
  const int column = ToInt(columns);
  // Leaving out the first and last rings keeps ring + 1 inside the table; a place beyond either
  // end is extrapolated. For beyond = 60 the ring is 3, and out becomes 5 / 35.
  const int ring =
      static_cast<int>(std::upper_bound(kRings.begin() + 1, kRings.end() - 1, beyond) - kRings.begin()) - 1;
  const float along = columns - column, out = (beyond - kRings[ring]) / (kRings[ring + 1] - kRings[ring]);
  const Vector3& first = grid_[IndexOf(column, ring)].position;
  const Vector3& last = grid_[IndexOf(column + 1, ring + 1)].position;
  // The diagonal from first to last cuts the cell in two, and this is the third point of the half
  // that holds the place.
  const Vector3& corner = grid_[along > out ? IndexOf(column + 1, ring) : IndexOf(column, ring + 1)].position;
  return first + (corner - first) * std::max(along, out) + (last - corner) * std::min(along, out);
}

Shape Terrain::Rings(int first, int last) const {
  Shape land{grid_};
  for (int ring = first; ring < last; ++ring) {
    for (int column = 0; column < columns_; ++column) {
      std::array cell = {IndexOf(column, ring), IndexOf(column, ring + 1), IndexOf(column + 1, ring + 1),
                         IndexOf(column + 1, ring)};
      // Keeps the quads facing the same way whichever way the lap runs. Corners 0 and 2 stay, and
      // with them the diagonal that At uses.
      if (!clockwise_) std::swap(cell[1], cell[3]);
      const bool isDry = std::ranges::any_of(cell, [&](int corner) { return grid_[corner].position.y > kSeaLevel; });
      if (isDry) land.AddQuad(cell[0], cell[1], cell[2], cell[3]);
    }
  }
  return land;
}

Shape Terrain::Plain() const { return Rings(0, kLastPlainRing); }

Shape Terrain::Hills() const {
  // Colours are set per triangle, so corners must not be shared; Faceted has to come first.
  Shape hills = Faceted(Rings(kLastPlainRing, kRings.size() - 1));
  for (const Triangle& triangle : hills.triangles) {
    Vector3 centre;
    for (const int corner : triangle) centre += hills.vertices[corner].position * (1 / 3.0f);
    const uint32_t color = HillColor(centre, hills.vertices[triangle[0]].normal);
    for (const int corner : triangle) {
      MshVertex& vertex = hills.vertices[corner];
      vertex.color = color;
      // Snow gleams even where it faces away from the sun.
      if (color == kWhite) vertex.normal = (vertex.normal + kToSun).Normalized();
    }
  }
  return hills;
}

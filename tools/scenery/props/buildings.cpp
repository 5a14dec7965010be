/*
 * Builds the houses, towers and landmarks that stand around a course out of boxes, turned profiles
 * and flat panels. The small helpers make walls with windows, roofs, turrets and domes around the
 * origin, and the public functions append them with a pose. Heights count from the ground in
 * storeys of kFloorHeight, and the footing goes below it. Panels for glass and openings lie
 * slightly in front of their wall, as they would flicker if they shared its plane.
 */
#include "tools/scenery/props/buildings.h"

#include "core/numbers.h"
#include "tools/paint/paint.h"
#include "tools/scenery/colors.h"
#include "tools/scenery/solids.h"

namespace {

constexpr float kFloorHeight = 3.2f;
constexpr float kFooting = -3;

Shape Windows(float width, float depth, int floors) {
  // At least one window, which also keeps the division below from zero. A width of 22 gives 6
  // windows, the first centred at (0.5 / 6 - 0.5) * 22 = -9.17.
  const int count = std::max(ToInt(width / 3.4f), 1);
  Shape windows;
  for (int floor = 0; floor < floors; ++floor) {
    for (int i = 0; i < count; ++i) {
      const float x = ((i + 0.5f) / count - 0.5f) * width;
      windows.Append(Panel(x - 0.55f, floor * kFloorHeight + 1, 1.1f, 1.5f, -depth / 2 - 0.1f, kGlass));
    }
  }
  return windows;
}

// The back is never seen from the track.
Shape Walls(float width, float depth, int floors, uint32_t color) {
  // Width and depth change places because this wall is made facing -z like the front and then
  // given a quarter turn. Paired adds its counterpart at the other end.
  const Shape side = Shape().Append(Windows(depth, width, floors), Pose({}, kPi / 2));
  return Storey(width, depth, kFooting, floors * kFloorHeight, color)
      .Append(Windows(width, depth, floors))
      .Append(Paired(side));
}

Shape GableRoof(float width, float depth, float eaves, const Masonry& masonry) {
  // The roof rises 0.8 for each unit of half the depth. House relies on this for the height of its
  // chimney, so change both together.
  const float x = width / 2, z = depth / 2, ridge = eaves + z * 0.8f;
  // The lowered edge follows the slope, more or less: with a depth of 10 the roof passes about
  // 0.05 above the top of the wall and doesn't cut into it.
  const float outX = x + 0.6f, outZ = z + 0.7f, low = eaves - 0.5f;
  Shape half =
      TwoSided(Facet({{-outX, low, -outZ}, {-outX, ridge, 0}, {outX, ridge, 0}, {outX, low, -outZ}}, masonry.roof))
          .Append(Facet({{x, eaves, -z}, {x, ridge, 0}, {x, eaves, z}}, masonry.wall));
  // One half holds a slope and one gable wall; half a turn about y supplies the other two.
  return half.Append(half, Pose({}, kPi));
}

Shape Turret(float radius, float height, float spire, int sides, const Masonry& masonry) {
  // The roof's profile first steps outward at the same height, which closes the eaves from below,
  // and then runs to the point.
  return Turned({{radius, kFooting}, {radius, height}}, sides, masonry.wall)
      .Append(Turned({{radius, height}, {radius * 1.2f, height}, {0, height + spire}}, sides, masonry.roof));
}

Shape Dome(float radius, float base, uint32_t color) {
  // The rings are for a radius of 1 and are scaled in both directions. With radius 9 and base 14,
  // the foot is 8.1 wide from the axis and the spike ends at 14 + 1.8 * 9 = 30.2.
  std::vector<Ring> profile = {{0.9f, 0}, {1, 0.35f}, {0.85f, 0.8f}, {0.45f, 1.15f}, {0.06f, 1.35f}, {0, 1.8f}};
  for (Ring& ring : profile) ring = {ring.radius * radius, base + ring.height * radius};
  return Turned(profile, 10, color);
}

Shape Battlemented(float width, float height) {
  Shape face = Panel(-0.5f, height * 0.65f, 1, 2.6f, -width / 2 - 0.1f, kCharcoal);
  for (int i = 0; i < 3; ++i) {
    // A side is divided into sevenths, and blocks stand on the first, third and fifth. The last
    // seventh is the corner, which the face on the next side fills with its own first block.
    const Vector3 corner = {width * (i * 2 / 7.0f - 0.5f), height, -width / 2};
    face.Append(Block(corner, corner + Vector3{width / 7, 1.5f, width / 7}, kStone));
  }
  Shape tower = Storey(width, width, 3 * kFooting, height, kStone);
  for (int side = 0; side < 4; ++side) tower.Append(face, Pose({}, side * kPi / 2));
  return tower;
}

}  // namespace

// The chimney's top is always 1 above the ridge, since depth * 0.4 equals the roof's rise. For a
// depth of 10 and 2 floors the eaves are at 6.4, the ridge at 10.4 and the chimney ends at 11.4.
Shape House(float width, float depth, int floors, const Masonry& masonry) {
  const float eaves = floors * kFloorHeight;
  return Walls(width, depth, floors, masonry.wall)
      .Append(GableRoof(width, depth, eaves, masonry))
      .Append(Storey(0.9f, 0.9f, eaves, eaves + depth * 0.4f + 1, masonry.wall), Pose({width * 0.3f, 0, 0.6f}));
}

Shape FlatRoofedHouse(float width, int floors, uint32_t wall) {
  const float top = floors * kFloorHeight;
  return Walls(width, 9, floors, wall).Append(Block({-width / 2, top, -2}, {0, top + 2.4f, 4.5f}, wall));
}

Shape DomedPalace(const Masonry& masonry) {
  const Shape tower = Turned({{2, 0}, {1.7f, 24}, {2.7f, 25}, {2.7f, 26}, {1.4f, 26}, {1.4f, 30}}, 8, masonry.wall)
                          .Append(Dome(2, 30, masonry.roof));
  // The drum starts at 9, below the flat top of three floors at 9.6, so no gap shows beneath it.
  return Walls(44, 20, 3, masonry.wall)
      .Append(Turned({{8, 9}, {8, 14}}, 10, masonry.wall))
      .Append(Dome(9, 14, masonry.roof))
      .Append(Paired(Shape().Append(tower, Pose({25, 0, -8})).Append(Dome(4, 9.6f, masonry.roof), Pose({16, 0, 0}))));
}

Shape Church(const Masonry& masonry) {
  // With four sides, the flat faces lie 4.4 * 0.707 = 3.11 from the axis, so the opening at 3.2 is
  // just in front of one.
  const Shape tower = Turret(4.4f, 20, 17, 4, masonry).Append(Panel(-0.8f, 15, 1.6f, 3, -3.2f, kCharcoal));
  return House(22, 10, 2, masonry).Append(tower, Pose({-13, 0, 0}));
}

Shape Chateau(const Masonry& masonry) {
  const Shape wing = Shape()
                         .Append(Turret(5, 17, 12, 10, masonry), Pose({28, 0, -5}))
                         .Append(Turret(2.2f, 21, 8, 8, masonry), Pose({8, 0, -8}));
  // The middle house is turned so that its gable faces the front. Its five floors rise above the
  // four of the main body, and it stands out at 9.5 against 7.5.
  return House(52, 15, 4, masonry).Append(Paired(wing)).Append(House(19, 13, 5, masonry), Pose({}, kPi / 2));
}

Shape Windmill(const Masonry& masonry) {
  Shape mill = Turned({{5.4f, kFooting}, {3, 16}}, 8, masonry.wall)
                   .Append(Turned({{3.5f, 16}, {2.6f, 18.6f}, {0, 20.4f}}, 8, masonry.roof));
  const Shape sail = Beam({}, {0, 13, 0}, 0.4f, kTimber).Append(TwoSided(Panel(0.2f, 3, 2.6f, 10, 0, kCream)));
  // A sail is made upward from its hub at the origin. It has to turn there before it is moved, or
  // it would swing around the foot of the mill.
  for (int i = 0; i < 4; ++i) mill.Append(sail, MatrixAxisRotation(Axis::Z, 0.6f + i * kPi / 2) * Pose({0, 17, -5}));
  return mill;
}

Shape Lighthouse() {
  constexpr int kSides = 10;
  Shape tower = Turned({{12, kFooting}, {7, 2}, {0, 2}}, 7, kStone);
  for (int band = 0; band < 5; ++band) {
    // Each band starts as wide as the one below it ends. The fifth goes from 26 to 32 and ends
    // with a radius of 2.8, where the gallery takes over.
    const float radius = 4.6f - 0.36f * band, bottom = 2 + 6.0f * band;
    tower.Append(Turned({{radius, bottom}, {radius - 0.36f, bottom + 6}}, kSides, band % 2 ? kRed : kWhite));
  }
  return tower.Append(Turned({{2.8f, 32}, {4, 32.6f}, {4, 33.6f}, {0, 33.6f}}, kSides, kCharcoal))
      .Append(Turret(2.1f, 37, 3, kSides, {kYellow, kRed}));
}

Shape Keep() {
  return Battlemented(15, 25)
      .Append(Block({0, 3 * kFooting, -2}, {30, 9, 2}, Brightened(kStone, 0.9f)))
      .Append(Battlemented(8, 15), Pose({30, 0, 0}));
}

Shape Skyscraper(float width, int floors, uint32_t wall) {
  constexpr int kFloorsInBand = 3;
  const float top = floors * kFloorHeight;
  Shape face;
  // A band is added only if it fits whole: 10 floors give bands at 1, 4 and 7. Higher ones are
  // mixed with more haze.
  for (int floor = 1; floor + kFloorsInBand <= floors; floor += kFloorsInBand) {
    face.Append(Panel(-width * 0.43f, floor * kFloorHeight, width * 0.86f, 5.4f, -width / 2 - 0.4f,
                      MixColors(kGlass, kHaze, 0.1f + floor * 0.008f)));
  }
  Shape tower = Storey(width, width, kFooting, top, wall).Append(Storey(width / 2, width / 2, top, top + 6, wall));
  // Three quarter turns glaze the front and the two sides; the back stays bare.
  for (int side = -1; side <= 1; ++side) tower.Append(face, Pose({}, side * kPi / 2));
  return tower;
}

/*
 * Makes the small props from a few solids, with the colours that vary passed in by the caller.
 * Shapes that are round about a horizontal axis are first turned about y and then tipped over.
 * Transform changes what has been gathered so far while Append adds to it, so the order of the
 * calls in a chain decides which parts are turned or stretched.
 */
#include "tools/scenery/props/furniture.h"

#include "core/numbers.h"
#include "tools/scenery/colors.h"
#include "tools/scenery/solids.h"

namespace {

// Turns what was made about the y axis to face -z.
Matrix4 Upended(const Vector3& centre) { return MatrixAxisRotation(Axis::X, kPi / 2) * Pose(centre); }

Shape Horseshoe(float radius, uint32_t color) {
  constexpr int kLinks = 12;
  // The links cover 5.1 of the 6.28 radians in a circle, which leaves an opening of about 1.18.
  // `link` is a float so that a beam can start and end between two links.
  const auto at = [&](float link) { return Heading(-kPi / 2 + (link / kLinks - 0.5f) * 5.1f) * radius; };
  Shape shoe;
  // Each beam runs a tenth of a link too far at both ends, which hides the wedge that would open
  // between straight pieces.
  for (int link = 0; link < kLinks; ++link) shoe.Append(Beam(at(link - 0.1f), at(link + 1.1f), radius * 0.28f, color));
  return shoe;
}

}  // namespace

Shape Marquee(uint32_t stripe) {
  constexpr int kSides = 12;
  return Turned({{4.4f, 0}, {4.4f, 2.5f}}, kSides, kCream)
      .Append(Striped({{4.7f, 2.2f}, {4.7f, 2.7f}, {1.7f, 4.3f}, {0, 6.4f}}, kSides, kWhite, stripe))
      .Append(Panel(-1, 0, 2, 2.2f, -4.35f, 0xFF5A4A40))
      .Append(TwoSided(Facet({{0, 6.3f, 0}, {0, 7.1f, 0}, {1.4f, 6.7f, 0}}, stripe)));
}

Shape Parasol(uint32_t stripe) {
  return TwoSided(Striped({{1.6f, 2.2f}, {0, 2.9f}}, 8, kWhite, stripe)).Append(Beam({}, kUp * 2.8f, 0.07f, kWhite, 3));
}

Shape FlagPole(float height) { return Beam({}, kUp * height, 0.14f, kWhite); }

Shape WinningPost(uint32_t accent) {
  constexpr int kSides = 16;
  // The ring reaches down to 4.3 - 0.72 = 3.58, where the mast ends at 3.6, so a change of the
  // centre or the radius needs another mast.
  const Vector3 centre = kUp * 4.3f;
  const Shape ring = Turned({{0.42f, -0.06f}, {0.72f, -0.06f}, {0.72f, 0.06f}, {0.42f, 0.06f}}, kSides, kRed)
                         .Append(Turned({{0, -0.06f}, {0.42f, -0.06f}, {0.42f, 0.06f}, {0, 0.06f}}, kSides, kWhite));
  return Storey(0.24f, 0.24f, 0, 3.6f, kWhite)
      .Append(Storey(0.7f, 0.7f, 0, 1.1f, accent))
      .Append(Storey(0.85f, 0.85f, 1.1f, 1.22f, kWhite))
      .Append(ring, Upended(centre))
      .Append(Horseshoe(1.1f, kYellow), MatrixAxisRotation(Axis::X, -kPi / 2) * Pose(centre));
}

Shape MarkerPole(uint32_t stripe) {
  constexpr float kBand = 0.38f;
  Shape pole;
  // An odd number of bands begins and ends the pole with the stripe. It is 5 * 0.38 = 1.9 high.
  for (int band = 0; band < 5; ++band) {
    pole.Append(Beam(kUp * (band * kBand), kUp * ((band + 1) * kBand), 0.15f, band % 2 ? kWhite : stripe));
  }
  return pole;
}

Shape Floodlight() {
  Shape mast = Beam({}, kUp * 22, 0.45f, kSteel).Append(Storey(4.2f, 0.5f, 22, 24.6f, kSlate));
  for (int lamp = 0; lamp < 6; ++lamp) {
    // The lamps stand three to a row, the first three below. Lamp 4 is the middle one above, from
    // x = -0.55 to 0.55.
    mast.Append(Panel(-1.85f + lamp % 3 * 1.3f, lamp < 3 ? 22.25f : 23.45f, 1.1f, 0.9f, -0.35f, kCream));
  }
  return mast;
}

Shape BeachHut(uint32_t color) {
  return Storey(2.8f, 2.8f, -1, 2.5f, color)
      .Append(Turned({{2.4f, 2.5f}, {0, 3.9f}}, 4, kWhite))
      .Append(Panel(-0.5f, 0, 1, 2, -1.45f, kWhite));
}

Shape SailingBoat(uint32_t sail) {
  const Matrix4 lengthened = MatrixFromAxes({3.2f, 0, 0}, kUp, {0, 0, 1}, {});
  return Turned({{0.9f, 0}, {1.4f, 1}, {0, 1}}, 6, kNavy)
      .Transform(lengthened)
      .Append(TwoSided(Facet({{-3.8f, 1.7f, 0.8f}, {0.4f, 12, 0}, {0.4f, 1.7f, 0}}, kWhite)))
      .Append(TwoSided(Facet({{0.7f, 1.4f, 0.6f}, {0.6f, 10.5f, 0}, {4.2f, 1.2f, 0}}, sail)));
}

Shape Balloon(uint32_t first, uint32_t second) {
  return Striped({{0, 3}, {1.4f, 3}, {6.4f, 9}, {8.4f, 13.5f}, {7.6f, 17.6f}, {4.4f, 20.6f}, {0, 21.6f}}, 12, first,
                 second)
      .Append(Storey(1.7f, 1.7f, 0.2f, 1.6f, kTimber));
}

Shape HayBale() {
  // The centre is at 0.8 while the radius is 0.9, so the bale sinks in slightly and doesn't hover
  // on uneven ground.
  return Turned({{0, -0.7f}, {0.9f, -0.7f}, {0.9f, 0.7f}, {0, 0.7f}}, 8, 0xFFE6C566).Transform(Upended(kUp * 0.8f));
}

Shape Sheep() {
  return Lump({0, 0.7f, 0}, {0.7f, 0.42f, 0.42f}, kCream, kWhite, 1)
      .Append(Block({0.6f, 0.7f, -0.12f}, {0.95f, 0.98f, 0.12f}, kCharcoal))
      .Append(Paired(Beam({0.35f, 0, 0}, {0.35f, 0.5f, 0}, 0.16f, kCharcoal, 3)));
}

/*
 * Models the start car, its folding-out wings and a camera crane from blocks, beams and wheels.
 * Both vehicles share the body from Pickup, which runs from its rear at z = 0 to its front at
 * kLength. Parts that come in twos are modelled at positive x and doubled by Paired. The wings are
 * separate shapes that continue from the posts at the rear of the car.
 */
#include "tools/scenery/blocks/vehicles.h"

#include "tools/scenery/colors.h"
#include "tools/scenery/solids.h"

namespace {

constexpr float kHalfWidth = 0.9f;
constexpr float kLength = 4.8f;
constexpr float kWaist = 1.05f;
constexpr float kRoof = 1.72f;

// A block whose top is drawn in at the sides, the back and the front.
Shape Tapered(const Vector3& min, const Vector3& max, float back, float front, uint32_t color) {
  Shape block = Block(min, max, color);
  for (MshVertex& vertex : block.vertices) {
    Vector3& p = vertex.position;
    // Moves just the upper corners. Narrowing by a factor needs a block that is centred on x = 0,
    // and the middle in z tells the front corners from the back ones.
    if (p.y > min.y + 0.01f) p = {p.x * 0.9f, p.y, p.z > (min.z + max.z) / 2 ? p.z - front : p.z + back};
  }
  return Faceted(block);
}

Shape Pickup(uint32_t paint, uint32_t stripe) {
  Shape side = Wheel({0.82f, 0.38f, 0.95f}, 0.38f, 0.26f)
                   .Append(Wheel({0.82f, 0.38f, 3.85f}, 0.38f, 0.26f))
                   .Append(Block({0.55f, 0.68f, 0.06f}, {0.86f, 0.86f, 0.12f}, kRed))
                   .Append(Block({0.5f, 0.66f, kLength - 0.12f}, {0.84f, 0.84f, kLength - 0.06f}, kYellow));
  // The pillars follow the edges of the glass cabin below: Tapered draws its top in from 1.5 to
  // 1.7 at the back, from 3.7 to 3.1 at the front, and from 0.8 to 0.72 at the sides.
  for (const auto& [foot, top] : {std::pair(1.5f, 1.7f), std::pair(2.5f, 2.5f), std::pair(3.7f, 3.1f)}) {
    side.Append(Beam({0.8f, kWaist, foot}, {0.72f, kRoof, top}, 0.09f, paint));
  }
  return Paired(side)
      .Append(Block({-kHalfWidth, 0.32f, 0}, {kHalfWidth, 0.5f, kLength}, kCharcoal))
      .Append(Block({-kHalfWidth, 0.5f, 0.1f}, {kHalfWidth, 0.8f, kLength - 0.1f}, stripe))
      .Append(Tapered({-kHalfWidth, 0.8f, 0.1f}, {kHalfWidth, kWaist, kLength - 0.1f}, 0.03f, 0.25f, paint))
      .Append(Tapered({-0.8f, kWaist, 1.5f}, {0.8f, kRoof, 3.7f}, 0.2f, 0.6f, kGlass))
      .Append(Block({-0.76f, kRoof, 1.64f}, {0.76f, kRoof + 0.07f, 3.16f}, paint));
}

}  // namespace

Shape StartCar() {
  return Pickup(kWhite, kBlue)
      .Append(Block({-0.5f, kRoof + 0.07f, 2.2f}, {0.5f, kRoof + 0.22f, 2.45f}, kYellow))
      .Append(Paired(Beam({kHalfWidth, 0.4f, 0}, {kHalfWidth, 2, 0}, 0.12f, kSteel)))
      .Append(Beam({-kHalfWidth, 1.6f, 0}, {kHalfWidth, 1.6f, 0}, 0.1f, kSteel));
}

Shape StartCarWing(float side) {
  constexpr int kMetres = 9;
  // Measures outward from the rear post, so that one description serves both sides.
  const auto at = [&](float metres, float height) { return Vector3{side * (kHalfWidth + metres), height, 0}; };
  Shape wing =
      Beam(at(0, 0.95f), at(kMetres, 0.95f), 0.06f, kWhite).Append(Beam(at(0, 2), at(5, 1.6f), 0.035f, kSteel));
  for (int metre = 0; metre < kMetres; ++metre) {
    // The rail alternates in colour by the metre, starting with red at the car. Under it the two
    // struts of each metre meet at its middle, half a metre along, and form a row of triangles.
    wing.Append(Beam(at(metre, 1.6f), at(metre + 1, 1.6f), 0.12f, metre % 2 ? kWhite : kRed))
        .Append(Beam(at(metre, 0.95f), at(metre + 0.5f, 1.6f), 0.04f, kWhite))
        .Append(Beam(at(metre + 0.5f, 1.6f), at(metre + 1, 0.95f), 0.04f, kWhite));
  }
  return wing;
}

Shape CameraCrane() {
  // The pivot lies on the straight line from tail to head, which is about 2.9 high at x = 0.
  // Moving one of the three means adjusting the others, or the arm leaves its mast.
  const Vector3 pivot = {0, 2.9f, 0.8f}, head = {-2.6f, 4.1f, 0.8f}, tail = {1.1f, 2.4f, 0.8f};
  // The final transform moves everything at once and puts the origin under the middle of the
  // vehicle, from -2.4 to 2.4 in z, and not under its rear.
  return Pickup(kNavy, kWhite)
      .Append(Beam({0, kWaist, 0.8f}, pivot, 0.22f, kSteel))
      .Append(Beam(tail, head, 0.16f, kYellow))
      .Append(Storey(0.45f, 0.45f, -0.25f, 0.25f, kCharcoal), Pose(tail))
      .Append(Storey(0.7f, 0.34f, -0.45f, 0, kSteel), Pose(head))
      .Append(Block({-0.7f, -0.36f, -0.14f}, {-0.35f, -0.08f, 0.14f}, kCharcoal), Pose(head))
      .Transform(Pose({0, 0, -kLength / 2}));
}

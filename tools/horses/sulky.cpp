/*
 * Builds the two-wheeled cart from rods, hoops and a turned seat, and finds how it tilts with the
 * horse. The frame and plate are modelled where they stand behind the resting horse, while the
 * wheel is built around its own hub at the origin. Parts are put into their swatch before they are
 * joined, since afterwards they are a single shape.
 */
#include "tools/horses/sulky.h"

#include "tools/horses/silks.h"

namespace {

constexpr float kWheelRadius = 0.34f;
// As high as the wheel's radius, so that the tyre meets the ground at y = 0.
constexpr Vector3 kHub = {0.65f, kWheelRadius, -1.8f};
constexpr Vector3 kShaftTip = {0.3f, 1.2f, 0.42f};
constexpr Vector3 kUp = {0, 1, 0};
constexpr Vector3 kForward = {0, 0, 1};

Shape RightHalf(int sides) {
  constexpr Vector3 kCorner = {0.5f, 0.8f, -1.86f};
  constexpr Vector3 kBrace = {0.44f, 0.92f, -1.2f};
  constexpr Vector3 kInnerHub = Across(kHub, 0.59f);
  Shape half = RodShape({kCorner, kBrace, {0.37f, 1.1f, -0.4f}, kShaftTip}, 0.022f, sides);
  // This rod starts out sideways, so it can't use the default `across`, which points that way too.
  half.Append(RodShape({Side(-1.97f, 0.8f), {0.3f, 0.81f, -1.94f}, kCorner, {0.58f, 0.68f, -1.83f}, kInnerHub}, 0.025f,
                       sides, kForward));
  half = InSwatch(half, Swatch::Lacquer);
  Shape stays = RodShape({kInnerHub, kBrace}, 0.012f, 3);
  // The wheel at x = 0.65 runs between this outer stay at 0.71 and the inner hub at 0.59.
  stays.Append(RodShape({kCorner, {0.71f, 0.72f, -1.82f}, Across(kHub, 0.71f)}, 0.012f, 3, kForward));
  stays.Append(RodShape({kBrace, Across(kBrace, 0.28f)}, 0.012f, 3, kUp));
  return half.Append(InSwatch(stays, Swatch::Steel));
}

Shape Hoop(float radius, float thickness, int segments, int sides) {
  return GridShape(sides, segments, [&](float u, float v) {
    // u = 0 is on the inner side of the hoop, and u = 0.5 on the outer.
    const float distance = radius + thickness * Wave(u, 0.5f);
    return Vector3{thickness * Wave(u, 0.75f), distance * Wave(v), distance * Wave(v, 0.25f)};
  });
}

}  // namespace

Matrix4 SulkyPlacement(const HorsePose& horse) {
  // Only the direction is matched: the shafts keep their length, so the tip lies on the line to
  // its place on the horse. For a horse at rest the angle is 0.
  return Pitch(PitchBetween(kShaftTip - kHub, kShaftTip * ChestPlacement(horse) - kHub), kHub);
}

Shape SulkyFrame(int detail) {
  const Shape half = RightHalf(ForDetail(detail, 8, {6, 4, 3, 3}));
  const Shape seat = LatheShape({{0, -0.06f}, {0.17f, -0.04f}, {0.2f, 0.02f}, {0, 0.01f}}, detail > 1 ? 5 : 10);
  return Shape(half)
      .Append(half, MatrixFromAxes({-1, 0, 0}, kUp, kForward, {}))
      .Append(InSwatch(WithoutSlivers(seat), Swatch::Boots), MatrixTranslation(kSulkySeat));
}

Shape SulkyWheel(int detail) {
  constexpr float kTyre = 0.022f;
  const int segments = ForDetail(detail, 24, {18, 12, 10, 8});
  const int spokes = ForDetail(detail, 10, {10, 6, 5, 3});
  // The hoop's middle line is at 0.318 m, and its thickness of 0.022 m brings it out to the full
  // 0.34 m. Spokes end on that middle line, inside the tyre.
  Shape wheel = InSwatch(Hoop(kWheelRadius - kTyre, kTyre, segments, 4), Swatch::Rubber);
  Shape bright = RodShape({{-0.06f, 0, 0}, {0.06f, 0, 0}}, 0.028f, 4, kUp);
  if (detail == 0) bright.Append(Hoop(kWheelRadius - 2.2f * kTyre, 0.014f, segments, 3));
  for (int i = 0; i < spokes; ++i) {
    bright.Append(RodShape({{}, kUp * (kWheelRadius - kTyre)}, 0.008f, 3),
                  Pitch(360.0f * static_cast<float>(i) / static_cast<float>(spokes)));
  }
  return wheel.Append(InSwatch(bright, Swatch::Steel));
}

Shape SulkyPlate() {
  // The number on the cloth's right flap is centred at (128 + 52) / 256 = 0.703 of its width, and
  // this part is centred at 0.535 + 0.335 / 2 = 0.7025. Moving the number there means moving this
  // as well.
  constexpr Chart kNumber = {0.535f, 0.1f, 0.335f, 0.54f};
  const Vector3 corner = Across(kSulkySeat + Side(-0.19f, -0.22f), -0.14f);
  return InChart(BoxShape(corner, corner + Vector3{0.28f, 0.23f, 0.01f}), kNumber);
}

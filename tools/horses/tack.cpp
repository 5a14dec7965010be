/*
 * Paints tack as pictures to lay over the coat, and the saddle cloth as a picture of its own.
 * Bridle, girth and straps are strokes on side views of head and body, which PaintLayer looks up
 * for each spot of the coat map and shades with its daylight. Blinkers and bandages are instead
 * worked out from the position of each spot. The cloth is drawn flat, one flap at a time, and
 * doesn't use the map.
 */
#include "tools/horses/tack.h"

#include <string>

#include "core/color.h"
#include "tools/horses/coats.h"

namespace {

constexpr uint32_t kBrownLeather = 0xFF2B1A12;
constexpr uint32_t kSteel = 0xFFD5D8DC;
constexpr uint32_t kGirth = 0xFFE9E5DA;
constexpr uint32_t kOwnColor = 0xFF888888;

// Head drawings are in centimetres, with z to the right and y up, so the ring is placed at
// kBitRing times 100. It comes last, to lie over the strap that ends there.
SideDrawing DrawBridle(uint32_t leather, uint32_t browband) {
  SideDrawing drawing = SideDrawing::OfHead();
  drawing.Stroke("M2 4 L4 -7 Q14 -13 48 -12", 1.8f, leather);
  drawing.Stroke("M4 -7 L9 -30", 1.2f, leather);
  drawing.Stroke("M39 4 L38 -22", 2.4f, leather);
  drawing.Stroke("M8.5 4 L5 -7", 2, browband);
  drawing.Fill(Path::Circle({kBitRing.z * 100, kBitRing.y * 100}, 2.3f).Stroked(0.9f), kSteel);
  return drawing;
}

Canvas PaintLayer(const CoatMap& map, const SideDrawing& head, const SideDrawing& body) {
  return map.Painted([&](const CoatSpot& spot) -> uint32_t {
    // Mane, tail and ears stay transparent, or straps drawn from the side would run across them.
    if (spot.part == BodyPart::Hair || spot.part == BodyPart::Ear) return 0;
    return Brightened(spot.part == BodyPart::Head ? head.At(spot.onHead) : body.At(spot.position), Daylight(spot));
  });
}

// Black on yellow and the like, so that neighbours in the stalls can be told apart from afar.
constexpr std::pair<uint32_t, uint32_t> kClothColors[] = {{0xFFF4F1E8, 0xFF15151A},
                                                          {0xFF1C2F66, 0xFFFFFFFF},
                                                          {0xFFF2CB3A, 0xFF15151A},
                                                          {0xFF1B5E3A, 0xFFFFFFFF},
                                                          {0xFFA82028, 0xFFFFFFFF}};
constexpr int kFlapSize = 128;

// The right flap, with the horse's head to the right.
void PaintSaddle(Canvas& cloth, const std::function<Path(const Path&)>& place, uint32_t trim) {
  cloth.Stroke(place(Path::Parse("M4 0 V123 H124 V0")), 3, trim);
  cloth.Fill(place(Path::Rectangle(104, 0, 14, kFlapSize)), kGirth);
  const Path saddle = place(Path::Parse("M40 -4 Q38 20 66 24 Q88 28 92 52 Q100 70 120 64 Q130 40 126 -4 Z"));
  // The shadow is stroked first, and the saddle then covers its inner half, which leaves 2 pixels
  // showing outside.
  cloth.Stroke(saddle, 4, 0x60000000);
  cloth.Fill(saddle, LinearGradient({0, 0}, {0, 66}, {{0, 0xFF6A4026}, {1, kBrownLeather}}));
}

}  // namespace

Canvas PaintRidingTack(const CoatMap& map) {
  SideDrawing body = SideDrawing::OfBody();
  body.Stroke("M22 130 L24 80", 6.5f, kGirth);
  return PaintLayer(map, DrawBridle(kBrownLeather, kGirth), body);
}

Canvas PaintHarness(const CoatMap& map, uint32_t leather) {
  SideDrawing body = SideDrawing::OfBody();
  body.Stroke("M22 130 L24 80", 7, leather);
  body.Stroke("M26 124 L90 121", 5, leather);
  body.Stroke("M48 170 L60 123", 2.5f, leather);
  body.Stroke("M-46 165 L-42 128 L-20 124", 2.5f, leather);
  return PaintLayer(map, DrawBridle(leather, kSteel), body);
}

Canvas PaintBlinkers(const CoatMap& map) {
  return map.Painted([](const CoatSpot& spot) -> uint32_t {
    if (spot.part != BodyPart::Head) return 0;
    const Vector3& p = spot.onHead;
    const float fromEye = std::hypot(p.z - 0.178f, p.y + 0.056f);
    // Close to the eye the cup is darkened to 0.55, and from 0.054 m outward it has its full
    // colour.
    const float rim = 1 - 0.45f * Ramp(fromEye, 0.054f, 0.046f);
    // Nothing is painted within 0.03 m of the eye or further down the face than 0.33 m. At 0.04 m
    // from the eye the layer is solid but dark.
    return WithAlpha(Brightened(kOwnColor, Daylight(spot) * rim),
                     Ramp(p.z, 0.33f, 0.32f) * Ramp(fromEye, 0.03f, 0.036f));
  });
}

Canvas PaintBandages(const CoatMap& map) {
  return map.Painted([](const CoatSpot& spot) -> uint32_t {
    const float y = spot.position.y;
    // The shade repeats 22 times a metre, which makes about five turns over the bandage. Adding x
    // lets them climb around the leg.
    const float turns = 1 + 0.08f * Wave(y * 22 + spot.inPart.x);
    // Height alone decides what is covered: solid from 0.2 to 0.41 m, fading out over 0.01 m at
    // either end.
    return WithAlpha(Brightened(kOwnColor, Daylight(spot) * turns), Ramp(y, 0.19f, 0.2f) * Ramp(y, 0.42f, 0.41f));
  });
}

Canvas PaintNoseband(const CoatMap& map) {
  SideDrawing head = SideDrawing::OfHead();
  head.Stroke("M39 4 L38.5 -8", 7, Brightened(kOwnColor, 1.1f));
  // The body drawing has no strokes, so only the head gets paint.
  return PaintLayer(map, head, SideDrawing::OfBody());
}

Canvas PaintSaddleCloth(platform::Font& font, int number) {
  constexpr float kNumberCentre = 52;
  constexpr float kSpacing = -4;
  // Numbers count from 1, and the five pairs repeat: 6 looks like 1.
  const auto [ground, ink] = kClothColors[(number - 1) % std::size(kClothColors)];
  const std::string text = std::to_string(number);
  Canvas cloth(2 * kFlapSize, kFlapSize, ground);
  for (const float side : {-1.0f, 1.0f}) {
    PaintSaddle(
        cloth,
        [&](const Path& path) {
          // A side of -1 mirrors the flap to the left half, so that its front still faces the
          // horse's head.
          return path.Scaled(side, 1).Moved({kFlapSize, 0});
        },
        ink);
    // The number is centred on each flap but not mirrored, as it must stay readable. On the right,
    // a TextWidth of 60 gives 128 + 52 - (60 + 4) / 2 = 148.
    const float left = kFlapSize + side * kNumberCentre - (TextWidth(font, text, kSpacing) - kSpacing) / 2;
    cloth.Write(font, text, {left, 104}, ink, kSpacing);
  }
  // Comes last, to darken cloth, saddle and number alike. It is clear for the top 30%.
  cloth.Fill(LinearGradient({0, 0}, {0, kFlapSize}, {{0.3f, 0}, {1, 0x38000000}}));
  return cloth;
}

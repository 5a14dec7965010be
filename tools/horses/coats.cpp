/*
 * Chooses the colours of the horse's coats and white markings, spot by spot, through CoatMap. For
 * a coat, Tone turns the surface's direction, height and muscles into one number, which CoatColor
 * maps onto the coat's colours before it lays face, points, hooves and hair over them in that
 * order. Markings are painted apart, as white on a transparent ground. The two side drawings are
 * made on first use and then shared by all coats.
 */
#include "tools/horses/coats.h"

#include "core/color.h"

namespace {

// Shadow, body and sheen are the colours for a tone of 0, 0.5 and 1.
struct Coat {
  uint32_t shadow;
  uint32_t body;
  uint32_t sheen;
  // Of the lower legs and the tips of the ears.
  uint32_t points;
  uint32_t hair;
  uint32_t hairSheen;
  // How far the dapples move the tone either way: at 0.13, a pale spot is up to 0.13 brighter and
  // the net as much darker.
  float dapples;
};

constexpr std::array<Coat, kCoatCount> kCoats = {{
    {0xFF2E150C, 0xFF7E3F1E, 0xFFC4824E, 0xFF1B1614, 0xFF120F0E, 0xFF3A322F, 0.025f},
    {0xFF52220E, 0xFFAC5A26, 0xFFE8A566, 0xFF84421C, 0xFF481E0C, 0xFFA86430, 0.015f},
    {0xFF120D0C, 0xFF402A20, 0xFF846C62, 0xFF151213, 0xFF0D0C0D, 0xFF35302F, 0.03f},
    {0xFF585A62, 0xFFC0C1C4, 0xFFFAF9F6, 0xFF48474C, 0xFF4C4A50, 0xFFE6E3DC, 0.13f},
}};

struct Marking {
  // Half the width of the white on the forehead and on the nose.
  float forehead;
  float nose;
  // In metres above the ground, by CoatSpot::leg. Zero leaves the leg without white.
  std::array<float, kLegCount> sockHeights;
};

constexpr std::array<Marking, kMarkingCount> kMarkings = {{{0.03f, 0, {0, 0, 0.21f, 0}},
                                                           {0.046f, 0.03f, {0, 0, 0.33f, 0.27f}},
                                                           {0.024f, 0.013f, {0.3f, 0.38f, 0.44f, 0.42f}}}};

constexpr uint32_t kWhiteHair = 0xFFF6F2EA;

// White where a muscle catches the light, and black in the furrows between them.
SideDrawing DrawMuscles() {
  SideDrawing drawing = SideDrawing::OfBody();
  for (const char* swell : {"M46 146 Q60 132 70 118", "M42 116 Q48 110 56 110", "M-42 146 Q-58 148 -70 138",
                            "M-44 124 Q-50 116 -48 106", "M-20 128 Q2 122 20 126", "M68 160 Q88 172 108 182"}) {
    drawing.Stroke(swell, 9, 0x70FFFFFF);
  }
  for (const char* swell : {"M56 88 L54 70", "M-56 88 L-64 74", "M-73 124 L-70 104", "M80 138 L105 168"}) {
    drawing.Stroke(swell, 5, 0x70FFFFFF);
  }
  drawing.Stroke("M-24 138 Q-21 122 -28 106", 8, 0x40000000);
  for (const char* hollow : {"M54 154 Q70 140 80 124", "M33 132 Q29 112 37 96", "M-68 136 Q-62 114 -66 92",
                             "M87 132 Q99 154 116 173", "M-38 134 Q-54 124 -54 104"}) {
    drawing.Stroke(hollow, 5, 0x3C000000);
  }
  // What is drawn so far is blurred again with the finer lines at the end. Those go through the
  // second, weaker blur alone and stay sharper.
  drawing.Blur(3);
  for (const char* furrow : {"M50 128 Q60 118 62 104", "M42 98 Q54 102 66 97", "M49 86 L50 60", "M-67 86 L-73 66",
                             "M-64 124 Q-62 110 -65 98", "M90 139 Q99 154 112 169"}) {
    drawing.Stroke(furrow, 2.2f, 0x2C000000);
  }
  for (const char* tendon : {"M51 42 L51 22", "M-76 48 L-76 23", "M-75 68 L-77 61"}) {
    drawing.Stroke(tendon, 1.6f, 0x90000000);
  }
  drawing.Blur(1.5f);
  return drawing;
}

SideDrawing DrawFace() {
  SideDrawing drawing = SideDrawing::OfHead();
  drawing.Fill(Path::Ellipse({62, -11}, 12, 13), 0xD0262022);
  drawing.Fill(Path::Ellipse({17.5f, -5.5f}, 5, 3.6f), 0x90100C0C);
  drawing.Stroke("M28 -11 Q31 -20 24 -26", 2.5f, 0x48000000);
  drawing.Stroke("M15 -12 L29 -11", 1.4f, 0x60000000);
  drawing.Stroke("M4 -8 Q2 -16 7 -24", 2, 0x60000000);
  drawing.Fill(Path::Ellipse({17, -17}, 7, 5), 0x10FFE8D0);
  drawing.Blur(1.25f);
  // From here on nothing is blurred, so that eye, nostril and mouth keep clean edges over their
  // soft shading. The glint has to follow the eye it lies on.
  drawing.Fill(Path::Parse("M14 -5.2 Q17.5 -1.8 21 -6 Q17 -9.2 14 -5.2 Z"), 0xFF0A0707);
  drawing.Fill(Path::Circle({17, -4.7f}, 0.55f), 0xE0FFFFFF);
  drawing.Fill(Path::Ellipse({57, -6.6f}, 2.6f, 1.3f).Rotated(-30, {57, -6.6f}), 0xFF080506);
  drawing.Stroke("M50 -12.6 Q56 -14 63 -13", 0.7f, 0xE0080506);
  return drawing;
}

// From -1 to 1: pale spots in a darker net.
float Dapple(const Vector3& position) {
  constexpr float kPerMetre = 15;
  // From well outside the horse, so that no coordinate is negative.
  const Vector3 at = (position + Vector3{2, 2, 2}) * kPerMetre;
  float nearest = 1;
  // Each bit of the counter picks the lower or upper grid point on one axis, so the eight corners
  // of the cell round the spot are tried.
  for (int corner = 0; corner < 8; ++corner) {
    const int x = ToInt(at.x) + corner % 2;
    const int y = ToInt(at.y) + corner / 2 % 2;
    const int z = ToInt(at.z) + corner / 4;
    const auto strayed = [&](int cell, int axis) {
      // Moves each grid point by up to 0.35 of a cell, to break up the grid. The third argument
      // differs for every z and axis, so the three shifts are independent.
      return static_cast<float>(cell) + 0.7f * (HashNoise(x, y, 3 * z + axis) - 0.5f);
    };
    nearest = std::min(nearest, (Vector3{strayed(x, 0), strayed(y, 1), strayed(z, 2)} - at).Length());
  }
  // A cell is 1/15 m, or 6.7 cm. Within a quarter of that from a point the result is 1, at half a
  // cell 0, and from three quarters on -1.
  return 1 - 2 * Ramp(nearest, 0.25f, 0.75f);
}

// 1 on the hoof, whose upper edge slopes down to the heel.
float OnHoof(const CoatSpot& spot) { return spot.part == BodyPart::Leg ? Ramp(spot.inPart.y, 0.858f, 0.872f) : 0; }

// The mane's hair where it lies on the neck, and the forelock.
float UnderHair(const CoatSpot& spot) {
  if (spot.part == BodyPart::Head) {
    const float ragged = 0.05f * SmoothNoise({spot.onHead.x * 120, 0});
    // Adding 2.2 times the distance from the middle makes the forelock end in a point: 3 cm to the
    // side it stops about 6.6 cm sooner. Ramps whose first bound is the greater fall as the value
    // grows.
    return Ramp(spot.onHead.z + 2.2f * std::abs(spot.onHead.x) + ragged, 0.16f, 0.14f) *
           Ramp(spot.onHead.y, -0.06f, -0.04f);
  }
  if (spot.part != BodyPart::Trunk) return 0;
  // The mane hangs lower on one side than on the other. Its reach grows from nothing at 0.52 along
  // the trunk to the full width at 0.68.
  const float fall = (spot.inPart.x > 0.5f ? 0.17f : 0.12f) * Ramp(spot.inPart.y, 0.52f, 0.68f) *
                     (0.75f + 0.4f * SmoothNoise({spot.inPart.y * 130, 0}));
  return Ramp(std::abs(spot.inPart.x - 0.5f), fall, fall - 0.015f);
}

uint32_t HairColor(const Coat& coat, const CoatSpot& spot) {
  const bool tail = spot.position.z < 0;
  // The noise changes quickly across the hair and slowly along it, which draws it out into
  // strands.
  const Point strand = tail ? Point{spot.inPart.x * 22, spot.inPart.y * 3}
                            : Point{(spot.position.z + spot.position.y) * 45, spot.inPart.x * 2};
  return MixColors(coat.hair, coat.hairSheen, FractalNoise(strand, 2) * (0.75f + 0.25f * spot.normal.y));
}

// From 0 in the deepest shade, over 0.5 for the coat's own colour, to 1 in the brightest sheen.
float Tone(const Coat& coat, const CoatSpot& spot) {
  static const SideDrawing muscles = DrawMuscles();
  const Vector3& p = spot.position;
  // Mirrored so that a positive x faces away from the horse's middle on either side. The inner
  // sides of the legs come out negative.
  const Vector3 outward = {p.x < 0 ? -spot.normal.x : spot.normal.x, spot.normal.y, spot.normal.z};
  const float gloss = std::pow(std::max(outward.Dot(Vector3{0.7f, 0.72f, 0}.Normalized()), 0.0f), 10.0f);
  // A flank facing straight out gets about 0.42, the underside 0.14, and a surface facing the
  // gloss direction about 0.80.
  float tone = 0.41f + 0.27f * outward.y - 0.12f * Ramp(outward.y, 0.75f, 1) + 0.2f * gloss;
  // Darkens what faces inwards, such as the insides of the legs, but only below the back.
  tone -= 0.16f * Ramp(outward.x, 0.4f, -0.7f) * Ramp(p.y, 1.45f, 1.25f);
  // The cleft between the buttocks.
  tone -= 0.4f * Ramp(std::abs(p.x), 0.075f, 0) * Ramp(p.z, -0.68f, -0.76f) * Ramp(p.y, 1.5f, 1.4f);
  tone += 0.06f * (FractalNoise({p.z * 14, (p.y + p.x) * 30}, 3) - 0.5f);
  // The muscles are drawn for trunk and legs, so the other parts stop here.
  if (spot.part != BodyPart::Trunk && spot.part != BodyPart::Leg) return tone;
  const uint32_t muscle = muscles.At(p);
  // Runs from -1 for solid black to 1 for solid white, and is 0 where the drawing is transparent.
  // White at alpha 0x70 gives 127 * 112 / 32640 = 0.44, or 0.18 of tone after the factor below.
  const float relief = static_cast<float>((RedOf(muscle) - 128) * AlphaOf(muscle)) / (128 * 255);
  const float dappled = coat.dapples * Ramp(p.y, 0.7f, 1.1f) * Ramp(p.z, 1.2f, 0.6f);
  // The drawing goes right through the horse, so it is faded out on surfaces that face inwards.
  return tone + (relief > 0 ? 0.42f : 0.75f) * relief * Ramp(outward.x, 0, 0.6f) + dappled * Dapple(p);
}

uint32_t CoatColor(const Coat& coat, const CoatSpot& spot) {
  static const SideDrawing face = DrawFace();
  if (spot.part == BodyPart::Hair) return HairColor(coat, spot);
  const float tone = Tone(coat, spot);
  uint32_t color =
      tone < 0.5f ? MixColors(coat.shadow, coat.body, 2 * tone) : MixColors(coat.body, coat.sheen, 2 * tone - 1);
  if (spot.part == BodyPart::Head) color = Glazed(color, face.At(spot.onHead));
  if (spot.part == BodyPart::Ear) {
    const float hollow = Ramp(Wave(spot.inPart.x), 0.3f, 0.8f) * Ramp(spot.inPart.y, 0.1f, 0.3f);
    color = Glazed(MixColors(color, coat.points, Ramp(spot.inPart.y, 0.5f, 1)), 0xC0181010, hollow);
  }
  // Full below 0.48 m and gone above 0.78 m. The brightness follows the tone, so that the dark
  // legs keep their modelling.
  color = MixColors(color, Brightened(coat.points, 0.6f + tone), Ramp(spot.position.y, 0.78f, 0.48f));
  // Must follow the points, which reach down to the ground and would cover the hoof.
  color = MixColors(color, Brightened(0xFF4E4640, Daylight(spot)), OnHoof(spot));
  const float hair = UnderHair(spot);
  return hair > 0 ? MixColors(color, HairColor(coat, spot), hair) : color;
}

float FaceWhite(const Marking& marking, const CoatSpot& spot) {
  const Vector3& p = spot.onHead;
  // Widest at z = 0.19 and down to nothing at 0.115 and 0.265. Beyond that it is negative, and the
  // stripe, which is at least 0, wins below.
  const float star = marking.forehead * (1 - std::abs(p.z - 0.19f) / 0.075f);
  const float stripe = marking.nose * Ramp(p.z, 0.12f, 0.2f) * Ramp(p.z, 0.62f, 0.56f);
  const float halfWidth = std::max(star, stripe) * (0.85f + 0.3f * SmoothNoise({p.z * 40, p.x * 30}));
  // The forelock is left out, because the white would otherwise lie over its hair.
  return Ramp(std::abs(p.x), halfWidth, halfWidth - 0.006f) * Ramp(p.y, -0.08f, -0.06f) * (1 - UnderHair(spot));
}

uint32_t MarkingColor(const Marking& marking, const CoatSpot& spot) {
  if (spot.part == BodyPart::Head) return WithAlpha(kWhiteHair, FaceWhite(marking, spot));
  // The part is tested first, so the leg's number is used as an index for legs alone.
  if (spot.part != BodyPart::Leg || marking.sockHeights[spot.leg] == 0) return 0;
  const float top = marking.sockHeights[spot.leg] + 0.04f * SmoothNoise({spot.inPart.x * 6, 0}, spot.leg, 6);
  // The hoof of a white leg gets a pale horn colour. The light is worked in here because the
  // marking hides the shaded coat beneath it.
  const uint32_t color = Brightened(MixColors(kWhiteHair, 0xFFB8A283, OnHoof(spot)), Daylight(spot));
  return WithAlpha(color, Ramp(spot.position.y, top, top - 0.015f));
}

}  // namespace

Canvas PaintCoat(const CoatMap& map, int coat) {
  // Coats are numbered from 1; at() throws for a number outside the table.
  const Coat& colors = kCoats.at(coat - 1);
  Canvas canvas = map.Painted([&](const CoatSpot& spot) { return CoatColor(colors, spot); });
  // Gives the pixels between the charts the body colour, so that the finished coat has no
  // transparent gaps.
  Canvas opaque(canvas.Width(), canvas.Height(), colors.body);
  opaque.Draw(canvas, 0, 0);
  return opaque;
}

Canvas PaintMarking(const CoatMap& map, int marking) {
  return map.Painted([&](const CoatSpot& spot) { return MarkingColor(kMarkings.at(marking - 1), spot); });
}

// Gives 0.96 for a surface facing up, 0.88 for one facing sideways and 0.52 for one facing down.
float Daylight(const CoatSpot& spot) { return 0.74f + 0.22f * spot.normal.y + 0.14f * std::abs(spot.normal.x); }

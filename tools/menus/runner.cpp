/*
 * Paints one horse and jockey out of flat shapes, in units where y = 0 is about the ground and
 * upward is negative. PaintRunner scales each shape and moves it to the runner's place, and
 * Tapered builds the limbs from the joints of the stride. Later shapes cover earlier ones, so the
 * order of the fills sets what is in front.
 */
#include "tools/menus/runner.h"

#include <cmath>

#include "tools/menus/palette.h"

namespace {

// A horse at full stretch, facing right, with its hooves' lowest point near y = 0.
constexpr char kBody[] =
    "M-62 -92 C-48 -104 -28 -98 -12 -95 C2 -93 12 -98 22 -102 C38 -112 54 -124 74 -127 L74 -138 L82 -128 C90 -125 96 "
    "-117 "
    "102 -110 L115 -97 C118 -92 113 -87 108 -88 L94 -97 C87 -97 81 -100 78 -105 C68 -100 60 -90 55 -78 C56 -66 48 -55 "
    "36 "
    "-52 C18 -46 -6 -50 -26 -59 C-40 -54 -60 -58 -67 -70 C-70 -78 -68 -86 -62 -92 Z";
// Both ends of the outline lie at the rump, where the body is painted over them.
constexpr char kTail[] =
    "M-58 -95 C-76 -108 -96 -104 -128 -106 C-118 -100 -112 -99 -106 -98 L-130 -92 C-118 -90 -112 -91 "
    "-106 -91 L-120 -82 C-96 -80 -82 -94 -65 -86 Z";
constexpr char kMane[] =
    "M76 -126 L62 -134 L64 -129 L48 -130 L52 -124 L36 -123 L41 -117 L25 -114 L30 -109 L16 -103 "
    "L26 -101 C42 -111 56 -122 76 -124 Z";

// A limb that narrows from one joint to the next.
Path Tapered(Point from, float fromWidth, Point to, float toWidth) {
  // Square to the limb and half a unit long, so a full width times it reaches half the width to
  // each side. From (0, 0) to (0, 10) it is (0.5, 0), and a width of 8 gives edges at -4 and 4.
  // The two joints must differ, as their distance is the divisor.
  const Point side = Point{to.y - from.y, from.x - to.x} * (0.5f / std::hypot(to.x - from.x, to.y - from.y));
  // The circles round off the ends, so that two pieces sharing a joint and its width meet without
  // a notch when the leg bends.
  return Path::Polygon({from + side * fromWidth, to + side * toWidth, to - side * toWidth, from - side * fromWidth})
      .Add(Path::Circle(from, fromWidth / 2))
      .Add(Path::Circle(to, toWidth / 2));
}

}  // namespace

void PaintRunner(Canvas& canvas, const Runner& runner, float scale) {
  const Point origin = runner.ground * scale;
  const float size = runner.size * scale;
  const auto fill = [&](const Path& path, const Paint& paint) {
    // Paints are asked in the runner's own units, so the coat's gradient follows the horse to any
    // place and size.
    canvas.Fill(path.Scaled(size).Moved(origin), [&](Point pixel) { return paint.At((pixel - origin) * (1 / size)); });
  };
  const uint32_t dark = Brightened(runner.coat, 0.36f);
  const Paint coat = LinearGradient(
      {6, -128}, {0, -14},
      {{0, Brightened(runner.coat, 1.4f)}, {0.4f, runner.coat}, {0.72f, Brightened(runner.coat, 0.62f)}, {1, dark}});
  const auto addLegs = [&](const auto& legs, const Paint& paint) {
    for (const Leg& leg : legs) {
      // One width for each joint. A top of 20 narrows to 11.2, 7.5 and 5, then widens to 6.5 at
      // the hoof.
      const float widths[] = {leg.topWidth, leg.topWidth * 0.56f, 7.5f, 5, 6.5f};
      for (int i = 0; i < 4; ++i) fill(Tapered(leg.joints[i], widths[i], leg.joints[i + 1], widths[i + 1]), paint);
    }
  };

  fill(Path::Ellipse({-14, 8}, 112, 8), 0x48081C0C);
  for (int i = 0; i < 26; ++i) {
    // Noise 8 sets both the distance behind and the limit of the height, so clods farther back can
    // fly higher.
    fill(Path::Circle({-90 - 70 * HashNoise(i, 8), -34 * HashNoise(i, 9) * HashNoise(i, 8)}, 0.5f + HashNoise(i, 10)),
         0xC0384420);
  }
  // The far legs get one dark colour and go under the body; the near ones share its gradient and
  // go over it.
  addLegs(runner.stride.far, Brightened(runner.coat, 0.46f));
  fill(Path::Parse(kTail), dark);
  fill(Path::Parse(kBody), coat);
  addLegs(runner.stride.near, coat);
  fill(Path::Parse(kMane), dark);
  fill(Path::Circle({92, -114}, 1.8f).Add(Path::Circle({112, -94}, 1.2f)), 0xFF140C08);
  fill(Path::Parse("M-20 -97 Q0 -92 18 -101 L20 -74 Q0 -69 -19 -73 Z"), kCream);
  // The reins end at (46, -118), where the sleeve ends and the hand is painted below, so these
  // move together.
  fill(Path::Parse("M80 -126 L86 -103 L103 -94 L106 -105 M103 -94 Q72 -102 46 -118").Stroked(1.3f), 0xFF1C120C);

  fill(Tapered({-4, -124}, 17, {21, -111}, 9).Add(Tapered({21, -111}, 9, {11, -101}, 8)), 0xFFFFFAEE);
  fill(Path::Parse("M13 -103 L5 -90 L14 -88").Stroked(6.5f), 0xFF1C120C);
  fill(Path::Parse("M-6 -133 C6 -143 24 -144 36 -138 C41 -132 36 -125 28 -125 Q14 -126 2 -119 Z"), runner.jacket);
  fill(Path::Parse("M9 -140.4 L16 -141.8 L19 -124.6 L12 -123 Z"), runner.trim);
  fill(Path::Circle({45, -136}, 6), 0xFFE2AC84);
  fill(Path::Parse("M30 -134 L33 -121 L46 -118").Stroked(6.5f), runner.trim);
  fill(Path::Circle({48, -118}, 3), 0xFFE2AC84);
  // Comes after the head, whose upper part it has to cover.
  fill(Path::Parse("M37.5 -136 C35 -149 52 -150 52.5 -140 L59 -138 Z"), runner.jacket);
}

#include <cmath>

#include "core/numbers.h"
#include "tools/menus/artwork.h"
#include "tools/menus/palette.h"

// The picture is laid out on 800 by 600. The title menu covers its left 320.

namespace {

constexpr float kWidth = 800;
constexpr float kHorizon = 352;
constexpr Point kSun = {640, 262};

// A horse at full stretch, facing right, with its hooves' lowest point near y = 0.
constexpr char kBody[] =
    "M-62 -92 C-48 -104 -28 -98 -12 -95 C2 -93 12 -98 22 -102 C38 -112 54 -124 74 -127 L74 -138 L82 -128 C90 -125 96 "
    "-117 "
    "102 -110 L115 -97 C118 -92 113 -87 108 -88 L94 -97 C87 -97 81 -100 78 -105 C68 -100 60 -90 55 -78 C56 -66 48 -55 "
    "36 "
    "-52 C18 -46 -6 -50 -26 -59 C-40 -54 -60 -58 -67 -70 C-70 -78 -68 -86 -62 -92 Z";
constexpr char kTail[] =
    "M-58 -95 C-76 -108 -96 -104 -128 -106 C-118 -100 -112 -99 -106 -98 L-130 -92 C-118 -90 -112 -91 "
    "-106 -91 L-120 -82 C-96 -80 -82 -94 -65 -86 Z";
constexpr char kMane[] =
    "M76 -126 L62 -134 L64 -129 L48 -130 L52 -124 L36 -123 L41 -117 L25 -114 L30 -109 L16 -103 "
    "L26 -101 C42 -111 56 -122 76 -124 Z";

// From the shoulder or hip down to the hoof.
struct Leg {
  Point joints[5];
  float topWidth;
};

struct Stride {
  Leg far[2];
  Leg near[2];
};

constexpr Stride kReaching = {{{{{38, -68}, {52, -54}, {78, -50}, {84, -28}, {79, -20}}, 20},
                               {{{-46, -76}, {-42, -54}, {-66, -36}, {-78, -10}, {-76, -1}}, 32}},
                              {{{{36, -72}, {44, -52}, {70, -37}, {94, -20}, {103, -15}}, 25},
                               {{{-49, -79}, {-54, -57}, {-84, -48}, {-106, -30}, {-115, -29}}, 36}}};
constexpr Stride kGathered = {{{{{38, -68}, {44, -52}, {58, -31}, {37, -21}, {30, -26}}, 20},
                               {{{-46, -76}, {-34, -54}, {-50, -33}, {-36, -9}, {-28, -3}}, 32}},
                              {{{{36, -72}, {30, -52}, {22, -27}, {2, -13}, {-6, -14}}, 25},
                               {{{-47, -79}, {-27, -58}, {-33, -35}, {-11, -20}, {-2, -18}}, 36}}};

struct Runner {
  Point ground;
  float size;
  const Stride& stride;
  uint32_t coat;
  uint32_t jacket;
  uint32_t trim;
};

// A limb that narrows from one joint to the next.
Path Tapered(Point from, float fromWidth, Point to, float toWidth) {
  const Point side = Point{to.y - from.y, from.x - to.x} * (0.5f / std::hypot(to.x - from.x, to.y - from.y));
  return Path::Polygon({from + side * fromWidth, to + side * toWidth, to - side * toWidth, from - side * fromWidth})
      .Add(Path::Circle(from, fromWidth / 2))
      .Add(Path::Circle(to, toWidth / 2));
}

class Painter {
 public:
  Painter(int width, int height) : canvas_(width, height), scale_(width / kWidth) {}

  Canvas Finish() && {
    Sky();
    Ridge(296, 46, 150, 1, 0xFFC9A57E);
    Ridge(326, 30, 110, 2, 0xFF8E9468);
    Trees();
    Grandstand();
    Turf();
    Rail();
    Horse({{150, 462}, 0.7f, kGathered, 0xFF6B4026, 0xFF6C3C94, kCream});
    Horse({{425, 452}, 0.72f, kReaching, 0xFFB9B1A4, 0xFF2456A8, 0xFFF2D04C});
    Horse({{676, 478}, 0.86f, kGathered, 0xFF3A2A26, 0xFFE9B830, 0xFF1E5E3C});
    Horse({{540, 556}, 1.42f, kReaching, 0xFF8A4622, 0xFFC22A32, kCream});
    return std::move(canvas_);
  }

 private:
  void Fill(const Path& path, const Paint& paint) {
    canvas_.Fill(path.Scaled(scale_), [&](Point pixel) { return paint.At(pixel * (1 / scale_)); });
  }

  void Sky() {
    const Paint air =
        LinearGradient({0, 0}, {0, 320}, {{0, 0xFF2F6670}, {0.45f, 0xFF93B3A0}, {0.8f, 0xFFF3D596}, {1, 0xFFF6B86E}});
    const Path sky = Path::Rectangle(0, 0, kWidth, kHorizon);
    Fill(sky, air);
    Fill(sky, RadialGradient(kSun, 300, {{0, 0xF0FFF3C8}, {0.3f, 0x70FFE6A8}, {1, 0x00FFE0A0}}));
    Fill(Path::Circle(kSun, 34), 0xFFFFFBE8);
    Fill(sky, [](Point point) {
      const float density = FractalNoise({point.x / 190, (point.y + point.x * 0.06f) / 34}, 4, 7);
      return WithAlpha(MixColors(kCream, 0xFFFFD2A0, point.y / 240), (density - 0.55f) * 3 * (1 - point.y / 290));
    });
  }

  void Ridge(float level, float height, float wavelength, int seed, uint32_t color) {
    Path ridge = Path::Line({{kWidth, kHorizon}, {0, kHorizon}});
    for (int x = 0; x <= kWidth; x += 4) {
      ridge.LineTo({1.0f * x, level + height * (0.5f - FractalNoise({x / wavelength, 0}, 3, seed))});
    }
    Fill(ridge, LinearGradient({0, level - height}, {0, kHorizon}, {{0, color}, {1, MixColors(color, kCream, 0.3f)}}));
  }

  void Trees() {
    Fill(Path::Rectangle(0, kHorizon - 8, kWidth, 12), 0xFF2F5638);
    for (int i = 0; i < 420; ++i) {
      const float x = kWidth * HashNoise(i, 1), height = 34 * SmoothNoise({x / 36, 0}, 5) * HashNoise(i, 2);
      Fill(Path::Circle({x, kHorizon - height}, 4 + 5 * HashNoise(i, 3)),
           MixColors(0xFF2F5638, 0xFF6C7F48, height / 30));
    }
  }

  void Grandstand() {
    Fill(Path::Parse("M200 296 H480 V356 H200 Z"), 0xFF35463C);
    constexpr uint32_t kClothes[] = {kCream, 0xFFD9705A, 0xFFE8C468, 0xFF7FA3B8, 0xFFB8A48C};
    for (int i = 0; i < 700; ++i) {
      Fill(Path::Circle({203 + 274 * HashNoise(i, 4), 315 + i % 7 * 5.0f}, 1.5f), kClothes[i % std::size(kClothes)]);
    }
    Fill(Path::Rectangle(196, 347, 288, 9), 0xFFE2D3B0);
    for (int x = 200; x <= 480; x += 40) {
      Fill(Path::Rectangle(x - 1, 296, 2.4f, 56), 0xFFE2D3B0);
      Fill(Path::Parse("M-0.5 280 V256 L14 260 L0.5 264 V280 Z").Moved({1.0f * x, 0}), x % 80 ? 0xFFB8382E : kCream);
    }
    Fill(Path::Parse("M196 277 H484 L498 296 H182 Z"), kRacingGreen);
    Fill(Path::Rectangle(182, 295, 316, 4), kCream);
  }

  void Turf() {
    const Paint grass = LinearGradient({0, kHorizon}, {0, 600}, {{0, 0xFFB4B85A}, {0.3f, 0xFF6E9A3E}, {1, 0xFF23552C}});
    Fill(Path::Rectangle(0, kHorizon + 2, kWidth, 600), [&](Point point) {
      const float across = (point.x - kSun.x) / (point.y - 280);
      const float stripe = std::tanh(12 * std::sin(across * 7));
      return Brightened(grass.At(point),
                        0.93f + 0.04f * stripe + 0.14f * FractalNoise({point.x / 14, point.y / 1.6f}, 2));
    });
  }

  void Rail() {
    for (int x = 12; x < kWidth; x += 46) {
      const float top = 372 + x * 0.012f;
      Fill(Path::Line({{1.0f * x, top + 24}, {x + (x - kSun.x) * 0.12f, top + 38}}).Stroked(2.4f), 0x30102810);
      Fill(Path::Rectangle(x - 1.4f, top, 2.8f, 24), 0xFFE6DCC0);
    }
    Fill(Path::Line({{0, 372}, {kWidth, 381.6f}}).Stroked(4), 0xFFFFF8E4);
    Fill(Path::Rectangle(762, 290, 4, 116), kCream);
    Fill(Path::Circle({764, 282}, 14), 0xFFC22A32);
    Fill(Path::Circle({764, 282}, 8), kCream);
  }

  void Horse(const Runner& runner) {
    const auto fill = [&](const Path& path, const Paint& paint) {
      Fill(path.Scaled(runner.size).Moved(runner.ground),
           [&](Point point) { return paint.At((point - runner.ground) * (1 / runner.size)); });
    };
    const uint32_t dark = Brightened(runner.coat, 0.36f);
    const Paint coat = LinearGradient(
        {6, -128}, {0, -14},
        {{0, Brightened(runner.coat, 1.4f)}, {0.4f, runner.coat}, {0.72f, Brightened(runner.coat, 0.62f)}, {1, dark}});
    const auto addLegs = [&](const auto& legs, const Paint& paint) {
      for (const Leg& leg : legs) {
        const float widths[] = {leg.topWidth, leg.topWidth * 0.56f, 7.5f, 5, 6.5f};
        for (int i = 0; i < 4; ++i) fill(Tapered(leg.joints[i], widths[i], leg.joints[i + 1], widths[i + 1]), paint);
      }
    };

    fill(Path::Ellipse({-14, 8}, 112, 8), 0x48081C0C);
    for (int i = 0; i < 26; ++i) {
      fill(Path::Circle({-90 - 70 * HashNoise(i, 8), -34 * HashNoise(i, 9) * HashNoise(i, 8)}, 0.5f + HashNoise(i, 10)),
           0xC0384420);
    }
    addLegs(runner.stride.far, Brightened(runner.coat, 0.46f));
    fill(Path::Parse(kTail), dark);
    fill(Path::Parse(kBody), coat);
    addLegs(runner.stride.near, coat);
    fill(Path::Parse(kMane), dark);
    fill(Path::Circle({92, -114}, 1.8f).Add(Path::Circle({112, -94}, 1.2f)), 0xFF140C08);
    fill(Path::Parse("M-20 -97 Q0 -92 18 -101 L20 -74 Q0 -69 -19 -73 Z"), kCream);
    fill(Path::Parse("M80 -126 L86 -103 L103 -94 L106 -105 M103 -94 Q72 -102 46 -118").Stroked(1.3f), 0xFF1C120C);

    fill(Tapered({-4, -124}, 17, {21, -111}, 9).Add(Tapered({21, -111}, 9, {11, -101}, 8)), 0xFFFFFAEE);
    fill(Path::Parse("M13 -103 L5 -90 L14 -88").Stroked(6.5f), 0xFF1C120C);
    fill(Path::Parse("M-6 -133 C6 -143 24 -144 36 -138 C41 -132 36 -125 28 -125 Q14 -126 2 -119 Z"), runner.jacket);
    fill(Path::Parse("M9 -140.4 L16 -141.8 L19 -124.6 L12 -123 Z"), runner.trim);
    fill(Path::Circle({45, -136}, 6), 0xFFE2AC84);
    fill(Path::Parse("M30 -134 L33 -121 L46 -118").Stroked(6.5f), runner.trim);
    fill(Path::Circle({48, -118}, 3), 0xFFE2AC84);
    fill(Path::Parse("M37.5 -136 C35 -149 52 -150 52.5 -140 L59 -138 Z"), runner.jacket);
  }

  Canvas canvas_;
  float scale_;
};

}  // namespace

Canvas PaintRaceDay(int width, int height) { return Painter(width, height).Finish(); }

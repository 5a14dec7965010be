/*
 * Checks the geometry of texts, areas and line bands without an engine or a driver. A small font
 * with known glyph sizes feeds the AreaMap tests directly and the QuadBlock tests through Text,
 * which sets the text first and then aligns it. The expected rectangles follow from those sizes
 * and the layout's box. The LineBand tests compare the corners around a path.
 */
#include <gmock/gmock.h>

#include <cmath>

#include "sprites/line_band.h"
#include "sprites/quad_block.h"
#include "tests/support/scratch_directory.h"

// The test library finds this by argument-dependent lookup, so it has to stand outside the unnamed
// namespace.
void PrintTo(const ScreenRect& rect, std::ostream* out) {
  *out << rect.left << ',' << rect.top << " to " << rect.right << ',' << rect.bottom;
}

void PrintTo(const ScreenPoint& point, std::ostream* out) { *out << point.x << ',' << point.y; }

namespace {

using enum Alignment;
using testing::ElementsAre;

constexpr float kMapSize = 256;

// V runs down from 1 at the top, so a height of 16 ends at 1 - 16 / 256 = 0.9375. Division by 256
// is exact, which lets the tests compare sizes with EXPECT_EQ.
TextureWindow WindowOf(float width, float height) { return {0, 1, width / kMapSize, 1 - height / kMapSize}; }

// Lines are 16 high, and an empty one is 2 wide; a is 10 wide, b 20, and T 10 wide and 24 high.
AreaMap MakeFont() {
  std::vector<TextureWindow> windows(128, WindowOf(0, 0));
  windows['\r'] = WindowOf(2, 16);
  windows['\n'] = WindowOf(3, 0);
  windows[26] = WindowOf(5, 16);
  windows['a'] = WindowOf(10, 16);
  windows['b'] = WindowOf(20, 16);
  windows['T'] = WindowOf(10, 24);
  AreaMap font;
  font.SetAreas(windows);
  font.SetMapSize(kMapSize, kMapSize);
  return font;
}

QuadBlock Text(std::string_view text, const SpriteLayout& layout) {
  QuadBlock block;
  block.SetText(text, MakeFont(), layout.spacing);
  block.Align(layout);
  return block;
}

SpriteLayout Box(Alignment horizontal, Alignment vertical, float scale = 1, ScreenPoint size = {100, 40}) {
  return {.position = {1000, 500}, .size = size, .horizontal = horizontal, .vertical = vertical, .scale = scale};
}

ScreenPoint CornerOf(const TexturedQuad& quad) { return {quad.rect.left, quad.rect.top}; }

TEST(AreaMap, MeasuresTexts) {
  const AreaMap font = MakeFont();
  EXPECT_EQ(font.TextWidth("bb\naa"), 20);
  // The width is that of the last line, and a carriage return starts a new one, which is empty
  // here.
  EXPECT_EQ(font.TextWidth("ab\r"), 0);
  EXPECT_EQ(font.MaxTextWidth("bb\naa"), 40);
  // The 3 of the line feed counts with the line after it: 3 + 20 + 20 = 43, whereas above 3 + 10 +
  // 10 stays below 40.
  EXPECT_EQ(font.MaxTextWidth("aa\nbb"), 43);
  EXPECT_EQ(font.TextHeight("a\nT\r"), 48);
  EXPECT_EQ(font.TextHeight(""), 0);
}

TEST(AreaMap, CharactersWithoutAnAreaAndFullMapsDoNoHarm) {
  AreaMap map;
  EXPECT_EQ(map.TextWidth("abc"), 0);

  std::vector<TextureWindow> windows;
  for (int i = 0; i < 300; ++i) windows.push_back(WindowOf(static_cast<float>(i + 1), 1));
  map.SetAreas(windows);
  map.SetMapSize(kMapSize, kMapSize);
  EXPECT_EQ(map.AreaCount(), 256);
  // The character must be taken as unsigned to reach area 255, which is 256 wide.
  EXPECT_EQ(map.TextWidth("\xFF"), 256);

  map.SetAreas({windows[6], windows[8]});
  // Code 1 picks the second area, 9 wide; z has no area of its own and falls back to the first, 7
  // wide.
  EXPECT_EQ(map.TextWidth("\x01z"), 9 + 7);
  EXPECT_EQ(map.GetArea(2).size, ScreenPoint());
}

TEST(AreaMap, ReadsBothKindsOfIndexFile) {
  const ScratchDirectory folder;
  // In a .def file the first character of each record gets the next area, even when it is a line
  // feed. Z is fifth and finds no area among four, so its width is 0, while an unlisted character
  // gets area 0. In a .map file the position of the byte is the area.
  folder.Write("font.def", "A\t3\t10\t0\r\n \t1\t1\t1\n\n\t0\t0\t0\n\xE9\t0\t0\t0\nZ\t0\t0\t0");
  folder.Write("font.map", "xyA");
  AreaMap map;
  map.SetAreas({WindowOf(1, 1), WindowOf(2, 1), WindowOf(4, 1), WindowOf(8, 1)});
  map.SetMapSize(kMapSize, kMapSize);
  const auto widths = [&](std::string_view characters) {
    std::vector<float> all;
    for (char character : characters) all.push_back(map.GetGlyph(character).size.x);
    return all;
  };

  map.LoadMapIndex("font.def");
  EXPECT_THAT(widths("A \n\xE9Z\x02"), ElementsAre(1, 2, 4, 8, 0, 1));
  map.LoadMapIndex("font.map");
  // A file that is missing leaves the index loaded before it in force.
  map.LoadMapIndex("missing.def");
  EXPECT_THAT(widths("yA\xE9"), ElementsAre(2, 4, 1));
}

TEST(QuadBlock, PutsTheLastGlyphWhereThePenIs) {
  // The pen moves by glyph width plus spacing: 10 + 3 + 20 + 3 = 36. A tab moves it by 10, and
  // character 26 by nothing, not even the spacing. Each line break counts alone, so three of them
  // with a spacing of 1 give 3 * (16 + 1) = 51.
  const struct {
    std::string text;
    ScreenPoint spacing;
    ScreenPoint expected;
  } cases[] = {
      {"aba", {}, {30, 0}},     {"aba", {3, 0}, {36, 0}}, {"a\t\tb", {}, {30, 0}}, {"a\032b", {3, 0}, {13, 0}},
      {"ab\nba", {}, {20, 16}}, {"\na", {0, 4}, {0, 20}}, {"aT\na", {}, {0, 24}},  {"a\r\n\na", {0, 1}, {0, 51}},
  };
  for (const auto& [text, spacing, expected] : cases) {
    EXPECT_EQ(CornerOf(Text(text, {.spacing = spacing}).Quads().back()), expected) << text;
  }
  EXPECT_TRUE(Text("ab\n", {}).IsSingleLine());
  EXPECT_FALSE(Text("\na", {}).IsSingleLine());
  EXPECT_TRUE(Text("", {}).Quads().empty());
}

TEST(QuadBlock, AlignsOneLine) {
  // The text is 30 by 16. Centring in 101 leaves 71 / 2 = 35.5, which rounds to 36. Fit keeps the
  // proportions: 40 / 16 = 2.5 makes the width 75. Shrink changes only the side that is too long.
  const struct {
    SpriteLayout layout;
    ScreenRect expected;
  } cases[] = {
      {Box(Start, Start), {1000, 500, 1030, 516}},
      {Box(Center, Center), {1035, 512, 1065, 528}},
      {Box(Center, Center, 1, {101, 41}), {1036, 513, 1066, 529}},
      {Box(End, End, 2), {1040, 508, 1100, 540}},
      {Box(Stretch, Stretch, 2, {120, 40}), {1000, 500, 1120, 540}},
      {Box(Fit, Fit, 1, {120, 40}), {1000, 500, 1075, 540}},
      {Box(Start, Fit), {1000, 500, 1030, 516}},
      {Box(Shrink, Shrink, 1, {15, 40}), {1000, 500, 1015, 516}},
      {Box(Alignment{9}, Start), {0, 500, 30, 516}},
      {{.position = {10, 20}, .hotspot = {5, -5}}, {15, 15, 45, 31}},
  };
  for (const auto& [layout, expected] : cases) {
    const QuadBlock block = Text("ab", layout);
    const ScreenRect first = block.Quads()[0].rect;
    const ScreenRect last = block.Quads()[1].rect;
    EXPECT_EQ((ScreenRect{first.left, first.top, last.right, last.bottom}), expected);
  }
}

TEST(QuadBlock, AlignsEachOfSeveralLines) {
  // Fit uses one factor for both lines, the smaller of 40 / 20 and 320 / 32, whereas Stretch and
  // Shrink treat the width of each line separately.
  const struct {
    SpriteLayout layout;
    ScreenRect firstLine;
    ScreenRect secondLine;
  } cases[] = {
      {Box(Center, Center), {1045, 504, 1055, 520}, {1040, 520, 1060, 536}},
      {Box(End, End), {1090, 508, 1100, 524}, {1080, 524, 1100, 540}},
      {Box(Stretch, Stretch), {1000, 500, 1100, 520}, {1000, 520, 1100, 540}},
      {Box(Fit, Fit, 1, {40, 320}), {1000, 500, 1020, 532}, {1000, 532, 1040, 564}},
      {Box(Fit, Start, 1, {10, 320}), {1000, 500, 1005, 508}, {1000, 508, 1010, 516}},
      {Box(Shrink, Start, 1, {15, 40}), {1000, 500, 1010, 516}, {1000, 516, 1015, 532}},
  };
  for (const auto& [layout, firstLine, secondLine] : cases) {
    const QuadBlock block = Text("a\nb", layout);
    EXPECT_EQ(block.Quads()[0].rect, firstLine);
    // The line feed has a quad of its own at index 1.
    EXPECT_EQ(block.Quads()[2].rect, secondLine);
  }
}

TEST(QuadBlock, DoesNotRoundAnArea) {
  QuadBlock block;
  block.SetArea(MakeFont().GetGlyph('a'));
  block.Align(Box(Center, Start, 1, {11, 40}));
  EXPECT_EQ(block.Quads()[0].rect.left, 1000.5f);
}

TEST(QuadBlock, ClipsThePictureWithTheQuad) {
  QuadBlock block = Text("abb\naaa\nb", {.scale = 2});
  // At scale 2 the first b spans 20 to 60, so the cut at 30 and 50 leaves texels 5 to 15. The
  // second line begins at 32, below the clip.
  block.Clip({30, 8, 50, 30});
  ASSERT_EQ(block.Quads().size(), 1u);
  const auto [rect, window] = block.Quads()[0];
  EXPECT_EQ(rect, (ScreenRect{30, 8, 50, 30}));
  EXPECT_FLOAT_EQ(window.leftU * kMapSize, 5);
  EXPECT_FLOAT_EQ(window.rightU * kMapSize, 15);
  EXPECT_FLOAT_EQ((1 - window.topV) * kMapSize, 4);
  EXPECT_FLOAT_EQ((1 - window.bottomV) * kMapSize, 15);
}

std::vector<ScreenPoint> BandThrough(const std::vector<ScreenPoint>& points) {
  const LineBand band(points, 4);
  std::vector<ScreenPoint> corners;
  for (const LineBand::Vertex& vertex : band.Vertices()) corners.push_back(vertex.position);
  // Six indices for each stretch and three for each bend make 6(n - 1) + 3(n - 2) = 9n - 12. Fewer
  // than two points are handled apart, as the unsigned result would wrap.
  EXPECT_EQ(band.Indices().size(), points.size() < 2 ? 0 : 9 * points.size() - 12);
  return corners;
}

TEST(LineBand, HasOneCornerOnTheOutsideOfEachBend) {
  using Points = std::vector<ScreenPoint>;
  EXPECT_EQ(BandThrough({{5, 5}}), Points());
  EXPECT_EQ(BandThrough({{0, 0}, {10, 0}}), (Points{{0, -2}, {0, 2}, {10, -2}, {10, 2}}));
  // A bend has three vertices: the outer corner, then the two inner ends of the stretches that
  // meet there.
  EXPECT_EQ(BandThrough({{0, 0}, {10, 0}, {10, 10}}),
            (Points{{0, -2}, {0, 2}, {12, -2}, {10, 2}, {8, 0}, {12, 10}, {8, 10}}));
  EXPECT_EQ(BandThrough({{0, 0}, {10, 0}, {10, -10}}),
            (Points{{0, -2}, {0, 2}, {12, 2}, {10, -2}, {8, 0}, {8, -10}, {12, -10}}));
}

TEST(LineBand, SurvivesRepeatedPointsReversalsAndTooManyPoints) {
  for (ScreenPoint corner : BandThrough({{0, 0}, {0, 0}, {10, 0}, {10, 0}, {0, 0}})) {
    EXPECT_LE(std::abs(corner.y), 2);
  }
  const LineBand band(std::vector<ScreenPoint>(30000), 4);
  // In full, 30000 points would need 4 + 3 * 29998 = 89998 vertices. The shortened band still ends
  // at u = 1.
  EXPECT_LE(band.Vertices().size(), 65536u);
  EXPECT_EQ(band.Vertices().back().u, 1);
}

}  // namespace

/*
 * Paints shapes, text and other canvases onto pixels held in floating point. Fill and Erase go
 * through Cover, which finds where the path crosses fine horizontal lines and adds these crossings
 * up into a coverage for each pixel. Painting ends in Blend, which lays a pixel over the one
 * beneath. Colours are converted only on the way in and out, so repeated painting does not round
 * them each time.
 */
#include "tools/paint/canvas.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "core/color.h"
#include "core/log.h"
#include "core/numbers.h"
#include "graphics/pictures/tga_writer.h"
#include "platform/files.h"

namespace {

// Coverage is exact along each of these lines through a row of pixels.
constexpr int kLinesPerRow = 16;

// Where an outline crosses a line, and whether it goes down (1) or up (-1).
using Crossings = std::vector<std::pair<float, int>>;

std::vector<Crossings> FindCrossings(const Path& path, int firstRow, int endRow) {
  std::vector<Crossings> lines(static_cast<size_t>(endRow - firstRow) * kLinesPerRow);
  // The first line whose middle is at or below y. Counting from one edge's start up to but not
  // including its end lets neighbouring edges share a point without crossing a line twice. It also
  // skips level edges, which would divide by zero.
  const auto lineBelow = [&](float y) {
    return std::clamp<int>(ToInt(std::ceil((y - firstRow) * kLinesPerRow - 0.5)), 0, std::ssize(lines));
  };
  for (const Path::Outline& outline : path.Outlines()) {
    for (size_t i = 0; i < outline.points.size(); ++i) {
      // The remainder joins the last point to the first, closing the outline.
      const Point from = outline.points[i], to = outline.points[(i + 1) % outline.points.size()];
      const int end = lineBelow(std::max(from.y, to.y));
      for (int line = lineBelow(std::min(from.y, to.y)); line < end; ++line) {
        const float y = firstRow + (line + 0.5f) / kLinesPerRow;
        lines[line].emplace_back(Lerp(from.x, to.x, (y - from.y) / (to.y - from.y)), to.y > from.y ? 1 : -1);
      }
    }
  }
  return lines;
}

// Notes in `steps` by how much the coverage changes from each pixel to the next.
void AddLine(Crossings& crossings, int firstColumn, std::vector<float>& steps) {
  std::sort(crossings.begin(), crossings.end());
  int winding = 0;
  for (const auto& [position, direction] : crossings) {
    // Only entering or leaving the shape counts: a crossing from winding 1 to 2 changes nothing,
    // so overlapping outlines are not covered twice.
    const float change = static_cast<float>((winding + direction != 0) - (winding != 0)) / kLinesPerRow;
    winding += direction;
    // Crossings beyond the left edge count from the first column on; those beyond the right edge
    // land in the two spare entries.
    const float x = std::clamp<float>(position - firstColumn, 0, std::ssize(steps) - 2);
    const int column = ToInt(x);
    // A crossing inside a pixel is shared with the next one. Entering at 2.25 adds 0.75 of the
    // change to column 2 and the rest to column 3, so the running sum is full from there.
    steps[column] += change * (column + 1 - x);
    steps[column + 1] += change * (x - column);
  }
}

}  // namespace

Canvas::Pixel Canvas::Pixel::From(uint32_t color) {
  return Pixel{RedOf(color) / 255.0f, GreenOf(color) / 255.0f, BlueOf(color) / 255.0f, 1} * (AlphaOf(color) / 255.0f);
}

uint32_t Canvas::Pixel::ToColor() const {
  // Nothing can be divided out of a fully transparent pixel.
  if (alpha <= 0) return 0;
  const auto channel = [](float value) { return static_cast<uint8_t>(std::clamp(RoundToInt(value * 255), 0, 255)); };
  return MakeColor(channel(red / alpha), channel(green / alpha), channel(blue / alpha), channel(alpha));
}

Canvas::Canvas(int width, int height, uint32_t color)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height, Pixel::From(color)) {}

uint32_t Canvas::At(int x, int y) const { return Contains(x, y) ? pixels_[IndexOf(x, y)].ToColor() : 0; }

void Canvas::Blend(int x, int y, const Pixel& over) {
  // Half-opaque red, (0.5, 0, 0, 0.5), over opaque blue gives (0.5, 0, 0.5, 1). Positions outside
  // are ignored, so text and canvases may hang over the edge.
  if (Contains(x, y)) pixels_[IndexOf(x, y)] = over + pixels_[IndexOf(x, y)] * (1 - over.alpha);
}

void Canvas::Blend(int x, int y, const Paint& paint, float coverage) {
  Blend(x, y, Pixel::From(paint.At({x + 0.5f, y + 0.5f})) * coverage);
}

void Canvas::Cover(const Path& path, const std::function<void(int x, int y, float coverage)>& visit) const {
  // The bounds start inside out, so a path without points, or one wholly outside, ends at the test
  // below.
  int left = width_, right = 0, top = height_, bottom = 0;
  for (const Path::Outline& outline : path.Outlines()) {
    for (Point point : outline.points) {
      left = std::clamp(ToInt(point.x), 0, left);
      top = std::clamp(ToInt(point.y), 0, top);
      right = std::clamp(ToInt(point.x + 1), right, width_);
      bottom = std::clamp(ToInt(point.y + 1), bottom, height_);
    }
  }
  if (left >= right || top >= bottom) return;

  std::vector<Crossings> lines = FindCrossings(path, top, bottom);
  for (int y = top; y < bottom; ++y) {
    std::vector<float> steps(right - left + 2);
    for (int line = 0; line < kLinesPerRow; ++line) AddLine(lines[(y - top) * kLinesPerRow + line], left, steps);
    float coverage = 0;
    for (int x = left; x < right; ++x) {
      coverage += steps[x - left];
      // The thresholds absorb rounding in the sum, so the inside is fully covered and the outside
      // is not visited. Visited pixels lie within the canvas, which Erase relies on.
      if (coverage > 0.001f) visit(x, y, coverage > 0.999f ? 1 : coverage);
    }
  }
}

void Canvas::Fill(const Paint& paint) { Fill(Path::Rectangle(0, 0, width_, height_), paint); }

void Canvas::Fill(const Path& path, const Paint& paint) {
  Cover(path, [&](int x, int y, float coverage) { Blend(x, y, paint, coverage); });
}

void Canvas::Erase(const Path& path) {
  Cover(path, [&](int x, int y, float coverage) { pixels_[IndexOf(x, y)] = pixels_[IndexOf(x, y)] * (1 - coverage); });
}

void Canvas::Mask(const Canvas& mask) {
  // A mask with fewer pixels throws.
  for (size_t i = 0; i < pixels_.size(); ++i) pixels_[i] = pixels_[i] * mask.pixels_.at(i).alpha;
}

void Canvas::Write(platform::Font& font, std::string_view text, Point start, const Paint& paint, float letterSpacing) {
  for (char character : text) {
    const platform::Glyph glyph = font.Rasterize(character);
    // Rows count downward, so the glyph's top is subtracted from the baseline. Only the drawn
    // position is rounded; start.x keeps its fraction, and the errors do not add up along the
    // text.
    const int left = RoundToInt(start.x) + glyph.left, top = RoundToInt(start.y) - glyph.top;
    for (int y = 0; y < glyph.height; ++y) {
      for (int x = 0; x < glyph.width; ++x) {
        Blend(left + x, top + y, paint, glyph.coverage[y * glyph.width + x] / 255.0f);
      }
    }
    start.x += glyph.advance + letterSpacing;
  }
}

void Canvas::Draw(const Canvas& other, int x, int y, float opacity) {
  for (int row = 0; row < other.height_; ++row) {
    for (int column = 0; column < other.width_; ++column) {
      Blend(x + column, y + row, other.pixels_[other.IndexOf(column, row)] * opacity);
    }
  }
}

Canvas::Pixel Canvas::MeanAround(int x, int y, int reachX, int reachY) const {
  Pixel sum;
  for (int row = y - reachY; row <= y + reachY; ++row) {
    for (int column = x - reachX; column <= x + reachX; ++column) {
      // Beyond the border the edge pixel repeats, so the divisor is the same everywhere.
      // Transparent pixels hold no colour and do not darken the mean.
      sum = sum + pixels_[IndexOf(std::clamp(column, 0, width_ - 1), std::clamp(row, 0, height_ - 1))];
    }
  }
  return sum * (1.0f / ((2 * reachX + 1) * (2 * reachY + 1)));
}

void Canvas::Blur(int radius) {
  // Two boxes in each direction come close to a bell curve.
  const int reach = (radius + 1) / 2;
  for (bool across : {true, false, true, false}) {
    // Each pass reads from a copy, or pixels already blurred would feed into their neighbours.
    const Canvas sharp = *this;
    for (int y = 0; y < height_; ++y) {
      for (int x = 0; x < width_; ++x) pixels_[IndexOf(x, y)] = sharp.MeanAround(x, y, across * reach, !across * reach);
    }
  }
}

Canvas Canvas::Cropped(int x, int y, int width, int height) const {
  Canvas part(width, height);
  // Parts outside the new canvas are dropped, and parts beyond this one stay transparent.
  part.Draw(*this, -x, -y);
  return part;
}

Picture Canvas::ToPicture() const {
  Picture picture(width_, height_);
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      const uint32_t color = At(x, y);
      // The neighbours are those up to two pixels away. Where they are transparent too, the colour
      // is 0.
      picture.At(x, height_ - 1 - y) = AlphaOf(color) ? color : WithAlpha(MeanAround(x, y, 2, 2).ToColor(), 0);
    }
  }
  return picture;
}

bool Canvas::Save(std::string_view fileName) const {
  // For "a/b/c.tga" this makes "a" and then "a/b". The search starts at 1 to pass over a leading
  // slash.
  for (size_t slash = fileName.find('/', 1); slash != fileName.npos; slash = fileName.find('/', slash + 1)) {
    platform::CreateDirectory(fileName.substr(0, slash));
  }
  if (WriteTga(fileName, ToPicture())) return true;
  LogPrintf("Cannot write %s\n", std::string(fileName).c_str());
  return false;
}

float TextWidth(platform::Font& font, std::string_view text, float letterSpacing) {
  float width = 0;
  for (char character : text) width += font.Rasterize(character).advance + letterSpacing;
  // Spacing counts only between characters: three of width 10 with a spacing of 2 make 34.
  return text.empty() ? 0 : width - letterSpacing;
}

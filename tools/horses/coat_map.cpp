/*
 * Works out, for each pixel of the coat's texture, which point of the horse it covers, so that
 * colours can be chosen by place on the body. CoatMap fills a table of spots once, part by part,
 * and Painted then asks a colour function about each filled entry. SideDrawing serves such
 * functions: it is drawn in centimetres and looked up by a position in metres.
 */
#include "tools/horses/coat_map.h"

#include "core/color.h"

namespace {

constexpr int kSize = 512;
// Painted around each chart, for filtering to reach into.
constexpr int kMargin = 5;

// A part's vertices are a grid of even rows, from u = 0 to 1.
MshVertex VertexAt(const Shape& grid, Point at) {
  const auto rowEnd = std::find_if(grid.vertices.begin(), grid.vertices.end(), [](auto& v) { return v.u == 1; });
  // The index of the first vertex with u = 1 is the number of cells in a row. With 9 vertices to a
  // row and 45 in all, that is 8 columns and 45 / 9 - 1 = 4 rows.
  const int columns = static_cast<int>(rowEnd - grid.vertices.begin());
  const int rows = static_cast<int>(grid.vertices.size()) / (columns + 1) - 1;
  const Point cell = {at.x * static_cast<float>(columns), at.y * static_cast<float>(rows)};
  // At the far edge, where the share is 1, the last cell is used with a fraction of 1, so no
  // vertex beyond the grid is read.
  const int column = std::min(ToInt(cell.x), columns - 1);
  const int row = std::min(ToInt(cell.y), rows - 1);
  const auto mix = [&](Vector3 MshVertex::*field) {
    const auto inRow = [&](int index) {
      const MshVertex* left = &grid.vertices[index * (columns + 1) + column];
      return Lerp(left[0].*field, left[1].*field, cell.x - static_cast<float>(column));
    };
    return Lerp(inRow(row), inRow(row + 1), cell.y - static_cast<float>(row));
  };
  // Blending two unit normals gives a shorter one, hence the new length.
  return {mix(&MshVertex::position), mix(&MshVertex::normal).Normalized()};
}

}  // namespace

CoatMap::CoatMap() : spots_(kSize * kSize) {
  for (const HorsePart& part : HorseParts(kSmoothDetail)) Add(part);
}

void CoatMap::Add(const HorsePart& part) {
  Matrix4 toHead;
  MatrixInvertAffine(toHead, HeadPlacement());
  const Chart& chart = part.chart;
  const auto first = [](float start) { return std::max(RoundToInt(start * kSize) - kMargin, 0); };
  const auto end = [](float stop) { return std::min(RoundToInt(stop * kSize) + kMargin, kSize); };
  const auto share = [](int pixel, float start, float length) {
    // Measured at the pixel's centre. In the margin the share is held at 0 or 1, so those pixels
    // repeat the nearest edge of the chart.
    return std::clamp(((static_cast<float>(pixel) + 0.5f) / kSize - start) / length, 0.0f, 1.0f);
  };
  for (int row = first(chart.bottom); row < end(chart.bottom + chart.height); ++row) {
    for (int x = first(chart.left); x < end(chart.left + chart.width); ++x) {
      const Point at = {share(x, chart.left, chart.width), share(row, chart.bottom, chart.height)};
      const MshVertex vertex = VertexAt(part.skin.shape, at);
      // Charts count rows from the bottom, the picture from the top. A later part overwrites an
      // earlier one, so charts less than kMargin apart would lose pixels.
      spots_[(kSize - 1 - row) * kSize + x] =
          CoatSpot{part.kind, part.leg, vertex.position, vertex.normal, vertex.position * toHead, at};
    }
  }
}

Canvas CoatMap::Painted(const std::function<uint32_t(const CoatSpot&)>& colorAt) const {
  Canvas canvas(kSize, kSize);
  canvas.Fill([&](Point pixel) {
    const std::optional<CoatSpot>& spot = spots_[ToInt(pixel.y) * kSize + ToInt(pixel.x)];
    // Pixels outside the charts and their margins stay fully transparent.
    return spot ? colorAt(*spot) : 0;
  });
  return canvas;
}

SideDrawing::SideDrawing(Point corner, Point size, float scale)
    : corner_(corner), scale_(scale), canvas_(ToInt(size.x * scale), ToInt(size.y * scale)) {}

uint32_t SideDrawing::At(const Vector3& position) const {
  // The x coordinate is left out, which gives both sides of the horse the same drawing. For the
  // body, z = 0.5 and y = 1.46 become 50, 146 in centimetres and pixel 300, 292. Points off the
  // drawing take its nearest border pixel.
  const Point pixel = (Point{position.z, position.y} * 100 - corner_) * scale_;
  return canvas_.At(std::clamp(ToInt(pixel.x), 0, canvas_.Width() - 1),
                    std::clamp(ToInt(pixel.y), 0, canvas_.Height() - 1));
}

uint32_t Glazed(uint32_t color, uint32_t glaze, float strength) {
  // The glaze is made opaque first so that its alpha counts once, as the share of the mix.
  return MixColors(color, WithAlpha(glaze, 1), strength * static_cast<float>(AlphaOf(glaze)) / 255);
}

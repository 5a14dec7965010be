/*
 * Turns scenes given in plot units and heights into flat pictures by a fixed slanting projection.
 * Each shape has its corners projected and is then filled on the canvas at once, over what is
 * there already, so the caller's order stands in for depth. Solid things are built from outlined
 * faces whose brightness depends on the side they show, and fences and uprights from thick lines.
 */
#include "tools/estate/diorama.h"

#include <cmath>
#include <numbers>

namespace {

// Pixels for one unit along the screen's x axis, and for one unit of height.
constexpr float kUnit = 8;
constexpr float kShadedSide = 0.72f;
constexpr uint32_t kShadow = 0x38102008;

Point Project(float u, float v, float height = 0) {
  constexpr Point kFarCorner = {Diorama::kWidth / 2.0f, 42};
  // Both ground axes run at two pixels across to one down. The plot's corners land at 84, 42 for
  // the far one, 164, 82 and 4, 82 at the sides and 84, 122 for the near one, just inside the 168
  // by 126 picture.
  return kFarCorner + Point{u - v, (u + v) / 2 - height} * kUnit;
}

Point Project(Point place, float height = 0) { return Project(place.x, place.y, height); }

std::vector<Point> Projected(std::vector<Point> places, float height) {
  for (Point& place : places) place = Project(place, height);
  return places;
}

std::vector<Point> Corners(const Footprint& area) {
  // Far, right, near, left as seen on the screen. Block and House pick their visible sides by
  // these indices.
  return {{area.u, area.v}, {area.FarU(), area.v}, {area.FarU(), area.FarV()}, {area.u, area.FarV()}};
}

std::vector<Point> AroundOval(const Footprint& area, int count) {
  std::vector<Point> places;
  for (int i = 0; i < count; ++i) {
    const float angle = 2 * std::numbers::pi_v<float> * i / count;
    // The circle is laid out on the ground before it is projected, so it is foreshortened with
    // everything else. The first point is not repeated at the end.
    places.push_back(
        {area.u + area.length / 2 * (1 + std::cos(angle)), area.v + area.width / 2 * (1 + std::sin(angle))});
  }
  return places;
}

Paint Mottled(uint32_t color) {
  // The colour is captured by value because the paint outlives this call. Noise from 0 to 1 gives
  // a brightness from 0.92 to 1.08.
  return [color](Point pixel) { return Brightened(color, 0.92f + 0.16f * FractalNoise(pixel * 0.2f, 2)); };
}

}  // namespace

void PaintTree(Canvas& canvas, Point foot, float radius) {
  canvas.Fill(Path::Ellipse(foot + Point{radius * 0.5f, 0}, radius * 1.1f, radius * 0.45f), kShadow);
  // The canvas's y grows downwards, so this is above the foot. With the top ball of leaves the
  // tree reaches 2.5 radii up.
  const Point crown = foot - Point{0, radius * 1.5f};
  canvas.Stroke(Path::Line({foot, crown}), radius * 0.25f, 0xFF5A4028);
  for (const Point offset : {Point{0.4f, 0.15f}, Point{-0.4f, 0.2f}, Point{0, -0.3f}}) {
    const Point center = crown + offset * radius;
    canvas.Fill(Path::Circle(center, radius * 0.7f), RadialGradient(center - Point{radius, radius} * 0.3f,
                                                                    radius * 1.1f, {{0, 0xFF6FA845}, {1, 0xFF25562A}}));
  }
}

void Diorama::Face(std::vector<Point> corners, uint32_t color) {
  const Path face = Path::Polygon(std::move(corners));
  canvas_.Fill(face, color);
  canvas_.Stroke(face, 0.7f, Brightened(color, 0.8f));
}

void Diorama::Ground(const Footprint& area, uint32_t color) {
  canvas_.Fill(Path::Polygon(Projected(Corners(area), 0)), Mottled(color));
}

void Diorama::Oval(const Footprint& area, uint32_t color, float height) {
  canvas_.Fill(Path::Polygon(Projected(AroundOval(area, 48), height)), Mottled(color));
}

void Diorama::OvalBand(const Footprint& area, float bandWidth, uint32_t color, float height) {
  std::vector<Point> inside = Projected(AroundOval(area.Grown(-bandWidth), 48), height);
  Path band = Path::Polygon(Projected(AroundOval(area, 48), height));
  // The inner outline runs backwards, so its winding cancels the outer one and the middle stays
  // unpainted. The band must be narrower than half the area, or the inner oval turns inside out.
  canvas_.Fill(band.Add(Path::Polygon({inside.rbegin(), inside.rend()})), Mottled(color));
}

void Diorama::Block(const Footprint& area, float bottom, float top, uint32_t color) {
  const std::vector<Point> low = Projected(Corners(area), bottom);
  const std::vector<Point> high = Projected(Corners(area), top);
  // The side at FarV, which faces the light. The next one is the side at FarU, in shade; the other
  // two upright sides face away and are left out.
  Face({low[3], low[2], high[2], high[3]}, color);
  Face({low[2], low[1], high[1], high[2]}, Brightened(color, kShadedSide));
  Face(high, Brightened(color, 1.08f));
}

void Diorama::House(const Footprint& area, float wallHeight, uint32_t wallColor, uint32_t roofColor) {
  canvas_.Fill(Path::Polygon(Projected(Corners({area.u, area.v, area.length + 1.2f, area.width + 0.3f}), 0)), kShadow);
  Block(area, 0, wallHeight, wallColor);

  const Footprint roof = area.Grown(0.3f);
  // The roof stands out by 0.3 all round, and its eaves hang 0.1 below the top of the walls.
  const std::vector<Point> eaves = Projected(Corners(roof), wallHeight - 0.1f);
  const float ridgeV = area.v + area.width / 2;
  const float ridgeHeight = wallHeight + area.width * 0.38f;
  const Point ridgeStart = Project(roof.u, ridgeV, ridgeHeight);
  const Point ridgeEnd = Project(roof.FarU(), ridgeV, ridgeHeight);
  // Far slope, gable, near slope: the later ones cover the edges of those behind. The gable keeps
  // to the wall's own end and stops 0.1 below the ridge, so that the overhanging roof closes over
  // it.
  Face({eaves[0], eaves[1], ridgeEnd, ridgeStart}, Brightened(roofColor, kShadedSide));
  Face({Project(area.FarU(), area.v, wallHeight), Project(area.FarU(), area.FarV(), wallHeight),
        Project(area.FarU(), ridgeV, ridgeHeight - 0.1f)},
       Brightened(wallColor, kShadedSide));
  Face({ridgeStart, ridgeEnd, eaves[2], eaves[3]}, roofColor);
  for (const float down : {0.25f, 0.5f, 0.75f}) {
    // The same share of the way from ridge to eaves at both ends, so each row of tiles runs
    // parallel to the ridge.
    canvas_.Stroke(Path::Line({ridgeStart + (eaves[3] - ridgeStart) * down, ridgeEnd + (eaves[2] - ridgeEnd) * down}),
                   0.6f, Brightened(roofColor, 0.82f));
  }
}

void Diorama::Openings(const Footprint& area, int count, float openingWidth, float bottom, float top, uint32_t color) {
  for (int i = 0; i < count; ++i) {
    // Each opening sits in the middle of its equal share of the wall. A wall from 1.5 that is 7
    // long puts five centres at 2.2, 3.6, 5, 6.4 and 7.8.
    const float from = area.u + area.length * (i + 0.5f) / count - openingWidth / 2;
    const float to = from + openingWidth;
    const float v = area.FarV();
    Face({Project(from, v, bottom), Project(to, v, bottom), Project(to, v, top), Project(from, v, top)}, color);
  }
}

void Diorama::Beam(Point from, float fromHeight, Point to, float toHeight, float thickness, uint32_t color) {
  canvas_.Stroke(Path::Line({Project(from, fromHeight), Project(to, toHeight)}), thickness * kUnit, color);
}

void Diorama::Rails(const std::vector<Point>& posts, uint32_t color) {
  for (const Point post : posts) Beam(post, 0, post, 0.95f, 0.18f, color);
  // A closed outline through the posts, so they must come in order round the enclosure.
  for (const float height : {0.4f, 0.8f}) canvas_.Stroke(Path::Polygon(Projected(posts, height)), 1, color);
}

void Diorama::Fence(const Footprint& area, uint32_t color) {
  constexpr int kPostsPerSide = 6;
  const std::vector<Point> corners = Corners(area);
  std::vector<Point> posts;
  for (size_t side = 0; side < corners.size(); ++side) {
    const Point along = corners[(side + 1) % corners.size()] - corners[side];
    // Stops short of the next corner, where the next side puts its first post. That makes 24 posts
    // with none doubled.
    for (int i = 0; i < kPostsPerSide; ++i) posts.push_back(corners[side] + along * (1.0f * i / kPostsPerSide));
  }
  Rails(posts, color);
}

void Diorama::OvalFence(const Footprint& area, uint32_t color) { Rails(AroundOval(area, 22), color); }

void Diorama::Tree(Point place, float size) { PaintTree(canvas_, Project(place), size * kUnit); }

void Diorama::Ball(Point place, float height, float radius, uint32_t color) {
  const Point center = Project(place, height);
  const float pixels = radius * kUnit;
  canvas_.Fill(Path::Circle(center, pixels),
               RadialGradient(center - Point{pixels, pixels} * 0.4f, pixels * 1.6f,
                              {{0, Brightened(color, 1.15f)}, {1, Brightened(color, 0.7f)}}));
}

void Diorama::Horse(Point place, uint32_t coat) {
  // The figure below is drawn in pixels from this point and faces right. It does not follow kUnit,
  // so a new scale needs a new drawing.
  const Point foot = Project(place);
  canvas_.Fill(Path::Ellipse(foot + Point{2, 0}, 10, 2.5f), kShadow);
  canvas_.Stroke(Path::Parse("M-6 -8 L-7 0 M-4 -8 L-3 0 M4 -8 L3 0 M5 -8 L7 0").Moved(foot), 1.4f,
                 Brightened(coat, 0.7f));
  canvas_.Stroke(Path::Parse("M-7 -12 Q-11 -11 -10 -5").Moved(foot), 1.8f, 0xFF2A1C14);
  // Painted after the legs to cover their upper ends.
  canvas_.Fill(Path::Ellipse(foot - Point{0, 10}, 7.5f, 3.6f), coat);
  canvas_.Stroke(Path::Parse("M5 -11 L8.5 -17 L12 -14.5").Moved(foot), 3.2f, coat);
}

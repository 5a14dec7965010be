/*
 * Sweeps an oval along a line of points to make tubes, and rods as tubes of one radius. The rings
 * become the rows of a grid, whose v is afterwards changed from row number to length. Only the
 * wall is made: an end is open unless its ring has radius 0.
 */
#include "tools/horses/tube.h"

Shape TubeShape(const std::vector<TubeRing>& rings, int sides, const Vector3& across) {
  std::vector<float> distances = {0};
  for (size_t i = 1; i < rings.size(); ++i) {
    distances.push_back(distances.back() + (rings[i].centre - rings[i - 1].centre).Length());
  }
  const int last = static_cast<int>(rings.size()) - 1;
  const auto indexAt = [&](float v) { return RoundToInt(v * static_cast<float>(last)); };
  Shape tube = GridShape(sides, last, [&](float u, float v) {
    const int i = indexAt(v);
    const TubeRing& ring = rings[i];
    // The mean of the directions into and out of the ring, so that a bend is mitred. At either end
    // one of them is zero and the other decides.
    const Vector3 along = ((ring.centre - rings[std::max(i - 1, 0)].centre).Normalized() +
                           (rings[std::min(i + 1, last)].centre - ring.centre).Normalized())
                              .Normalized();
    const Vector3 back = along.Cross(across).Normalized();
    // The last column takes exactly the position of the first, so the seam can't gape.
    const float around = u < 1 ? u : 0;
    return ring.centre + (back * Wave(around, 0.25f) - back.Cross(along) * (Wave(around) * ring.breadth)) * ring.radius;
  });
  // Rings 1 m and then 3 m apart get v 0, 0.25 and 1. The points must not all coincide.
  for (MshVertex& vertex : tube.vertices) vertex.v = distances[indexAt(vertex.v)] / distances.back();
  return WithoutSlivers(std::move(tube));
}

Shape RodShape(const std::vector<Vector3>& points, float radius, int sides, const Vector3& across) {
  std::vector<TubeRing> rings;
  rings.reserve(points.size());
  for (const Vector3& point : points) rings.push_back({point, radius});
  return TubeShape(rings, sides, across);
}

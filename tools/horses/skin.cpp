/*
 * Builds surfaces from cross-sections and moves them with the skeleton. RingsOf picks the places
 * along the sections that a detail keeps, and Loft lays a grid over them, asking SurfacePoint for
 * positions and BindingAt for the bones. Posed then solves the skeleton once and moves each bound
 * vertex by a weighted mix of up to four bones. Throughout, binding i belongs to vertex i, so
 * vertices must not be removed or reordered on their own.
 */
#include "tools/horses/skin.h"

namespace {

constexpr int kSmoothRingsPerSection = 3;

// A cubic that passes through the sections, with half the difference of a section's neighbours as
// its slope there. Past either end the last section is repeated. Halfway between 2 and 4, with 1
// before and 4 after, the slopes are 1.5 and 1, and the result is 3 + (0.75 - 0.5) * 0.25 =
// 3.0625.
template <typename T>
T Spline(const std::vector<Section>& sections, T Section::*field, float along) {
  const int index = ToInt(along);
  const auto at = [&](int offset) {
    return sections[std::clamp(index + offset, 0, static_cast<int>(sections.size()) - 1)].*field;
  };
  const float t = along - static_cast<float>(index);
  const T leaving = (at(1) - at(-1)) * 0.5f;
  const T arriving = (at(2) - at(0)) * 0.5f;
  return Lerp(at(0), at(1), Ramp(t, 0, 1)) + (leaving * (1 - t) - arriving * t) * (t * (1 - t));
}

// The wind stands the mane up, and sends ripples down it.
Vector3 Blown(const MshVertex& vertex, float looseness, const HorsePose& pose) {
  const float ripple = Wave(pose.ripple + 3 * vertex.position.z);
  // At full wind a loose vertex goes back 0.1 m, up 0.01 to 0.046 m and left 0.03 to 0.08 m.
  const Vector3 flying = {-0.055f + 0.025f * ripple, 0.028f + 0.018f * ripple, -0.1f};
  return vertex.position + flying * (looseness * pose.wind);
}

}  // namespace

Shape InChart(Shape shape, const Chart& chart) {
  for (MshVertex& vertex : shape.vertices) {
    vertex.u = chart.left + vertex.u * chart.width;
    vertex.v = chart.bottom + vertex.v * chart.height;
  }
  return shape;
}

// The cross product is twice the area. Vertices stay even if no triangle uses them, which keeps
// indices and bindings valid.
Shape WithoutSlivers(Shape shape) {
  std::erase_if(shape.triangles, [&](const Triangle& triangle) {
    const auto corner = [&](int i) { return shape.vertices[triangle[i]].position; };
    return (corner(1) - corner(0)).Cross(corner(2) - corner(0)).Length() < 1e-7f;
  });
  return shape;
}

void Skin::Append(const Skin& other) {
  shape.Append(other.shape);
  bindings.insert(bindings.end(), other.bindings.begin(), other.bindings.end());
}

Shape Skin::Posed(const HorsePose& pose) const {
  const Skeleton bones = SolveSkeleton(pose);
  Shape posed = shape;
  for (size_t i = 0; i < bindings.size(); ++i) {
    MshVertex& vertex = posed.vertices[i];
    const VertexBinding& bound = bindings[i];
    // The wind acts on the standing horse, before the bones, so the blown mane turns with the
    // neck.
    const Vector3 resting = bound.looseness > 0 ? Blown(vertex, bound.looseness, pose) : vertex.position;
    Vector3 position;
    Vector3 normal;
    const auto pull = [&](int bone, float share) {
      if (share <= 0) return;
      position += resting * bones[bone] * share;
      normal += bones[bone].TransformDirection(vertex.normal) * share;
    };
    // The four shares add up to 1. With a fraction of 0.25 and an otherShare of 0.4 in `from` and
    // 0 in `to`, they are 0.45, 0.3, 0.25 and 0.
    for (const auto& [binding, share] : {std::pair(bound.from, 1 - bound.fraction), {bound.to, bound.fraction}}) {
      pull(binding.bone, share * (1 - binding.otherShare));
      pull(binding.otherBone, share * binding.otherShare);
    }
    vertex.position = position;
    vertex.normal = normal.Normalized();
  }
  return posed;
}

Vector3 SurfacePoint(const std::vector<Section>& sections, float along, float around) {
  // From -1 at the bottom to 1 at the top. With an egg of 0.2, the oval is 1.1 times as wide at
  // 0.5 and 0.9 times at -0.5.
  const float up = -Wave(around);
  const float width = Spline(sections, &Section::halfWidth, along) * (1 + Spline(sections, &Section::egg, along) * up);
  const Vector3 point =
      Lerp(Spline(sections, &Section::bottom, along), Spline(sections, &Section::top, along), (1 + up) / 2);
  return Across(point, Spline(sections, &Section::x, along) + width * Wave(around, 0.75f));
}

VertexBinding BindingAt(const std::vector<Section>& sections, float along) {
  // The last section has none after it, so it counts as the end of the gap before: with 5
  // sections, 4 gives index 3 and fraction 1. There must be at least two sections.
  const size_t index = std::min<size_t>(ToInt(along), sections.size() - 2);
  return {sections[index].binding, sections[index + 1].binding, along - static_cast<float>(index)};
}

std::vector<float> RingsOf(const std::vector<Section>& sections, int detail) {
  const int steps = detail == kSmoothDetail ? kSmoothRingsPerSection : 1;
  std::vector<float> rings;
  for (size_t i = 0; i <= (sections.size() - 1) * steps; ++i) {
    // The division drops the remainder, so a ring between two sections follows the `keptTo` of the
    // first.
    if (sections[i / steps].keptTo >= detail) rings.push_back(static_cast<float>(i) / static_cast<float>(steps));
  }
  return rings;
}

Skin Loft(const std::vector<Section>& sections, const std::vector<float>& rings, int sides, float firstAround,
          float lastAround) {
  const int rows = static_cast<int>(rings.size()) - 1;
  const auto ringAt = [&](float v) { return rings[RoundToInt(v * static_cast<float>(rows))]; };
  Skin skin;
  skin.shape = WithoutSlivers(GridShape(sides, rows, [&](float u, float v) {
    return SurfacePoint(sections, ringAt(v), Lerp(firstAround, lastAround, u));
  }));
  for (MshVertex& vertex : skin.shape.vertices) {
    // The grid's own v finds the ring and must be read before it is replaced. Rings 0, 1 and 3 get
    // v 0, 1/3 and 1, so a picture stays in place when a detail drops rings. At least two rings
    // are needed.
    const float along = ringAt(vertex.v);
    vertex.v = (along - rings.front()) / (rings.back() - rings.front());
    skin.bindings.push_back(BindingAt(sections, along));
  }
  return skin;
}

void BlendNormals(Shape& shape, const Shape& other, float reach) {
  for (MshVertex& vertex : shape.vertices) {
    Vector3 sum;
    float nearest = reach * reach;
    for (const MshVertex& neighbour : other.vertices) {
      const Vector3 offset = neighbour.position - vertex.position;
      const float squared = offset.Dot(offset);
      if (squared >= reach * reach) continue;
      nearest = std::min(nearest, squared);
      sum += neighbour.normal * std::pow(1 - squared / (reach * reach), 4.0f);
    }
    // A vertex that touches the other surface ends halfway between the two normals. With no
    // neighbour within reach, `nearest` is still the full reach and the other surface gets no
    // share.
    vertex.normal = (vertex.normal + sum.Normalized() * Ramp(std::sqrt(nearest), reach, 0)).Normalized();
  }
}

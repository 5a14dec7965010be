/*
 * Collects the shapes of one world and hands them over as a scene. Solids come in through Place,
 * which bakes sunlight and haze into their colours and sorts them by distance, while ground and
 * pictures come in under their finish. Claims keep things apart only where the caller asks through
 * Claim or PlaceIfFree. TakeScene must come last, since it moves the collected shapes out.
 */
#include "tools/scenery/world/site.h"

#include <numeric>

#include "tools/scenery/pictures/pictures.h"
#include "tools/scenery/solids.h"
#include "tools/scenery/world/sunlight.h"

namespace {

constexpr float kGrassRepeat = 7;
constexpr float kNearTile = 170;
constexpr float kFarTile = 600;
// From the middle of the course.
constexpr float kFarAway = 640;

// Terrain and dice both start from this number, so a name fixes both. The remainder keeps the next
// product within an int. "AB" gives 65 * 31 + 66 = 2081.
int SeedOf(const Course& course) {
  return std::accumulate(course.name.begin(), course.name.end(), 0,
                         [](int seed, char c) { return (seed * 31 + c) % 99991; });
}

void DropUndersides(Shape& shape) {
  std::erase_if(shape.triangles, [&](const Triangle& triangle) {
    return std::ranges::all_of(triangle, [&](int corner) {
      return shape.vertices[corner].position.y <= 0 && shape.vertices[corner].normal.y < 0;
    });
  });
}

MaterialRecipe RecipeOf(Finish finish, const Course& course) {
  const auto unlit = [](const std::string& picture, bool repeats, MshMaterialType type = MshMaterialType::Opaque) {
    return MaterialRecipe{.name = picture, .picture = picture, .type = type, .lit = false, .repeats = repeats};
  };
  switch (finish) {
    case Finish::Plain: return {.name = "plain", .lit = false};
    case Finish::Ground: return unlit(course.setting == CourseSetting::Desert ? kEarthPicture : kGrassPicture, true);
    case Finish::Track: return unlit(course.surface == CourseSurface::Turf ? kGrassPicture : kHarrowedPicture, true);
    case Finish::Flowers: return unlit(kFlowersPicture, false);
    case Finish::Crowd: return unlit(kCrowdPicture, false, MshMaterialType::CutOut);
    case Finish::Banner: return unlit(BannerPicture(course.setting), false);
    default: return unlit(AdvertPicture(CodeOf(finish) - CodeOf(Finish::FirstAdvert)), false);
  }
}

}  // namespace

// The terrain reads layout, setting and isDetailed, so those must stay declared before it in the
// class.
Site::Site(const Course& plan, WorldDetail detail)
    : course(plan),
      layout(plan),
      setting(SettingOf(plan.setting)),
      isDetailed(detail == WorldDetail::High),
      terrain(layout, setting, SeedOf(plan), isDetailed ? 144 : 72),
      dice(SeedOf(plan)) {}

Matrix4 Site::Trackside(float distance, float fromRail) const {
  const CrossSection section = layout.At(distance);
  return Facing(section.Beside(fromRail), fromRail < 0 ? section.outward : -section.outward);
}

Matrix4 Site::Afield(float lapShare, float beyond) const {
  const Vector3 place = terrain.At(lapShare, beyond);
  return Facing(place, -place);
}

// Compares squared distances, heights included. Radii of 2 and 3 with centres 5 apart give 25 <
// 25, which is false, so circles may just meet. Ground below -0.3 counts as wet.
bool Site::Claim(const Vector3& centre, float radius) {
  const auto touches = [&](const Circle& other) {
    const Vector3 apart = other.centre - centre;
    return apart.Dot(apart) < (radius + other.radius) * (radius + other.radius);
  };
  if (centre.y < kSeaLevel / 3 || std::ranges::any_of(claims_, touches)) return false;
  Reserve(centre, radius);
  return true;
}

// Undersides go before the transform, while 0 is still the model's ground; light and haze come
// after it, as they need the final normals and positions. The shape must have a vertex, because
// the last one decides whether all of it is far.
void Site::Place(const Shape& shape, const Matrix4& placement) {
  Shape placed = shape;
  DropUndersides(placed);
  placed.Transform(placement);
  for (MshVertex& vertex : placed.vertices) vertex.color = Hazed(Sunlit(vertex), vertex.position);
  const bool isFar = placed.vertices.back().position.Length() > kFarAway;
  (isFar ? far_ : near_[Finish::Plain]).Append(placed);
}

void Site::PlaceIfFree(const Shape& shape, const Matrix4& placement, float radius) {
  if (Claim(placement.Position(), radius)) Place(shape, placement);
}

void Site::Add(Finish finish, const Shape& shape, const Matrix4& placement) { near_[finish].Append(shape, placement); }

void Site::AddGround(Shape shape) {
  for (MshVertex& vertex : shape.vertices) {
    // Laid out by world position, so that the picture runs on from one piece to the next; the
    // shape must already be in its place.
    vertex.u = vertex.position.z / kGrassRepeat;
    vertex.v = vertex.position.x / kGrassRepeat;
    vertex.color = UnderGrain(Hazed(vertex.color, vertex.position));
  }
  Add(Finish::Ground, shape);
}

void Site::CastShadow(const Vector3& foot, float radius, float height, float fromTrack) {
  constexpr int kCorners = 7;
  // Projects a raised point along the sunlight. At 5 m above a foot at 0, the centre moves by
  // about 3.3 m in x and -3.3 m in z.
  const Vector3 centre = ShadowOf(foot + kUp * height);
  std::vector<Vector3> outline;
  outline.reserve(kCorners);
  for (int i = 0; i < kCorners; ++i) outline.push_back(centre + Heading(foot.x - i * 2 * kPi / kCorners) * radius);
  AddGround(Facet(outline, InShadow(terrain.GroundColor(centre, fromTrack))));
}

void Site::AddActor(std::string_view actor, const Vector3& position, float size) {
  builder_.AddActor(actor, actor, position, size);
}

MshScene Site::TakeScene() {
  builder_.AddSun(-kToSun, {0.9f, 0.9f, 0.9f}, {0.6f, 0.6f, 0.6f});
  Model model;
  for (auto& [finish, shape] : near_)
    model.push_back({builder_.AddMaterial(RecipeOf(finish, course)), std::move(shape)});
  builder_.AddScenery("course", model, kNearTile);
  // The map is sorted by finish, so the front material is the plain one as long as something plain
  // was added near the course.
  builder_.AddScenery("country", {{model.front().material, std::move(far_)}}, kFarTile);
  return std::move(builder_.Scene());
}

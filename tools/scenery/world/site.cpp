#include "tools/scenery/world/site.h"

#include <numeric>

#include "core/color.h"
#include "tools/scenery/colors.h"
#include "tools/scenery/pictures/pictures.h"
#include "tools/scenery/solids.h"

namespace {

// A unit vector. The stands face +z, and so have the sun on their front.
constexpr Vector3 kToSun = {-0.48f, 0.73f, 0.486f};
constexpr float kGrassRepeat = 7;
constexpr float kNearTile = 170;
constexpr float kFarTile = 700;
// From the middle of the course.
constexpr float kFarAway = 640;

int SeedOf(const Course& course) {
  return std::accumulate(course.name.begin(), course.name.end(), 0,
                         [](int seed, char c) { return (seed * 31 + c) % 99991; });
}

// Shade is bluish, from the sky.
uint32_t Sunlit(const MshVertex& vertex) {
  const float sun = vertex.normal.Dot(kToSun);
  const float light = 0.79f + 0.05f * vertex.normal.y + 0.26f * sun;
  const auto lit = [](uint8_t channel, float factor) {
    return static_cast<uint8_t>(std::min(channel * factor, 255.0f));
  };
  return MakeColor(lit(RedOf(vertex.color), light + 0.03f * sun), lit(GreenOf(vertex.color), light),
                   lit(BlueOf(vertex.color), light + 0.04f - 0.06f * sun));
}

uint32_t Hazed(uint32_t color, const Vector3& place) {
  const float depth = std::hypot(place.x * 0.8f, place.z) - 380;
  return depth > 0 ? MixColors(color, 0xFFAFCBE6, 0.62f * (1 - std::exp(-depth / 1150))) : color;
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
    case Finish::Crowd: return unlit(kCrowdPicture, false, MshMaterialType::CutOut);
    case Finish::Banner: return unlit(BannerPicture(course.setting), false);
    default: return unlit(AdvertPicture(CodeOf(finish) - CodeOf(Finish::FirstAdvert)), false);
  }
}

}  // namespace

Site::Site(const Course& plan, WorldDetail detail)
    : course(plan),
      layout(plan),
      setting(SettingOf(plan.setting)),
      isDetailed(detail == WorldDetail::High),
      terrain(layout, setting, SeedOf(plan), isDetailed ? 144 : 84),
      dice(SeedOf(plan)) {}

Matrix4 Site::Trackside(float distance, float fromRail) const {
  const CrossSection section = layout.At(distance);
  return Facing(section.Beside(fromRail), fromRail < 0 ? section.outward : -section.outward);
}

Matrix4 Site::Afield(float lapShare, float beyond) const {
  const Vector3 place = terrain.At(lapShare, beyond);
  return Facing(place, -place);
}

bool Site::Claim(const Vector3& centre, float radius) {
  const auto touches = [&](const Circle& other) {
    const Vector3 apart = other.centre - centre;
    return apart.Dot(apart) < (radius + other.radius) * (radius + other.radius);
  };
  if (centre.y < kSeaLevel / 3 || std::ranges::any_of(claims_, touches)) return false;
  Reserve(centre, radius);
  return true;
}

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
    vertex.u = vertex.position.z / kGrassRepeat;
    vertex.v = vertex.position.x / kGrassRepeat;
    vertex.color = UnderGrain(Hazed(vertex.color, vertex.position));
  }
  Add(Finish::Ground, shape);
}

void Site::CastShadow(const Vector3& foot, float radius, float height, float fromTrack) {
  constexpr int kCorners = 7;
  const Vector3 centre = {foot.x - kToSun.x * height, 0.012f, foot.z - kToSun.z * height};
  std::vector<Vector3> outline;
  for (int i = 0; i < kCorners; ++i) outline.push_back(centre + Heading(foot.x - i * 2 * kPi / kCorners) * radius);
  AddGround(Facet(outline, ColorModulate(terrain.GroundColor(centre, fromTrack), 0xFF9CA8B8)));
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
  builder_.AddScenery("country", {{model.front().material, std::move(far_)}}, kFarTile);
  return std::move(builder_.Scene());
}

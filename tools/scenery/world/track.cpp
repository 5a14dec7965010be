#include "tools/scenery/colors.h"
#include "tools/scenery/pictures/pictures.h"
#include "tools/scenery/props/furniture.h"
#include "tools/scenery/solids.h"
#include "tools/scenery/world/sunlight.h"
#include "tools/scenery/world/world.h"

namespace {

constexpr float kStripeLength = 8;
// The surface reaches this far beyond the lines that the horses keep to.
constexpr float kMargin = 0.9f;
constexpr float kRailHeight = 1.15f;
constexpr float kRailSetBack = 0.45f;
constexpr float kRoadEdge = -10.2f;
constexpr float kFarRoadEdge = -13.8f;
constexpr uint32_t kGravel = 0xFFD2C6A8;

// The lap is cut into an even number of equal stripes, so that whatever repeats along it meets up.
int StripeCount(const Site& site) { return 2 * RoundToInt(site.layout.LapLength() / (2 * kStripeLength)); }
float StripeStart(const Site& site, float stripe) { return site.layout.LapLength() * stripe / StripeCount(site); }

// A line along the track: metres from the rail, and above the ground.
struct Edge {
  float fromRail = 0;
  float height = 0;
};

// One stripe of the surface through some edges, given from the infield outward.
Shape Sweep(const Site& site, int stripe, const std::vector<Edge>& edges) {
  Shape sheet;
  for (size_t i = 0; i < edges.size(); ++i) {
    const Edge &before = edges[i == 0 ? 0 : i - 1], &after = edges[std::min(i + 1, edges.size() - 1)];
    for (const int end : {stripe, stripe + 1}) {
      // The last stripe ends where the first begins.
      const CrossSection section = site.layout.At(StripeStart(site, end == StripeCount(site) ? 0 : end));
      const Vector3 normal =
          kUp * (after.fromRail - before.fromRail) - section.outward * (after.height - before.height);
      sheet.AddVertex({section.Beside(edges[i].fromRail) + kUp * edges[i].height, normal.Normalized(), kWhite,
                       edges[i].fromRail / 5, end / 2.0f});
    }
    const int last = static_cast<int>(2 * i + 1);
    if (i == 0) continue;
    if (site.course.hand == Hand::Right) {
      sheet.AddQuad(last - 3, last - 1, last, last - 2);
    } else {
      sheet.AddQuad(last - 3, last - 2, last, last - 1);
    }
  }
  return sheet;
}

void LaySurface(Site& site, int stripe) {
  const std::vector<Edge> lanes = {{-kMargin}, {1.2f}, {4}, {9}, {19}, {kTrackWidth + kMargin}};
  // Most hooves go round next to the rail.
  constexpr std::array kWear = {0.0f, 0.8f, 1.0f, 0.4f, 0.1f, 0.0f};
  const bool isTurf = site.course.surface == CourseSurface::Turf;
  const uint32_t fresh = ColorOf(site.course.surface);
  const uint32_t worn = isTurf ? MixColors(fresh, 0xFF9C9A50, 0.35f) : Brightened(fresh, 0.88f);
  const float mowing = !isTurf ? 1 : stripe % 2 ? 1.07f : 0.93f;
  Shape surface = Sweep(site, stripe, lanes);
  for (size_t i = 0; i < surface.vertices.size(); ++i) {
    MshVertex& vertex = surface.vertices[i];
    const float patch = SmoothNoise({vertex.position.x / 7, vertex.position.z / 7});
    vertex.color =
        UnderGrain(Brightened(MixColors(fresh, worn, kWear[i / 2] * (0.4f + patch)), mowing * (0.96f + 0.08f * patch)));
  }
  site.Add(Finish::Track, surface);
}

void LayVerges(Site& site, int stripe) {
  const auto lawn = [&](float from, float to) {
    Shape grass = Sweep(site, stripe, {{from}, {to}});
    for (MshVertex& vertex : grass.vertices) vertex.color = site.terrain.GroundColor(vertex.position, 0);
    site.AddGround(grass);
  };
  lawn(kRoadEdge, -kMargin);
  lawn(kTrackWidth + kMargin, Terrain::kVerge);
  site.AddGround(Sweep(site, stripe, {{kFarRoadEdge}, {kRoadEdge}}).Paint(kGravel));
}

// `away` is the side on which the posts stand, leaning over so that no horse can strike them.
void RaiseRail(Site& site, int stripe, float edge, float away, int posts) {
  constexpr float kHalf = 0.075f;
  const float line = edge + away * kRailSetBack;
  Shape rail = Sweep(site, stripe,
                     {{line, kRailHeight - kHalf},
                      {line - kHalf, kRailHeight},
                      {line, kRailHeight + kHalf},
                      {line + kHalf, kRailHeight},
                      {line, kRailHeight - kHalf}});
  for (int post = 0; post < posts; ++post) {
    const CrossSection from = site.layout.At(StripeStart(site, stripe)),
                       to = site.layout.At(StripeStart(site, stripe + 1));
    const auto at = [&](float fromRail) {
      return Lerp(from.Beside(fromRail), to.Beside(fromRail), 1.0f * post / posts);
    };
    rail.Append(Beam(at(line + away * 0.5f), at(line) + kUp * kRailHeight, 0.085f, kWhite, 3));
  }
  // White paint stays bright in the shade.
  for (MshVertex& vertex : rail.vertices) vertex.normal = (vertex.normal + kUp * 0.9f).Normalized();
  site.Place(rail);
}

// It falls on the surface or on the verge, as the track turns under the sun.
void ShadeRail(Site& site, int stripe) {
  Shape shadow = Sweep(site, stripe, {{-kRailSetBack - 0.06f}, {-kRailSetBack + 0.06f}});
  const Vector3 shift = ShadowOf(kUp * kRailHeight);
  const bool isOnTrack = shift.Dot(site.layout.At(StripeStart(site, stripe + 0.5f)).outward) > kRailSetBack - kMargin;
  const uint32_t ground = isOnTrack ? ColorOf(site.course.surface) : site.setting.lawn;
  site.AddGround(shadow.Transform(Pose(shift)).Paint(MixColors(ground, InShadow(ground), 0.7f)));
}

void PlantHedge(Site& site, int stripe, float fromRail, float height) {
  Shape hedge = Sweep(site, stripe,
                      {{fromRail - 0.8f}, {fromRail - 0.55f, height}, {fromRail + 0.55f, height}, {fromRail + 0.8f}});
  for (MshVertex& vertex : hedge.vertices) {
    const float growth = SmoothNoise({vertex.position.x / 5, vertex.position.z / 5});
    vertex.color = Brightened(site.setting.hedge, (vertex.position.y > 0 ? 1.1f : 0.75f) + 0.25f * growth);
    vertex.position.y *= 0.85f + 0.3f * growth;
  }
  site.Place(hedge);
}

void MarkFinish(Site& site) {
  const CrossSection line = site.layout.At(0);
  site.Add(
      Finish::Plain,
      Facet({{-0.2f, 0.015f, 0}, {-0.2f, 0.015f, kTrackWidth}, {0.2f, 0.015f, kTrackWidth}, {0.2f, 0.015f, 0}}, kCream),
      Facing(line.rail, -line.outward));
  // Turned half way, for the riders and the stands alike. Its fellow stays below the camera that watches the line.
  site.Place(WinningPost(site.setting.accent), Facing(line.Beside(-2), line.outward * 0.7f - line.forward));
  site.Place(MarkerPole(kRed), Pose(line.Beside(kTrackWidth + 1.2f)));
}

}  // namespace

void LayTrack(Site& site) {
  for (int stripe = 0; stripe < StripeCount(site); ++stripe) {
    LaySurface(site, stripe);
    LayVerges(site, stripe);
    RaiseRail(site, stripe, 0, -1, site.isDetailed ? 3 : 1);
    RaiseRail(site, stripe, kTrackWidth, 1, 1);
    if (site.isDetailed) ShadeRail(site, stripe);
    const bool isByTheSea =
        site.setting.relief == Relief::Coast && site.layout.At(StripeStart(site, stripe)).outward.z > 0.5f;
    PlantHedge(site, stripe, Terrain::kVerge, isByTheSea ? 0.3f : 1.3f);
  }
  MarkFinish(site);
}

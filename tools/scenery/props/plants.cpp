#include "tools/scenery/props/plants.h"

#include "tools/scenery/colors.h"
#include "tools/scenery/dice.h"
#include "tools/scenery/pictures/pictures.h"
#include "tools/scenery/solids.h"

namespace {

constexpr uint32_t kBark = 0xFF6B5039;

uint32_t Shaded(uint32_t foliage) { return MixColors(Brightened(foliage, 0.72f), 0xFF1E4A45, 0.2f); }
uint32_t Sunned(uint32_t foliage) { return MixColors(Brightened(foliage, 1.12f), 0xFFE8E87A, 0.12f); }

Shape Leaves(const Vector3& centre, const Vector3& radii, uint32_t foliage, int seed) {
  return Lump(centre, radii, Shaded(foliage), Sunned(foliage), seed);
}

Shape Trunk(float height, float thickness, uint32_t color = kBark) {
  // The trunk starts half a unit below the ground, so that its foot is covered on a slope.
  return Beam({0, -0.5f, 0}, {0, height, 0}, thickness, color);
}

Shape Oak(uint32_t foliage, int seed) {
  Shape crown = Leaves({0, 8.6f, 0}, {3.9f, 3.4f, 3.9f}, foliage, seed);
  for (int bough = 0; bough < 3; ++bough) {
    const float size = 2.5f + HashNoise(bough, 0, seed);
    // Boughs stand 2.1 radians apart, so three of them go around once. The second argument of the
    // noise keeps a bough's height independent of its size.
    const Vector3 centre = Heading(bough * 2.1f) * 2.9f + kUp * (5.2f + 1.6f * HashNoise(bough, 1, seed));
    crown.Append(Leaves(centre, {size, size * 0.8f, size}, Brightened(foliage, 0.86f + 0.07f * bough), seed + bough));
  }
  return Faceted(crown).Append(Trunk(6, 0.85f));
}

Shape Birch(uint32_t foliage, int seed) {
  return Faceted(Leaves({0.3f, 8.6f, 0}, {1.9f, 2.9f, 1.9f}, foliage, seed)
                     .Append(Leaves({-0.6f, 5.8f, 0.3f}, {2.3f, 2.3f, 2.3f}, foliage, seed + 1)))
      .Append(Trunk(6, 0.4f, kCream));
}

Shape FirTier(float bottom, float height, float radius, uint32_t foliage) {
  Shape tier = Turned({{radius, bottom}, {0, bottom + height}}, 6, Shaded(foliage));
  for (MshVertex& vertex : tier.vertices) {
    // What lies above the lower ring is the tip, so the colour runs from shade at the rim to light
    // at the top. The comparison is exact and relies on the ring keeping the height that was
    // passed in.
    if (vertex.position.y > bottom) vertex.color = Sunned(foliage);
  }
  return tier;
}

Shape Fir(uint32_t foliage) {
  Shape fir = Trunk(4, 0.6f);
  for (int tier = 0; tier < 4; ++tier) {
    // Each tier starts under the tip of the one below: the first spans 1.6 to 7.6, the second 4.6
    // to 10.2. The turn of half a radian keeps their six edges from lining up.
    fir.Append(FirTier(1.6f + 3 * tier, 6 - 0.4f * tier, 3.7f - 0.68f * tier, foliage), Pose({}, tier * 0.5f));
  }
  return fir;
}

Shape StonePine(uint32_t foliage, int seed) {
  return Faceted(Leaves({1.6f, 10, 0}, {4.4f, 1.8f, 4.4f}, foliage, seed)
                     .Append(Leaves({-2.2f, 8.6f, 0.6f}, {3, 1.4f, 3}, foliage, seed + 1)))
      .Append(Trunk(5, 0.6f))
      .Append(Beam({0, 4.8f, 0}, {1.6f, 9.5f, 0}, 0.5f, kBark))
      .Append(Beam({0, 4.8f, 0}, {-2.2f, 8.4f, 0.6f}, 0.35f, kBark));
}

Shape Palm(uint32_t foliage, int seed, int fronds) {
  constexpr uint32_t kStem = 0xFFA07E55;
  const Vector3 knee = {0.25f, 4.5f, 0}, top = {1, 9, 0};
  Shape palm = Beam(-kUp, knee, 0.5f, kStem, 3).Append(Beam(knee, top, 0.42f, kStem, 3));
  for (int i = 0; i < fronds; ++i) {
    // Odd fronds stand higher than even ones, which gives two layers. Without the noise, a lift of
    // 0.4 puts the tip at 0.4 * 1.6 - 2.4 = -1.76 and a lift of 1.5 puts it at 0, level with the
    // stem's top.
    const float lift = (i % 2 ? 1.5f : 0.4f) + 0.5f * HashNoise(i, 0, seed);
    const Vector3 left = {2, lift - 0.35f, 0.6f}, right = {2, lift + 0.15f, -0.6f}, tip = {4.1f, lift * 1.6f - 2.4f, 0};
    Shape frond = TwoSided(Facet({{}, left, right}, foliage).Append(Facet({left, tip, right}, Sunned(foliage))));
    // Light shines through a leaf, so its underside is hardly darker.
    for (MshVertex& vertex : frond.vertices) vertex.normal.y = std::abs(vertex.normal.y) * 0.5f;
    // A frond is made along +x from the origin, then turned to its share of the circle and set on
    // top of the stem.
    palm.Append(frond, Pose(top, i * 2 * kPi / fronds));
  }
  return palm;
}

Shape Cluster(uint32_t below, uint32_t above, int seed) {
  // Both lumps reach below the ground, the larger one to 0.8 - 1.5 = -0.7, so the cluster sits
  // firmly. Bushes and boulders differ only in the colours they pass.
  return Faceted(Lump({0, 0.8f, 0}, {1.9f, 1.5f, 1.7f}, below, above, seed)
                     .Append(Lump({1.7f, 0.4f, 0.6f}, {1.2f, 1, 1.2f}, below, above, seed + 1)));
}

}  // namespace

Shape Tree(TreeKind kind, uint32_t foliage, int seed) {
  switch (kind) {
    case TreeKind::Oak: return Oak(foliage, seed);
    // The near poplar is the distant one with facets and a trunk. Its leaves begin at 9 - 7.4 =
    // 1.6 and the trunk goes on to 4, well inside them, so moving the distant crown affects both.
    case TreeKind::Poplar: return Faceted(DistantTree(kind, foliage, seed)).Append(Trunk(4, 0.55f));
    case TreeKind::Birch: return Birch(foliage, seed);
    case TreeKind::Fir: return Fir(foliage);
    case TreeKind::StonePine: return StonePine(foliage, seed);
    case TreeKind::Palm: return Palm(foliage, seed, 10);
    case TreeKind::Bush: return Cluster(Shaded(foliage), Sunned(foliage), seed);
    case TreeKind::Boulder: return Cluster(Brightened(foliage, 0.85f), foliage, seed);
  }
  // A value that is none of the kinds gives an empty shape.
  return {};
}

// Crowns of the oak, stone pine and birch dip below the ground here, for instance to 4.6 - 5.6 =
// -1, so they need no trunk. The palm is the near one with 6 fronds in place of 10.
Shape DistantTree(TreeKind kind, uint32_t foliage, int seed) {
  switch (kind) {
    case TreeKind::Oak:
    case TreeKind::StonePine: return Leaves({0, 4.6f, 0}, {6.5f, 5.6f, 6.5f}, foliage, seed);
    case TreeKind::Poplar: return Leaves({0, 9, 0}, {2.2f, 7.4f, 2.2f}, foliage, seed);
    case TreeKind::Birch: return Leaves({0, 5, 0}, {3.6f, 5.6f, 3.6f}, foliage, seed);
    case TreeKind::Fir: return FirTier(-1, 17, 4.8f, foliage);
    case TreeKind::Palm: return Palm(foliage, seed, 6);
    case TreeKind::Bush:
    case TreeKind::Boulder: return Leaves({0, 0.6f, 0}, {3.6f, 2.2f, 3}, foliage, seed);
  }
  return {};
}

// A rough figure that may be a little less than the full reach: the fir's lowest tier is 3.7 wide
// from the axis and counts as 3.6. A kind added later gets the default without any warning, so
// look here too.
float CrownRadius(TreeKind kind) {
  switch (kind) {
    case TreeKind::Oak:
    case TreeKind::StonePine: return 5.5f;
    case TreeKind::Fir:
    case TreeKind::Palm: return 3.6f;
    default: return 2.4f;
  }
}

Shape FlowerBed(int variety) {
  Shape bed = LatheShape({{1, 0}, {0.88f, 0.3f}, {0.5f, 0.5f}, {0, 0.55f}}, 8);
  for (MshVertex& vertex : bed.vertices) {
    // The picture's place must be worked out while x still runs from -1 to 1, giving 0.01 to 0.99;
    // the stretch to 2.6 comes last for that reason.
    vertex.u = 0.5f + 0.49f * vertex.position.x;
    // Variety 1 at the rim goes from (1.5 - 0.49) / 4 = 0.2525 to 0.4975, inside its strip from
    // 0.25 to 0.5, so no other bed shows at the edge. Any variety from 0 up is wrapped into the
    // four.
    vertex.v = (variety % kFlowerVarieties + 0.5f + (0.49f - 0.15f * vertex.position.y) * vertex.position.z) /
               kFlowerVarieties;
    vertex.color = MixColors(0xFF708878, kWhite, vertex.position.y / 0.3f);
    vertex.position.x *= 2.6f;
  }
  return bed;
}

Shape Reeds(int seed) {
  constexpr int kBlades = 9;
  Dice dice(seed);
  Shape reeds;
  for (int blade = 0; blade < kBlades; ++blade) {
    // The draws for tip and root stay in this order inside braces, which keeps the reeds the same
    // for a seed.
    const Vector3 tip = {dice.Between(-0.5f, 0.5f), dice.Between(1, 1.8f), 0};
    const Vector3 root = {dice.Between(-1.3f, 1.3f), 0, dice.Between(-0.8f, 0.8f)};
    // The blade's index serves as its angle in radians, so the flat blades face many ways and the
    // clump has no thin side.
    reeds.Append(TwoSided(Facet({{-0.16f, 0, 0}, tip, {0.16f, 0, 0}}, blade % 2 ? 0xFF7FA844 : 0xFFB4BC58)),
                 Pose(root, blade));
  }
  return reeds;
}

/*
 * Builds the horse's surface in its resting pose, at a chosen detail, by lofting rings through
 * lists of cross-sections whose bindings tie them to the bones. HorseParts makes the trunk, head,
 * mane, legs, ears and tail separately and smooths the shading where head and legs enter the
 * trunk. HorseSkin then moves each part's picture coordinates into its chart and joins them all
 * into one skin. SaddleCloth lofts the same trunk sections again, slightly further out, so a
 * change to kTrunk moves the cloth and the mane too.
 */
#include "tools/horses/horse_body.h"

namespace {

// The charts lie 0.02 apart and 0.01 from the picture's edge, so that neighbouring parts do not
// pick up each other's colours. Trunk, head and each leg have one to themselves; the two ears
// share one, and so do the locks of the tail.
constexpr Chart kTrunkChart = {0.01f, 0.01f, 0.48f, 0.66f};
constexpr Chart kHeadChart = {0.01f, 0.69f, 0.48f, 0.3f};
constexpr Chart kTailChart = {0.91f, 0.01f, 0.08f, 0.4f};
constexpr Chart kManeChart = {0.91f, 0.43f, 0.08f, 0.44f};
constexpr Chart kEarChart = {0.91f, 0.89f, 0.08f, 0.1f};
constexpr std::array<Chart, kLegCount> kLegCharts = {{{0.51f, 0.51f, 0.18f, 0.48f},
                                                      {0.71f, 0.51f, 0.18f, 0.48f},
                                                      {0.51f, 0.01f, 0.18f, 0.48f},
                                                      {0.71f, 0.01f, 0.18f, 0.48f}}};

// From the buttocks to the poll.
const std::vector<Section> kTrunk = {
    {Side(-0.81f, 1.33f), Side(-0.81f, 1.33f), 0, 3, {kPelvis}},
    {Side(-0.79f, 1.47f), Side(-0.78f, 1.17f), 0.12f, 1, {kPelvis}},
    {Side(-0.69f, 1.55f), Side(-0.7f, 1.07f), 0.2f, 3, {kPelvis}, 0, 0.25f},
    {Side(-0.55f, 1.6f), Side(-0.56f, 1.02f), 0.245f, 0, {kPelvis}, 0, 0.3f},
    {Side(-0.41f, 1.605f), Side(-0.41f, 1.02f), 0.255f, 2, {kPelvis, kChest, 0.15f}, 0, 0.25f},
    {Side(-0.26f, 1.575f), Side(-0.26f, 0.995f), 0.26f, 3, {kPelvis, kChest, 0.6f}, 0, 0.05f},
    {Side(-0.07f, 1.54f), Side(-0.07f, 0.925f), 0.285f, 1, {kChest}, 0, -0.05f},
    {Side(0.12f, 1.545f), Side(0.12f, 0.88f), 0.28f, 0, {kChest}, 0, -0.12f},
    {Side(0.28f, 1.595f), Side(0.3f, 0.865f), 0.25f, 3, {kChest}, 0, -0.25f},
    {Side(0.4f, 1.63f), Side(0.49f, 0.875f), 0.215f, 0, {kChest}, 0, -0.3f},
    {Side(0.51f, 1.655f), Side(0.7f, 0.96f), 0.195f, 2, {kChest, kLowerNeck, 0.15f}, 0, -0.35f},
    {Side(0.61f, 1.71f), Side(0.815f, 1.13f), 0.165f, 3, {kChest, kLowerNeck, 0.45f}, 0, -0.35f},
    {Side(0.735f, 1.79f), Side(0.895f, 1.32f), 0.125f, 1, {kChest, kLowerNeck, 0.85f}, 0, -0.2f},
    {Side(0.88f, 1.88f), Side(1, 1.505f), 0.1f, 2, {kLowerNeck, kUpperNeck, 0.45f}, 0, -0.1f},
    {Side(1.03f, 1.95f), Side(1.11f, 1.65f), 0.086f, 0, {kUpperNeck}},
    {Side(1.17f, 1.99f), Side(1.195f, 1.74f), 0.078f, 3, {kUpperNeck, kHead, 0.3f}},
    {Side(1.27f, 1.985f), Side(1.26f, 1.77f), 0.072f, 1, {kUpperNeck, kHead, 0.8f}},
    {Side(1.34f, 1.86f), Side(1.34f, 1.86f), 0, 3, {kHead}}};
// Places along the trunk are counted in sections of kTrunk from 0, so inserting a section there
// shifts these four numbers. Sections 5 and 8 are both kept down to the coarsest detail, which
// makes the cloth end in the same places at each level.
constexpr float kClothRear = 5;
constexpr float kClothFront = 8;
// A fraction lies between two sections: this is a fifth of the way from section 9 to section 10.
constexpr float kManeRear = 9.2f;
constexpr float kManeFront = 16;

// In the head's own space, from the poll to the lips.
const std::vector<Section> kHeadSections = {{Side(-0.035f, -0.09f), Side(-0.035f, -0.09f), 0, 3, {kHead}},
                                            {Side(-0.005f, -0.01f), Side(0, -0.18f), 0.066f, 2, {kHead}},
                                            {Side(0.07f, 0.014f), Side(0.075f, -0.255f), 0.092f, 0, {kHead}, 0, 0.15f},
                                            {Side(0.16f, 0.02f), Side(0.16f, -0.285f), 0.104f, 3, {kHead}, 0, 0.32f},
                                            {Side(0.25f, 0.012f), Side(0.25f, -0.26f), 0.092f, 1, {kHead}, 0, 0.25f},
                                            {Side(0.33f, 0.002f), Side(0.32f, -0.2f), 0.071f, 2, {kHead}, 0, 0.15f},
                                            {Side(0.43f, -0.004f), Side(0.43f, -0.162f), 0.057f, 0, {kHead}, 0, 0.1f},
                                            {Side(0.52f, -0.012f), Side(0.51f, -0.165f), 0.063f, 1, {kHead}, 0, 0.15f},
                                            {Side(0.58f, -0.03f), Side(0.565f, -0.17f), 0.062f, 3, {kHead}, 0, 0.1f},
                                            {Side(0.615f, -0.068f), Side(0.605f, -0.15f), 0.042f, 0, {kHead}},
                                            {Side(0.622f, -0.11f), Side(0.622f, -0.11f), 0, 3, {kHead}}};

// Upright on the origin, open to the front.
const std::vector<Section> kEar = {{Side(-0.028f, -0.03f), Side(0.028f, -0.03f), 0.022f, 3, {kHead}},
                                   {Side(-0.03f, 0.05f), Side(0.02f, 0.05f), 0.031f, 2, {kHead}},
                                   {Side(-0.018f, 0.105f), Side(0.012f, 0.105f), 0.021f, 0, {kHead}},
                                   {Side(0.006f, 0.155f), Side(0.006f, 0.155f), 0, 3, {kHead}}};

// The right legs, from inside the trunk to the sole.
const std::vector<Section> kForeleg = {
    {Side(0.46f, 1.53f), Side(0.46f, 1.53f), 0, 3, {kChest}, 0.06f},
    {Side(0.58f, 1.45f), Side(0.35f, 1.43f), 0.06f, 0, {kChest, kUpperLeg, 0.1f}, 0.095f},
    {Side(0.71f, 1.31f), Side(0.32f, 1.28f), 0.088f, 1, {kChest, kUpperLeg, 0.3f}, 0.13f},
    {Side(0.8f, 1.16f), Side(0.33f, 1.13f), 0.105f, 3, {kChest, kUpperLeg, 0.55f}, 0.14f},
    {Side(0.74f, 1.02f), Side(0.36f, 1), 0.097f, 1, {kChest, kUpperLeg, 0.85f}, 0.148f},
    {Side(0.64f, 0.91f), Side(0.405f, 0.9f), 0.078f, 3, {kUpperLeg, kMiddleLeg, 0.55f}, 0.15f},
    {Side(0.615f, 0.79f), Side(0.44f, 0.79f), 0.064f, 1, {kMiddleLeg}, 0.146f},
    {Side(0.572f, 0.57f), Side(0.48f, 0.57f), 0.04f, 2, {kMiddleLeg}, 0.132f},
    {Side(0.588f, 0.49f), Side(0.472f, 0.495f), 0.051f, 3, {kMiddleLeg, kCannon, 0.5f}, 0.13f},
    {Side(0.564f, 0.41f), Side(0.487f, 0.41f), 0.033f, 1, {kCannon}, 0.13f},
    {Side(0.56f, 0.24f), Side(0.488f, 0.24f), 0.03f, 0, {kCannon}, 0.13f},
    {Side(0.574f, 0.178f), Side(0.471f, 0.16f), 0.044f, 3, {kCannon, kPastern, 0.5f}, 0.13f},
    {Side(0.587f, 0.12f), Side(0.512f, 0.1f), 0.036f, 1, {kPastern}, 0.13f},
    {Side(0.617f, 0.082f), Side(0.51f, 0.052f), 0.051f, 0, {kHoof}, 0.13f},
    {Side(0.665f, 0), Side(0.525f, 0), 0.063f, 3, {kHoof}, 0.13f},
    {Side(0.59f, 0.004f), Side(0.59f, 0.004f), 0, 2, {kHoof}, 0.13f}};
// Built like the foreleg: it starts from a point hidden in the trunk and closes with another just
// above the sole. The shares in the bindings rise from joint to joint, so the skin bends over
// several rings instead of creasing at one.
const std::vector<Section> kHindLeg = {
    {Side(-0.55f, 1.57f), Side(-0.55f, 1.57f), 0, 3, {kPelvis}, 0.09f},
    {Side(-0.37f, 1.51f), Side(-0.76f, 1.49f), 0.115f, 1, {kPelvis}, 0.115f},
    {Side(-0.29f, 1.36f), Side(-0.84f, 1.34f), 0.16f, 3, {kPelvis, kUpperLeg, 0.05f}, 0.138f},
    {Side(-0.28f, 1.17f), Side(-0.835f, 1.17f), 0.16f, 1, {kPelvis, kUpperLeg, 0.35f}, 0.152f},
    {Side(-0.31f, 1), Side(-0.785f, 1.02f), 0.13f, 3, {kPelvis, kUpperLeg, 0.8f}, 0.162f},
    {Side(-0.42f, 0.86f), Side(-0.725f, 0.91f), 0.088f, 1, {kUpperLeg, kMiddleLeg, 0.65f}, 0.165f},
    {Side(-0.535f, 0.745f), Side(-0.73f, 0.8f), 0.064f, 2, {kMiddleLeg}, 0.157f},
    {Side(-0.635f, 0.635f), Side(-0.765f, 0.685f), 0.041f, 0, {kMiddleLeg}, 0.146f},
    {Side(-0.668f, 0.57f), Side(-0.825f, 0.615f), 0.052f, 3, {kMiddleLeg, kCannon, 0.55f}, 0.14f},
    {Side(-0.703f, 0.47f), Side(-0.797f, 0.475f), 0.037f, 2, {kCannon}, 0.14f},
    {Side(-0.712f, 0.245f), Side(-0.788f, 0.245f), 0.03f, 0, {kCannon}, 0.14f},
    {Side(-0.698f, 0.182f), Side(-0.805f, 0.165f), 0.045f, 3, {kCannon, kPastern, 0.5f}, 0.14f},
    {Side(-0.688f, 0.12f), Side(-0.763f, 0.1f), 0.036f, 1, {kPastern}, 0.14f},
    {Side(-0.66f, 0.082f), Side(-0.765f, 0.052f), 0.05f, 0, {kHoof}, 0.14f},
    {Side(-0.615f, 0), Side(-0.75f, 0), 0.06f, 3, {kHoof}, 0.14f},
    {Side(-0.685f, 0.004f), Side(-0.685f, 0.004f), 0, 2, {kHoof}, 0.14f}};

// The counts must be even, because the mane and the cloth take the halfway point round the trunk,
// 0.5, as its top line and the cloth needs an edge there.
int TrunkSides(int detail) { return ForDetail(detail, 40, {20, 10, 10, 6}); }

// The placement moves only the shape. The bindings name bones, so they hold wherever the part is
// put.
Skin WholeLoft(const std::vector<Section>& sections, int detail, int sides, const Matrix4& placement = {}) {
  Skin skin = Loft(sections, RingsOf(sections, detail), sides);
  skin.shape.Transform(placement);
  return skin;
}

// Makes either side's leg from the sections of the right one. Only the centre line changes sides,
// not the finished surface, so the faces of a left leg are not turned inside out. The list is
// copied first, and the shared one stays as it is.
Skin LegSkin(int leg, int detail) {
  std::vector<Section> sections = IsFore(leg) ? kForeleg : kHindLeg;
  for (Section& section : sections) {
    section.x *= SideOf(leg);
    // The sections name bones of no particular leg; here they become those of this one. Trunk
    // bones at the top of the leg go through the same call.
    section.binding.bone = LegBone(section.binding.bone, leg);
    section.binding.otherBone = LegBone(section.binding.otherBone, leg);
  }
  Skin skin = WholeLoft(sections, detail, ForDetail(detail, 24, {10, 6, 4, 4}));
  // The smooth surface would bulge below the sole.
  for (MshVertex& vertex : skin.shape.vertices) vertex.position.y = std::max(vertex.position.y, 0.0f);
  return skin;
}

Skin EarSkin(float side, int detail) {
  // The turns come first, while the ear still stands on the origin, so it pivots about its base;
  // the move to the head comes last. The turn and the sideways tilt change sign with the side, but
  // the forward pitch is the same for both ears.
  const Matrix4 placement = Turn(-25 * side) * MatrixAxisRotation(Axis::Z, -14 * side * kDegree) * Pitch(14) *
                            MatrixTranslation(Across(kPoll + Side(0, -0.025f), 0.056f * side));
  return WholeLoft(kEar, detail, ForDetail(detail, 12, {5, 4, 3, 3}), placement);
}

struct Lock {
  // In tail bones.
  float length;
  // Half the height of the lock at its fullest, in metres.
  float thickness;
  // How far its tip is from the line of the tail.
  Vector3 stray;
  // The coarsest detail that has this lock. Level 0 shows all three, level 1 the first and the
  // last, and levels 2 and 3 just the first.
  int keptTo;
};

constexpr Lock kTailLocks[] = {
    {5.3f, 0.1f, {}, 3}, {4.5f, 0.055f, {0.1f, 0.11f, 0}, 0}, {4.7f, 0.06f, {-0.09f, -0.13f, 0}, 1}};

// Lays the lock straight out behind the tail root, where the resting tail bones lie, and lets the
// pose bend it.
Skin TailLock(const Lock& lock, int detail) {
  // From the tip to the root: the thickness, and the coarsest detail that keeps it.
  constexpr std::pair<float, int> kProfile[] = {{0, 3},     {0.55f, 0}, {0.9f, 2}, {1, 3},
                                                {0.85f, 1}, {0.58f, 2}, {0.45f, 3}};
  std::vector<Section> sections;
  for (const auto& [thickness, keptTo] : kProfile) {
    // The number of sections made so far serves as the index. With seven in the profile, this runs
    // from 1 at the tip through 0.5 at the fullest to 0 at the root.
    const float out = 1 - static_cast<float>(sections.size()) / (std::size(kProfile) - 1);
    const float bones = out * lock.length;
    // Squaring keeps the locks together near the root and spreads them towards the tips: halfway
    // down, a lock has strayed by a quarter of its full amount.
    const Vector3 centre = kTailRoot - Side(bones * kTailBoneLength, 0) + lock.stray * (out * out);
    const Vector3 up = {0, thickness * lock.thickness, 0};
    // A lock may be longer than the tail, as at 5.3 bones, so what hangs beyond the end follows
    // the last bone.
    const int bone = kDock + std::min(ToInt(bones), kTailBoneCount - 1);
    // The bone before takes up to half the weight just past a joint and none from the middle of
    // the bone on. At 2.25 bones a section belongs to the third bone and shares with the second.
    // At the root both are the dock, so the share changes nothing.
    const Binding binding = {bone, std::max<int>(bone - 1, kDock), 0.5f * Ramp(bones - float(bone - kDock), 0.5f, 0)};
    sections.push_back({centre + up, centre - up, 0.9f * up.y, keptTo, binding, centre.x});
  }
  return WholeLoft(sections, detail, ForDetail(detail, 12, {6, 4, 4, 3}));
}

// A ridge along the crest, with a ragged edge that falls to the right.
Skin Mane(int detail) {
  const int rows = ForDetail(detail, 60, {26, 10, 4, 2});
  const auto length = [&](float v) {
    // Recovers the row's number, so that odd rows can be longer than even ones and make the edge
    // ragged.
    const int row = RoundToInt(v * static_cast<float>(rows));
    return (0.25f + 0.75f * Ramp(v, 0, 0.3f)) * (row % 2 == 1 ? 1 : 0.78f) * (1 + 0.14f * Wave(4.3f * v));
  };
  Skin mane;
  // Two columns give u the exact values 0, 0.5 and 1, so comparing with 0.5 is sound. The outer
  // two are the roots on either side of the crest, sunk 8 mm into the neck to leave no gap; the
  // middle one is the free edge.
  mane.shape = GridShape(2, rows, [&](float u, float v) {
    const Vector3 root = SurfacePoint(kTrunk, Lerp(kManeRear, kManeFront, v), Lerp(0.44f, 0.56f, u));
    return u == 0.5f ? root + Vector3{0.055f, 0.02f, -0.01f} * length(v) : root - Side(0, 0.008f);
  });
  // Bindings are matched to vertices by position in the list, so this must go through them in
  // order and add one for each. Only the free edge gets looseness, the more the longer the hair;
  // the roots stay on the neck.
  for (const MshVertex& vertex : mane.shape.vertices) {
    mane.bindings.push_back(BindingAt(kTrunk, Lerp(kManeRear, kManeFront, vertex.v)));
    if (vertex.u == 0.5f) mane.bindings.back().looseness = length(vertex.v);
  }
  return mane;
}

// The trunk must take up the limb's normals first, while they are still the limb's own. The limb
// then follows the smooth trunk, not the one at this detail, so the joint is shaded from the same
// surface at each level.
void BlendIntoTrunk(Shape& trunk, Shape& limb, const Shape& smoothTrunk, float reach) {
  BlendNormals(trunk, limb, reach);
  BlendNormals(limb, smoothTrunk, reach);
}

}  // namespace

std::vector<HorsePart> HorseParts(int detail) {
  // Made at the first call and kept, since it does not depend on the detail asked for.
  static const Shape smoothTrunk = WholeLoft(kTrunk, kSmoothDetail, TrunkSides(kSmoothDetail)).shape;
  Skin trunk = WholeLoft(kTrunk, detail, TrunkSides(detail));
  Skin head = WholeLoft(kHeadSections, detail, ForDetail(detail, 32, {12, 8, 6, 4}), HeadPlacement());
  // Must come before the head is copied into the list; a later change would not reach the copy.
  BlendIntoTrunk(trunk.shape, head.shape, smoothTrunk, 0.05f);
  std::vector<HorsePart> parts = {{BodyPart::Head, head, kHeadChart}, {BodyPart::Hair, Mane(detail), kManeChart}};
  for (int leg = 0; leg < kLegCount; ++leg) {
    parts.push_back({BodyPart::Leg, LegSkin(leg, detail), kLegCharts[leg], leg});
    BlendIntoTrunk(trunk.shape, parts.back().skin.shape, smoothTrunk, 0.09f);
  }
  // Added only now because the head and each leg have altered the trunk's normals, and the list
  // holds a copy.
  parts.push_back({BodyPart::Trunk, trunk, kTrunkChart});
  for (const float side : {-1.0f, 1.0f}) parts.push_back({BodyPart::Ear, EarSkin(side, detail), kEarChart});
  for (const Lock& lock : kTailLocks) {
    if (lock.keptTo >= detail) parts.push_back({BodyPart::Hair, TailLock(lock, detail), kTailChart});
  }
  return parts;
}

Skin HorseSkin(int detail) {
  Skin whole;
  for (const HorsePart& part : HorseParts(detail)) {
    // Each part comes with picture coordinates of its own from 0 to 1; without the charts they
    // would all show the whole coat.
    whole.Append({InChart(part.skin.shape, part.chart), part.skin.bindings});
  }
  return whole;
}

// It shares the trunk's rings and sides, so the trunk cannot come through it at any detail.
Skin SaddleCloth(int detail) {
  constexpr float kThickness = 0.016f;
  std::vector<float> rings = RingsOf(kTrunk, detail);
  std::erase_if(rings, [](float ring) { return ring < kClothRear || ring > kClothFront; });
  // A whole number of the trunk's sides, so the edges of the cloth fall on edges of the trunk: 6
  // of 20, 3 of 10 or 2 of 6 for each flap.
  const int sides = RoundToInt(0.3 * TrunkSides(detail));
  const float drop = static_cast<float>(sides) / static_cast<float>(TrunkSides(detail));
  Skin cloth;
  for (const bool left : {true, false}) {
    Skin flap = Loft(kTrunk, rings, sides, left ? 0.5f - drop : 0.5f, left ? 0.5f : 0.5f + drop);
    for (MshVertex& vertex : flap.shape.vertices) {
      // 0 at the lower edge and 1 on the back. The flaps run round the trunk in the same
      // direction, so the left one climbs and the right one descends.
      const float height = left ? vertex.u : 1 - vertex.u;
      // Both flaps are pushed straight up along the back; with normals of their own they could
      // part there and show a gap. This must come before the vertex is moved.
      if (height == 1) vertex.normal = {0, 1, 0};
      vertex.position += vertex.normal * kThickness;
      // The back end of each flap meets in the middle of the picture and the front ends lie at its
      // sides: halfway along, the left flap is at 0.25 and the right at 0.75. It reads the old v,
      // so v is replaced after it.
      vertex.u = (left ? 1 - vertex.v : 1 + vertex.v) / 2;
      vertex.v = height;
    }
    cloth.Append(flap);
  }
  return cloth;
}

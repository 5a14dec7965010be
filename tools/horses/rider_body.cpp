/*
 * Builds the mesh of a rider from a pose, sorted into four shapes by the picture they use. Torso,
 * pelvis, head and cap are modelled about their own origins and then placed by a matrix, while
 * limbs, reins and whip are built directly between points of the pose. Parts that go into `rest`
 * share one picture, so they pass through InSwatch or InChart to find their place on it. A higher
 * `detail` is a coarser one: tubes lose rings and the smallest parts are dropped.
 */
#include "tools/horses/rider_body.h"

#include "tools/horses/silks.h"

namespace {

constexpr float kThigh = 0.39f;
constexpr float kShin = 0.37f;
constexpr float kUpperArm = 0.27f;
constexpr float kForearm = 0.27f;
// Hands, whip and reins are too small to see at a coarser detail.
constexpr int kLastDetailWithTrifles = 1;

int LimbSides(int detail) { return ForDetail(detail, 12, {8, 5, 4, 3}); }

int BodySides(int detail) { return ForDetail(detail, 20, {12, 8, 6, 4}); }

// Every other ring is only there to round the shape.
std::vector<TubeRing> Thinned(std::vector<TubeRing> rings, int detail) {
  // The rings at even indices survive, so a list needs an odd number of rings to keep its last
  // one. Seven rings become 0, 2, 4 and 6; with six, the end of the tube would be cut off.
  if (detail < 1) return rings;
  std::vector<TubeRing> kept;
  for (size_t i = 0; i < rings.size(); i += 2) kept.push_back(rings[i]);
  return kept;
}

// Upright over the hips.
Shape Torso(int detail) {
  // The lowest ring, at 0.05, sits below the pelvis's top ring at 0.07. This overlap hides the
  // seam between jacket and breeches, so move the two together.
  return TubeShape(Thinned({{Side(0, 0.05f), 0.105f, 1.32f},
                            {Side(-0.014f, 0.15f), 0.104f, 1.3f},
                            {Side(-0.022f, 0.27f), 0.116f, 1.36f},
                            {Side(-0.018f, 0.36f), 0.114f, 1.48f},
                            {Side(-0.008f, 0.44f), 0.092f, 1.85f},
                            {Side(0, 0.485f), 0.06f, 1.7f},
                            {Side(0.004f, 0.51f), 0.03f}},
                           detail),
                   BodySides(detail));
}

Shape Pelvis(int detail) {
  return TubeShape(Thinned({{Side(0, -0.115f), 0},
                            {Side(0, -0.09f), 0.07f, 1.55f},
                            {Side(0, -0.035f), 0.107f, 1.42f},
                            {Side(0, 0.02f), 0.11f, 1.36f},
                            {Side(0, 0.07f), 0.097f, 1.32f}},
                           detail),
                   BodySides(detail));
}

// The head and the cap are about the middle of the head.
Shape Head(int detail) {
  return TubeShape(Thinned({{Side(0.025f, -0.115f), 0},
                            {Side(0.02f, -0.09f), 0.058f, 0.85f},
                            {Side(0.004f, -0.035f), 0.088f, 0.85f},
                            {Side(0, 0.02f), 0.094f, 0.85f},
                            {Side(0, 0.09f), 0.06f, 0.85f}},
                           detail),
                   BodySides(detail));
}

Shape Cap(int detail) {
  Shape cap = TubeShape(Thinned({{Side(-0.005f, 0.02f), 0.114f, 0.9f},
                                 {Side(-0.005f, 0.06f), 0.113f, 0.9f},
                                 {Side(-0.005f, 0.1f), 0.092f, 0.9f},
                                 {Side(-0.005f, 0.128f), 0.054f, 0.9f},
                                 {Side(-0.005f, 0.138f), 0}},
                                detail),
                        BodySides(detail));
  // Turns the tube's coordinates into a view from above, to match the cap patterns. A `v` of 1
  // lands on the middle of the picture, 0.5 on a circle of radius 0.48 * 0.75 = 0.36, and 0 on one
  // of radius 0.48.
  for (MshVertex& vertex : cap.vertices) {
    const float fromCrown = 0.48f * (1 - vertex.v * vertex.v);
    // `v` has to be written before `u`, because both lines need the old `u` as the angle around
    // the crown.
    vertex.v = 0.5f - fromCrown * Wave(vertex.u, 0.25f);
    vertex.u = 0.5f - fromCrown * Wave(vertex.u);
  }
  const Shape peak =
      TubeShape({{Side(0.07f, 0.036f), 0.012f, 7}, {Side(0.15f, 0.03f), 0.007f, 9}, {Side(0.18f, 0.028f), 0}}, 4);
  // The peak joins after the loop, so the mapping of the crown does not touch it.
  return cap.Append(InChart(peak, {0.95f, 0.95f, 0, 0}));
}

void AddLeg(Shape& shape, const Vector3& hip, const Vector3& ankle, float side, int detail) {
  // The knee points forward and up, and slightly inward, as the x of the bend is opposite to
  // `side`.
  const Vector3 knee = MiddleJoint(hip, ankle, kThigh, kShin, {-0.03f * side, 0.7f, 1});
  const Vector3 bootTop = Lerp(knee, ankle, 0.24f);
  const Vector3 calf = Lerp(knee, ankle, 0.42f);
  const int sides = LimbSides(detail);
  // The three parts of the leg meet at shared points: breeches end at `bootTop`, the boot's top
  // band runs from there to `calf`, and the boot starts at `calf`. The band's radius of 0.053 is
  // wider than both neighbours, which covers the joins.
  const std::vector<TubeRing> breeches = {{hip, 0.084f},
                                          {Lerp(hip, knee, 0.75f), 0.066f},
                                          {knee, 0.06f},
                                          {Lerp(knee, ankle, 0.14f), 0.052f},
                                          {bootTop, 0.048f}};
  shape.Append(InSwatch(TubeShape(Thinned(breeches, detail), sides), Swatch::Breeches));
  shape.Append(InSwatch(RodShape({bootTop, calf}, 0.053f, sides), Swatch::BootTops));
  // The foot is square to the shin, with the heel well down.
  const Vector3 shin = (ankle - knee).Normalized();
  // A shin pointing straight down turns to about (0, 0.17, 0.98). The extra 0.8 forward then
  // flattens it, leaving the toe about 6 degrees above level.
  const Vector3 foot = (shin * Pitch(-100) + Side(0.8f, 0)).Normalized();
  const std::vector<TubeRing> boot = {{calf, 0.051f},
                                      {ankle - shin * 0.05f, 0.036f},
                                      {ankle + shin * 0.025f, 0.048f, 0.8f},
                                      {ankle + shin * 0.035f + foot * 0.13f, 0.028f, 1.3f},
                                      {ankle + shin * 0.04f + foot * 0.19f, 0}};
  shape.Append(InSwatch(TubeShape(Thinned(boot, detail), sides), Swatch::Boots));
}

void AddArm(RiderShapes& shapes, const Vector3& shoulder, const Vector3& hand, float side, int detail) {
  // The elbow points outward, down and back.
  const Vector3 elbow = MiddleJoint(shoulder, hand, kUpperArm, kForearm, {0.75f * side, -0.6f, -0.6f});
  // The normal of the arm's plane, which gives sleeve and fist the same orientation. For a
  // straight arm the two directions are parallel and their cross product would be zero; the small
  // offset keeps a usable direction there.
  const Vector3 across = (elbow - shoulder).Cross(hand - shoulder + Side(0.01f, 0.01f)).Normalized();
  const Vector3 wrist = Lerp(elbow, hand, 0.85f);
  // The share of -0.16 starts the sleeve behind the shoulder, toward the body, so that no gap
  // opens there.
  const std::vector<TubeRing> sleeve = {{Lerp(shoulder, elbow, -0.16f), 0.03f},
                                        {Lerp(shoulder, elbow, 0.08f), 0.06f},
                                        {elbow, 0.053f},
                                        {Lerp(elbow, hand, 0.5f), 0.044f},
                                        {wrist, 0.03f}};
  shapes.sleeves.Append(TubeShape(Thinned(sleeve, detail), LimbSides(detail), across));
  if (detail > kLastDetailWithTrifles) return;
  const Shape fist = TubeShape({{wrist, 0.024f}, {hand, 0.04f}, {Lerp(elbow, hand, 1.18f), 0}}, 4, across);
  shapes.rest.Append(InSwatch(fist, Swatch::Skin));
}

void AddRein(Shape& shape, const RiderPose& pose, int index, float side) {
  std::vector<Vector3> points = {pose.grips[index]};
  // Guides are given for the right side, and a `side` of -1 mirrors them to the left. Without
  // guides the rein's last point so far is the grip itself.
  for (const Vector3& guide : pose.reinGuides) points.push_back(Across(guide, guide.x * side));
  // It goes around the neck, not through it.
  const Vector3 middle = Lerp(points.back(), pose.bit[index], 0.4f);
  points.push_back(middle + Vector3{0.055f * side, -0.02f, 0});
  points.push_back(pose.bit[index]);
  shape.Append(InSwatch(RodShape(points, 0.009f, 3), Swatch::Leather));
}

}  // namespace

RiderShapes RiderBody(const RiderPose& pose, int detail) {
  // Matrices apply from left to right: the back is pitched about the hips first and then moved to
  // them. In the other order the pitch would swing the hips about the origin.
  const Matrix4 back = Pitch(pose.lean) * MatrixTranslation(pose.hips);
  // The base of the neck follows the lean, but the step from there to the head is not turned, and
  // the head has a pitch of its own. A crouching rider thus still looks ahead.
  const Matrix4 head = Pitch(pose.headPitch) * MatrixTranslation(Side(0, 0.53f) * back + Side(0.04f, 0.07f));
  RiderShapes shapes;
  shapes.jacket.Append(Torso(detail), back);
  shapes.cap.Append(Cap(detail), head);
  // Transformed before InSwatch, which picks the shade from the normals. The other way round, the
  // shade would belong to the pelvis before it was tilted.
  shapes.rest.Append(InSwatch(Pelvis(detail).Transform(back), Swatch::Breeches));
  shapes.rest.Append(InChart(Head(detail), kFaceChart), head);
  for (const int index : {0, 1}) {
    const float side = index == 0 ? -1 : 1;
    // Hips and shoulders move with the back while ankles and hands come fixed from the pose, so a
    // change of lean is taken up by the knees and elbows.
    AddLeg(shapes.rest, Vector3{0.085f * side, -0.01f, 0} * back, pose.ankles[index], side, detail);
    AddArm(shapes, Vector3{0.155f * side, 0.42f, 0} * back, pose.hands[index], side, detail);
    if (detail <= kLastDetailWithTrifles) AddRein(shapes.rest, pose, index, side);
  }
  if (detail <= kLastDetailWithTrifles) {
    // The last of the pair is the right hand, from which the whip is measured.
    const Vector3& hand = pose.hands.back();
    shapes.rest.Append(InSwatch(RodShape({hand, hand + pose.whip}, 0.009f, 3), Swatch::Rubber));
  }
  return shapes;
}

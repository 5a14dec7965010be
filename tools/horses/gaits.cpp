/*
 * Works out a horse's pose at any moment from the time alone; nothing is kept between calls, so
 * frames can be asked for in any order. A gait sets trunk, neck and tail from waves of the
 * stride's phase, then Stride places each hoof through Step, where the speed counts. A leap starts
 * from a slowed gallop, adds keys to the trunk and then blends in hooves that travel with it. The
 * standing poses start from Standing and lay gestures over it, which During fades in and out.
 */
#include "tools/horses/gaits.h"

namespace {

constexpr float kHoofLength = 0.14f;
constexpr float kBreakOverPitch = 55;
// Equal to the middle racing pace, 10 + 2 metres a second, so the hooves of a leap fit the gallop
// at that pace.
constexpr float kJumpSpeed = 12;

struct FootKey {
  // A share of the flight, 0 to 1, in the keys of a gait, but a count of 24ths of a second in
  // those of a leap.
  float at;
  float forward;
  float height;
  float pitch;
};

// The keys leave out both ends of the flight, since these shift with the speed; Step adds them.
struct LegAction {
  // The middle of the stretch of ground that the hoof covers.
  float centre;
  // Through the air, from 0 at leaving the ground to 1 at meeting it.
  std::vector<FootKey> flight;
};

struct Gait {
  // The phase at which each leg carries the most.
  std::array<float, kLegCount> midStance;
  LegAction fore;
  LegAction hind;
};

// Four beats on the right lead, and then a moment in the air with the legs gathered.
const Gait kGallop = {{0.42f, 0.59f, 0.09f, 0.22f},
                      {-0.16f,
                       {{0.13f, -0.98f, 0.26f, 120},
                        {0.32f, -0.72f, 0.6f, 175},
                        {0.52f, -0.1f, 0.6f, 145},
                        {0.7f, 0.56f, 0.5f, 35},
                        {0.85f, 0.86f, 0.33f, -38}}},
                      {0.1f,
                       {{0.14f, -0.9f, 0.27f, 105},
                        {0.33f, -0.8f, 0.5f, 120},
                        {0.56f, -0.04f, 0.36f, 75},
                        {0.77f, 0.68f, 0.28f, 10},
                        {0.9f, 0.9f, 0.16f, -8}}}};

// Diagonal pairs, with the high knee and long reach of a racing trotter.
const Gait kTrot = {{0.125f, 0.625f, 0.625f, 0.125f},
                    {-0.08f,
                     {{0.13f, -0.74f, 0.28f, 125},
                      {0.32f, -0.4f, 0.62f, 175},
                      {0.53f, 0.16f, 0.6f, 125},
                      {0.72f, 0.64f, 0.44f, 25},
                      {0.87f, 0.78f, 0.22f, -28}}},
                    {0.06f,
                     {{0.14f, -0.74f, 0.22f, 100},
                      {0.34f, -0.54f, 0.38f, 105},
                      {0.57f, 0.04f, 0.3f, 65},
                      {0.78f, 0.6f, 0.22f, 10},
                      {0.9f, 0.76f, 0.12f, -8}}}};

// A negative pitch puts the heel below the toe, so the hoof is held high enough to keep the heel
// out of the ground. At -38 degrees that takes 0.14 * sin 38, about 0.086 m, even where the keys
// ask for less.
Foot FootAlong(const std::vector<FootKey>& keys, float at) {
  const float pitch = Along(keys, &FootKey::pitch, at);
  const float heelClearance = std::max(-kHoofLength * std::sin(std::min(pitch, 0.0f) * kDegree), 0.0f);
  return {Along(keys, &FootKey::forward, at), std::max(Along(keys, &FootKey::height, at), heelClearance), pitch};
}

Foot Mix(const Foot& a, const Foot& b, float share) {
  return {Lerp(a.forward, b.forward, share), Lerp(a.height, b.height, share), Lerp(a.pitch, b.pitch, share),
          Lerp(a.sink, b.sink, share)};
}

// On the ground the hoof goes back at exactly the speed of travel, so it does not slide. At 10 m/s
// it covers 1.07 m in 0.214 of a stride, which is 0.107 s. The speed must stay above about 1.6, or
// the stance would fill the whole stride and leave no time for the flight.
Foot Step(const LegAction& action, float phaseFromMidStance, float speed) {
  const float sweep = 0.72f + 0.035f * speed;
  const float stance = sweep / (speed * kStrideSeconds);
  // Counted from the moment the hoof lands. Taking off the floor brings negative and large phases
  // into 0 to 1, so callers need not wrap the time.
  float phase = phaseFromMidStance + stance / 2;
  phase -= std::floor(phase);
  const float landing = action.centre + sweep / 2;
  if (phase < stance) {
    const float t = phase / stance;
    return {landing - sweep * t, 0, kBreakOverPitch * Ramp(t, 0.6f, 1), 24 * std::sin(kPi * t)};
  }
  // Slower paces reach less far and lift less: the factor is 0.88 at 10 m/s, and at 14 the flight
  // keys apply as written.
  const float vigour = 0.58f + 0.03f * speed;
  // The added first and last keys repeat the place and pitch in which the stance ends and begins;
  // otherwise the hoof would jump on leaving or meeting the ground.
  std::vector<FootKey> keys = {{0, landing - sweep, 0, kBreakOverPitch}};
  for (const FootKey& key : action.flight) {
    keys.push_back({key.at, Lerp(action.centre, key.forward, vigour), key.height * vigour, key.pitch});
  }
  keys.push_back({1, landing, 0, 0});
  return FootAlong(keys, (phase - stance) / (1 - stance));
}

// Setting wind also marks the horse as moving: RiderScene picks the rider's posture by it.
void Stride(HorsePose& pose, const Gait& gait, float phase, float speed) {
  for (int leg = 0; leg < kLegCount; ++leg) {
    pose.feet[leg] = Step(IsFore(leg) ? gait.fore : gait.hind, phase - gait.midStance[leg], speed);
  }
  pose.wind = 1;
  pose.ripple = 2 * phase;
}

// A wave runs down the tail.
void StreamTail(HorsePose& pose, const std::array<float, kTailBoneCount>& carriage, float phase, float swing) {
  // Each bone's wave is shifted by 0.16 of a cycle more than that of the bone before it, around
  // its own resting angle.
  for (int i = 0; i < kTailBoneCount; ++i) {
    pose.tailPitch[i] = carriage[i] + swing * Wave(phase, 0.16f * static_cast<float>(i));
  }
}

// What a leap adds to the gallop. These keys count in frames of a 24th of a second.
struct LeapKey {
  float at;
  float lift;
  float pitch;
  float neckPitch;
};

// The first and last keys are zero, so a leap joins the gallop at both ends. The last, 21, is
// kJumpSeconds in these frames.
const std::vector<LeapKey> kCleanLeap = {{0, 0, 0, 0},           {1.5f, 0.42f, -15, 4}, {3, 0.72f, -12, 12},
                                         {5.5f, 0.84f, 1, 14},   {9, 0.56f, 14, -2},    {12, 0.2f, 15, -18},
                                         {14.5f, 0.02f, 6, -10}, {18, 0, 0, 0},         {21, 0, 0, 0}};
// Here the trunk drops below its galloping height after landing, by 0.14 at frame 15, before it
// recovers.
const std::vector<LeapKey> kPeckedLeap = {{0, 0, 0, 0},         {1.5f, 0.4f, -13, 4}, {3, 0.66f, -8, 10},
                                          {5.5f, 0.74f, 7, 10}, {9, 0.48f, 20, -4},   {12, 0.1f, 21, -8},
                                          {15, -0.14f, 15, 4},  {18, -0.08f, 5, 2},   {21, 0, 0, 0}};
// As if the trunk stood still.
const std::vector<FootKey> kLeapingFore = {
    {0, -0.1f, 0.6f, 150}, {3, 0, 0.8f, 170}, {6, 0.3f, 0.7f, 110}, {9, 0.78f, 0.42f, -25}, {13, 0.6f, 0.15f, -20}};
const std::vector<FootKey> kLeapingHind = {{0, 0.2f, 0, 30},        {2, -0.6f, 0.15f, 95},   {4.5f, -0.82f, 0.62f, 140},
                                           {9, -0.55f, 0.55f, 135}, {13, -0.1f, 0.42f, 110}, {18, 0.4f, 0.36f, 70}};

// Turns a foot given relative to the trunk into one relative to the ground. The toe is moved with
// the chest and its resting place taken off again; it is kept from going below the ground, and the
// hoof tilts with the trunk.
Foot CarriedFoot(const HorsePose& pose, int leg, const Foot& foot) {
  const Vector3 toe = (RestingToe(leg) + Side(foot.forward, foot.height)) * ChestPlacement(pose) - RestingToe(leg);
  return {toe.z, std::max(toe.y, 0.0f), foot.pitch + pose.pitch};
}

// The stride all but stops in the air, and goes on as the forelegs land.
HorsePose Leap(const std::vector<LeapKey>& keys, float seconds) {
  constexpr float kLandingSeconds = 0.5f;
  // A leap lasts 0.375 s longer than a stride. Losing that over the first half second runs the
  // gallop at a quarter of its rate: at 0.5 s it has reached 0.125 s, and at 0.875 s exactly one
  // stride.
  constexpr float kLostSeconds = kJumpSeconds - kStrideSeconds;
  const float frame = seconds * 24;
  HorsePose pose = GallopPose(seconds - kLostSeconds * std::min(seconds / kLandingSeconds, 1.0f), kJumpSpeed);
  pose.lift += Along(keys, &LeapKey::lift, frame);
  pose.pitch += Along(keys, &LeapKey::pitch, frame);
  pose.neckPitch += Along(keys, &LeapKey::neckPitch, frame);
  // Replaces the ripple of the slowed gallop, which would flag in the air. It gains a whole number
  // by the end, at nearly the gallop's four a second.
  pose.ripple = 4 * seconds / kJumpSeconds;
  for (int leg = 0; leg < kLegCount; ++leg) {
    // The right legs follow 0.8 of a frame behind the left. That makes this negative at the start,
    // where airborne is still 0 and the flying foot has no weight.
    const float late = frame - (SideOf(leg) > 0 ? 0.8f : 0);
    const Foot flying = FootAlong(IsFore(leg) ? kLeapingFore : kLeapingHind, late);
    // The gallop gives up the legs within 1.5 frames and gets the forelegs back between 10 and 13,
    // the hind legs between 14 and 19. The trunk's keys must already be added, because CarriedFoot
    // reads the pose.
    const float airborne = Ramp(frame, 0, 1.5f) * (IsFore(leg) ? Ramp(late, 13, 10) : Ramp(frame, 19, 14));
    pose.feet[leg] = Mix(pose.feet[leg], CarriedFoot(pose, leg, flying), airborne);
  }
  return pose;
}

// The slow rise and fall takes two seconds, so kWaitSeconds holds two whole ones and the clip
// closes.
HorsePose Standing(float seconds) {
  HorsePose pose{.lift = -0.012f + 0.004f * Wave(seconds / 2), .neckPitch = 6, .headPitch = -4};
  pose.tailPitch = {-32, -36, -16, -6, -2};
  pose.feet = {{{0.04f}, {-0.05f}, {-0.06f}, {0.12f}}};
  return pose;
}

// Rises from 0 at `from` to 1 and is back at `to`.
float During(float seconds, float from, float to) {
  // Below 1.2 s the two slopes meet in the middle: from 2.7 to 3.8 each takes 0.55 s, and 1 is
  // reached only at 3.25.
  const float ease = std::min((to - from) / 2, 0.6f);
  return Ramp(seconds, from, from + ease) * Ramp(seconds, to, to - ease);
}

}  // namespace

HorsePose GallopPose(float seconds, float speed) {
  const float phase = seconds / kStrideSeconds;
  HorsePose pose{.lift = -0.055f + 0.05f * Wave(phase, 0.87f),
                 .pitch = 0.5f + 4.5f * Wave(phase, 0.6f),
                 .tuck = 1 + 7 * Wave(phase, 0.92f),
                 .neckPitch = 23 + 6 * Wave(phase, 0.55f),
                 .headPitch = -27 - 5 * Wave(phase, 0.6f),
                 .tailTurn = 4 * Wave(phase, 0.3f)};
  StreamTail(pose, {14, -16, -12, -4, 2}, phase - 0.85f, 9);
  Stride(pose, kGallop, phase, speed);
  return pose;
}

HorsePose TrotPose(float seconds, float speed) {
  const float phase = seconds / kStrideSeconds;
  // The trunk moves twice a stride, once for each diagonal pair, while the tail swings from side
  // to side once.
  HorsePose pose{.lift = -0.04f + 0.028f * Wave(2 * phase, 0.75f),
                 .pitch = 0.7f * Wave(2 * phase, 0.4f),
                 .neckPitch = 3 + 2 * Wave(2 * phase, 0.35f),
                 .headPitch = -14,
                 .tailTurn = 4 * Wave(phase)};
  StreamTail(pose, {6, -20, -16, -6, 2}, 2 * phase, 4);
  Stride(pose, kTrot, phase, speed);
  return pose;
}

HorsePose JumpPose(float seconds) { return Leap(kCleanLeap, seconds); }

HorsePose StumblePose(float seconds) { return Leap(kPeckedLeap, seconds); }

HorsePose LookingAboutPose(float seconds) {
  HorsePose pose = Standing(seconds);
  // The second turn starts 0.1 s before the first has ended, so the neck passes from one side to
  // the other without a stop.
  pose.neckTurn = 20 * During(seconds, 0.2f, 2) - 16 * During(seconds, 1.9f, 3.9f);
  pose.neckPitch -= 8 * During(seconds, 0, kWaitSeconds);
  pose.tailTurn = 9 * Wave(seconds) * During(seconds, 1, 3.5f);
  return pose;
}

HorsePose PawingPose(float seconds) {
  HorsePose pose = Standing(seconds);
  const float pawing = During(seconds, 0.2f, 2.6f);
  const float toss = During(seconds, 2.7f, 3.8f);
  // The hoof swings between 0.12 m behind and 0.28 m ahead of its resting place, at 0.04 to 0.3 m
  // above the ground, so it never scrapes while fully raised.
  const Foot raised = {0.08f + 0.2f * Wave(1.5f * seconds), 0.17f + 0.13f * Wave(1.5f * seconds, 0.8f), 65};
  pose.feet[kRightFore] = Mix(pose.feet[kRightFore], raised, pawing);
  pose.neckPitch += 14 * pawing - 14 * toss;
  pose.headPitch += 8 * pawing - 14 * toss;
  pose.tailTurn = 8 * Wave(seconds) * toss;
  return pose;
}

HorsePose ShowPose() {
  HorsePose pose = Standing(0);
  pose.neckPitch = -3;
  pose.headPitch = 2;
  return pose;
}

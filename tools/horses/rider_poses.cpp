/*
 * Works out where a rider's body, hands, reins and whip are for a given pose of the horse. Fixed
 * postures, set over a standing horse, are blended and then carried by Place into the frame of the
 * moving horse or sulky. Whipping, Saluting and PunchingTheAir start from Rising and then let
 * FreeHand move the right arm. Their blend share is 0 at both ends of the movement, so they join
 * plain riding without a jump.
 */
#include "tools/horses/rider_poses.h"

#include "tools/horses/sulky.h"
#include "tools/horses/tack.h"

namespace {

constexpr int kLeft = 0;
constexpr int kRight = 1;

// Over a horse that stands still; pairs are given by their right one.
struct Posture {
  Vector3 hips;
  float lean;
  Vector3 ankle;
  Vector3 hand;
};

constexpr Vector3 kIron = {0.25f, 1.42f, 0.24f};
constexpr Posture kCrouched = {Side(0.02f, 1.9f), 84, kIron, {0.085f, 1.79f, 0.69f}};
constexpr Posture kPoised = {Side(0.0f, 1.86f), 62, kIron, {0.085f, 1.83f, 0.58f}};
constexpr Posture kSeated = {Side(0.06f, 1.67f), 16, kIron, {0.08f, 1.79f, 0.47f}};
constexpr Posture kInTheIrons = {Side(0.16f, 2.06f), 28, kIron, {0.06f, 2.02f, 0.6f}};
constexpr Posture kDriving = {kSulkySeat + Side(0, 0.11f), -24, kSulkyStirrup, {0.13f, 1.26f, -1.76f}};
// Takes its hips from kDriving, so only the back and the hands move when a driver sits up.
constexpr Posture kDrivingUpright = {kDriving.hips, 4, kSulkyStirrup, {0.1f, 1.28f, -1.6f}};

Posture Mix(const Posture& a, const Posture& b, float share) {
  return {Lerp(a.hips, b.hips, share), Lerp(a.lean, b.lean, share), Lerp(a.ankle, b.ankle, share),
          Lerp(a.hand, b.hand, share)};
}

const Posture& UsualPosture(Seat seat) {
  if (seat == Seat::Sulky) return kDriving;
  return seat == Seat::Racing ? kCrouched : kPoised;
}

std::array<Vector3, 2> Pair(const Vector3& right, const Matrix4& placement) {
  // Mirrored before it is placed, so that the two points are symmetrical about the horse and not
  // about the world.
  return {Across(right, -right.x) * placement, right * placement};
}

// `suppleness` is the share of the horse's rocking that the knees take up.
RiderPose Place(Seat seat, const Posture& posture, const HorsePose& horse, float suppleness) {
  const Skeleton bones = SolveSkeleton(horse);
  const bool driving = seat == Seat::Sulky;
  // Hands and ankles follow the carrier fully. On horseback the hips use the steadier `body`
  // instead, and the legs bend to make up the difference.
  const Matrix4 carrier = driving ? SulkyPlacement(horse) : bones[kChest];
  HorsePose steady = horse;
  steady.pitch *= 1 - suppleness;
  // The share is taken from the height above -0.05, limited to 0.05 either way. At a suppleness of
  // 0.65, a lift of 0 becomes -0.0325, while a lift of 0.3 becomes 0.2675: small rocking is
  // damped, but a big rise still carries the rider along.
  steady.lift -= suppleness * std::clamp(horse.lift + 0.05f, -0.05f, 0.05f);
  const Matrix4 body = driving ? carrier : ChestPlacement(steady);

  RiderPose pose{.hips = posture.hips * body,
                 .lean = posture.lean + (driving ? 0 : steady.pitch),
                 .headPitch = std::max(posture.lean, 0.0f) / 6,
                 .ankles = Pair(posture.ankle, carrier),
                 .hands = Pair(posture.hand, carrier),
                 .whip = driving ? Vector3{0.25f, 0.8f, -0.5f} : Vector3{0.27f, -0.2f, -0.45f},
                 .bit = Pair(kBitRing, HeadPlacement() * bones[kHead])};
  // The hands give and take with the horse's mouth.
  const float giving = driving ? 0.003f : 0.009f;
  // A neck pitch of 20 leaves the hands alone. At 30 they go 0.09 forward on horseback and 0.03
  // when driving; beyond 32 or below 10 they move no further.
  for (Vector3& hand : pose.hands) hand.z += giving * std::clamp(horse.neckPitch - 20, -10.0f, 12.0f);
  // Copied after the hands have moved, or the reins would start beside them.
  pose.grips = pose.hands;
  if (driving)
    pose.reinGuides = {Vector3{0.13f, 1.6f, -0.68f} * bones[kPelvis], Vector3{0.13f, 1.62f, 0.25f} * bones[kChest]};
  return pose;
}

float Involvement(float progress, float ease) { return Ramp(progress, 0, ease) * Ramp(progress, 1, 1 - ease); }

// Takes the right hand off the reins, to a place measured from the shoulders.
void FreeHand(RiderPose& pose, const Vector3& reach, const Vector3& whip, float share) {
  // Measured from the final hips and lean, so FreeHand has to come after Rising.
  const Vector3 shoulders = pose.hips + Side(0, 0.43f) * Pitch(pose.lean);
  pose.hands[kRight] = Lerp(pose.hands[kRight], shoulders + reach, share);
  // Only the direction is blended; the whip keeps its length whatever the length of the target.
  pose.whip = Lerp(pose.whip, whip, share).Normalized() * pose.whip.Length();
  // The left hand takes over the right rein within the first 0.3 of the share, before the right
  // hand is far away.
  pose.grips[kRight] = Lerp(pose.grips[kRight], pose.hands[kLeft], Ramp(share, 0, 0.3f));
}

RiderPose Rising(Seat seat, const HorsePose& horse, float share) {
  return Place(seat, Mix(UsualPosture(seat), seat == Seat::Sulky ? kDrivingUpright : kInTheIrons, share), horse, 0.65f);
}

// The hand from the shoulders, and the pitch of the whip from upright.
struct StrokeKey {
  float at;
  float x;
  float y;
  float z;
  float whipPitch;
};

// At a whip pitch of 0 the whip is upright, at -90 it points straight back, and at -135 back and
// down. Before the first key and after the last the values hold still, and the blend share alone
// brings the hand in and out.
const std::vector<StrokeKey> kRidersStroke = {{0.1f, 0.3f, -0.1f, 0.25f, -60},
                                              {0.35f, 0.38f, 0.36f, 0.1f, 10},
                                              {0.48f, 0.52f, 0.1f, -0.22f, -50},
                                              {0.6f, 0.36f, -0.22f, -0.44f, -135},
                                              {0.9f, 0.32f, -0.2f, 0.05f, -115}};
const std::vector<StrokeKey> kDriversStroke = {{0.1f, 0.25f, 0, 0.35f, -20},
                                               {0.38f, 0.3f, 0.35f, 0.1f, -45},
                                               {0.6f, 0.25f, 0.1f, 0.48f, 80},
                                               {0.9f, 0.22f, -0.05f, 0.4f, 10}};

}  // namespace

RiderPose Riding(Seat seat, const HorsePose& horse) { return Rising(seat, horse, 0); }

// With a suppleness of 0 the hips go along with the horse's whole movement. The seat only selects
// the horse as carrier here, since the posture is given.
RiderPose Waiting(const HorsePose& horse) { return Place(Seat::Racing, kSeated, horse, 0); }

RiderPose Whipping(Seat seat, const HorsePose& horse, float progress) {
  const std::vector<StrokeKey>& stroke = seat == Seat::Sulky ? kDriversStroke : kRidersStroke;
  const auto key = [&](float StrokeKey::*field) { return Along(stroke, field, progress); };
  const float share = Involvement(progress, 0.22f);
  // A driver sits up fully for the stroke, but a rider rises by just 0.12: the racing lean goes
  // from 84 to about 77.
  RiderPose pose = Rising(seat, horse, share * (seat == Seat::Sulky ? 1 : 0.12f));
  FreeHand(pose, {key(&StrokeKey::x), key(&StrokeKey::y), key(&StrokeKey::z)},
           Side(0, 1) * Pitch(key(&StrokeKey::whipPitch)), share);
  return pose;
}

RiderPose Saluting(Seat seat, const HorsePose& horse, float progress) {
  const float share = Involvement(progress, 0.18f);
  // Four swings over the salute, moving the hand's x between 0.23 and 0.37.
  const float wave = Wave(4 * progress);
  RiderPose pose = Rising(seat, horse, share);
  FreeHand(pose, {0.3f + 0.07f * wave, 0.5f, 0.1f}, {0.2f + 0.3f * wave, 1, 0.1f}, share);
  return pose;
}

RiderPose PunchingTheAir(Seat seat, const HorsePose& horse, float progress) {
  const float share = Involvement(progress, 0.22f);
  RiderPose pose = Rising(seat, horse, 0.65f * share);
  // Three punches, highest at a progress of 1/6, 1/2 and 5/6, with the hand between 0.13 and 0.47
  // above the shoulders.
  FreeHand(pose, {0.3f, 0.3f + 0.17f * Wave(3 * progress, 0.5f), 0.22f}, {0.4f, 0.3f, -1}, share);
  return pose;
}

/*
 * Furnishes the surroundings of the track: stands, tents, crowds, flags, flowers and advertising
 * boards. Places are given as a distance along the lap, 0 at the post and negative before it, and
 * an offset from the rail, negative on the infield. Fixed things reserve their ground, and smaller
 * ones go through PlaceIfFree, so the reserving has to come first. The random choices draw on the
 * one site.dice, so adding or moving a draw changes what later steps produce.
 */
#include "tools/scenery/blocks/flags.h"
#include "tools/scenery/colors.h"
#include "tools/scenery/pictures/pictures.h"
#include "tools/scenery/props/furniture.h"
#include "tools/scenery/props/grandstand.h"
#include "tools/scenery/solids.h"
#include "tools/scenery/world/world.h"

namespace {

constexpr float kStandsFromRail = Terrain::kVerge + 9;
// The public has the home straight, from here to a little beyond the post.
constexpr float kEnclosureStart = -200;
constexpr float kEnclosureEnd = 50;

// Wraps round after kAdvertCount, so callers may simply count up. The number must not be negative,
// and the advert finishes must have consecutive codes.
Finish Advert(int number) { return static_cast<Finish>(CodeOf(Finish::FirstAdvert) + number % kAdvertCount); }

// A picture four times as wide as it is high, with its white frame, readable from both sides. It adds its light to
// what lies behind it, so it has a black ground close behind; the board's white edges hide the ground from aside.
void RaiseBoard(Site& site, Finish picture, float width, float bottom, const Matrix4& placement) {
  // Seen from the middle outward, the black ground comes before the picture on both sides. A board
  // 9 wide has its grounds at 0.1 and its pictures at 0.13 from the middle.
  const float height = width / 4, ground = width / 90, face = 1.3f * ground;
  const Vector3 corner = {-width / 2, bottom, -face}, across = {width, 0, 0}, up = {0, height, 0};
  const Vector3 through = {0, 0, 2 * face};
  Shape edges = QuadShape(corner + across, through, up);
  edges.Append(QuadShape(corner + through, -through, up)).Append(QuadShape(corner + up, across, through));
  // Boards near the ground stand without posts; the banner, at 2.5, gets a pair.
  if (bottom > 1) edges.Append(Paired(Beam({width * 0.4f, 0, 0}, {width * 0.4f, bottom, 0}, 4 * ground, kWhite)));
  site.Place(edges.Paint(kWhite), placement);
  Shape black = Panel(-width / 2, bottom, width, height, -ground, kBlack);
  site.Add(Finish::Plain, black.Append(black, Pose({}, kPi)), placement);
  Shape front = Panel(-width / 2, bottom, width, height, -face, kWhite);
  // The back is the front turned by half a circle, not mirrored, so its picture reads the right
  // way round.
  site.Add(picture, front.Append(front, Pose({}, kPi)), placement);
}

// Turned toward the oncoming horses.
Matrix4 Angled(const Site& site, float distance, float fromRail) {
  const CrossSection section = site.layout.At(distance);
  // Outward from the infield or inward from the outside, the board faces the track, and the part
  // against `forward` turns it by about 31 degrees.
  return Facing(section.Beside(fromRail), section.outward * (fromRail < 0 ? 1 : -1) - section.forward * 0.6f);
}

void HoistFlag(Site& site, const Vector3& foot, int number) {
  constexpr float kHeight = 9.5f;
  site.Reserve(foot, 3);
  site.Place(FlagPole(kHeight), Pose(foot));
  // The actor's origin is lowered by the flag's height, so that the flag's top meets the top of
  // the pole.
  site.AddActor(kFlags[number % kFlags.size()].actor, foot + kUp * (kHeight - kFlagHeight));
}

void RaiseStand(Site& site, const Matrix4& placement, int bays, int steps) {
  const Grandstand stand{bays, steps, site.setting.accent};

  site.Place(stand.Structure(), placement);
  site.Add(Finish::Crowd, stand.Spectators(site.dice), placement);
  for (int bay = 0; bay < bays; ++bay) {
    // Boards are centred on their bays: with four bays they stand at -1.5, -0.5, 0.5 and 1.5 bay
    // widths.
    const Vector3 onTheWall = {(bay + 0.5f) * Grandstand::kBayWidth - stand.Width() / 2, 0, -0.4f};
    RaiseBoard(site, Advert(bay), 6.4f, 0.4f, Pose(onTheWall) * placement);
  }
}

void RaiseStands(Site& site) {
  // Circles of radius 22 every 15 overlap into an unbroken strip, from -200 to 70 along the
  // straight.
  for (int post = 0; 15 * post <= kEnclosureEnd + 20 - kEnclosureStart; ++post) {
    site.Reserve(site.layout.At(kEnclosureStart + 15 * post).Beside(kStandsFromRail + 8), 22);
  }
  for (const float distance : {0.0f, -110.0f})
    site.AddActor("CROWD", site.layout.At(distance).Beside(kStandsFromRail), 40);
  RaiseStand(site, site.Trackside(0, kStandsFromRail), 7, 13);
  site.Place(ClockTower(site.setting.accent), site.Trackside(-44, kStandsFromRail + 8));
  RaiseStand(site, site.Trackside(-78, kStandsFromRail), 5, 9);
  RaiseStand(site, site.Trackside(-135, kStandsFromRail), 4, 6);
  for (const float distance : {-196.0f, -183.0f, -170.0f, 48.0f, 61.0f}) {
    site.Place(Marquee(site.setting.accent), site.Trackside(distance, kStandsFromRail + 3));
  }
}

void GatherCrowd(Site& site, float nearest, float farthest, int cards) {
  // Most of them look up the straight, where the horses come from.
  const float towardTheBend = (site.course.hand == Hand::Right) == (nearest < 0) ? 0.55f : -0.55f;
  for (int card = 0; card < site.Afford(cards); ++card) {
    // The exponent draws people toward the post: the middle draw of 0.5 gives about -52, where an
    // even spread would give -75.
    const float distance = Lerp(kEnclosureEnd, kEnclosureStart, std::pow(site.dice.Between(0, 1), 1.3f));
    const Matrix4 placement = site.Trackside(distance, site.dice.Between(nearest, farthest));
    site.Add(Finish::Crowd, Onlookers(site.dice), Pose({}, card % 4 == 0 ? -towardTheBend : towardTheBend) * placement);
  }
}

void FurnishInfield(Site& site) {
  // The following camera looks toward the infield, which therefore has a stand of its own.
  RaiseStand(site, site.Trackside(-4, -22), 4, 6);
  // This ground is reserved before the tents are pitched below, which keeps them from standing in
  // the stand.
  for (const float distance : {-16.0f, 8.0f}) site.Reserve(site.layout.At(distance).Beside(-30), 17);
  site.Reserve(site.layout.At(-235).Beside(-28), 14);
  RaiseBoard(site, Finish::Banner, 20, 2.5f, Angled(site, -235, -28));
  int number = site.dice.Below(kFestiveColors.size());
  // Seven pitches, from -180 to -24. The colour and the flag share one running number.
  for (int pitch = 0; kEnclosureStart + 20 + 26 * pitch < 0; ++pitch) {
    const float distance = kEnclosureStart + 20 + 26 * pitch;
    const uint32_t color = kFestiveColors[++number % kFestiveColors.size()];
    site.PlaceIfFree(Marquee(color), site.Trackside(distance, -29), 9);
    site.PlaceIfFree(Parasol(color), site.Trackside(distance + 11, -21), 2);
    HoistFlag(site, site.layout.At(distance + 18).Beside(-15), number);
  }
  GatherCrowd(site, -15.5f, -20, 90);
}

// What flashes past on the inside gives the feeling of speed.
void LineTheRail(Site& site) {
  constexpr float kSpacing = 25;
  const int count = ToInt(site.layout.LapLength() / kSpacing);
  const int firstAdvert = site.dice.Below(kAdvertCount);
  for (int i = 0; i < count; ++i) {
    // Counts backward from the post round the whole lap. The first eight places, to -187.5, lie on
    // the home straight and each get a board; beyond that it is one in five.
    const float distance = -(i + 0.5f) * kSpacing;
    const bool isHome = distance > kEnclosureStart;
    if (isHome || i % 5 == 0) RaiseBoard(site, Advert(firstAdvert + i), 5.6f, 0.25f, Angled(site, distance, -6));
    if (i % 4 == 2 && distance < -500) site.Place(MarkerPole(site.setting.accent), site.Trackside(distance, -2));
    if (i % 16 == 13) HoistFlag(site, site.layout.At(distance).Beside(-15), i);
    // The variety is drawn inside this condition, so a site without detail also has different
    // draws from here on.
    if (site.isDetailed && (isHome || i % 2 == 1)) {
      site.Add(Finish::Flowers, FlowerBed(site.dice.Below(kFlowerVarieties)),
               site.Trackside(distance + kSpacing / 2, -4.5f));
    }
  }
}

// Round the bends the riders look straight at the outside of the track.
void LineTheBends(Site& site) {
  constexpr float kSpacing = 34;
  for (int i = 2; i * kSpacing < site.layout.LapLength() + kEnclosureStart; ++i) {
    const float distance = i * kSpacing;
    // Skips the straights: the track must turn by more than about 0.8 degrees in 10, so a curve of
    // radius beyond roughly 700 counts as straight too.
    if (site.layout.At(distance).forward.Dot(site.layout.At(distance + 10).forward) > 0.9999f) continue;
    RaiseBoard(site, Advert(i / 2), 7, 0.15f, site.Trackside(distance, Terrain::kVerge - 2));
  }
}

}  // namespace

void RaiseEnclosures(Site& site) {
  RaiseStands(site);
  GatherCrowd(site, kTrackWidth + 5, Terrain::kVerge - 2, 170);
  FurnishInfield(site);
  LineTheRail(site);
  LineTheBends(site);
}

/*
 * Paints the twenty pictures of the estate's plots, each with a small function that sets out its
 * scene in plot units. A Diorama sorts nothing by depth, so the order of the calls decides what
 * covers what: ground first, then things from the far corner towards the near one. PaintBuildings
 * gives each painter a fresh Diorama and collects the results. A picture is known by its place in
 * that list alone, so the order of the painters is part of the contract.
 */
#include "tools/estate/buildings.h"

#include "tools/estate/diorama.h"

namespace {

constexpr uint32_t kPlaster = 0xFFF1E6CC;
constexpr uint32_t kWhite = 0xFFFAF8F0;
constexpr uint32_t kStone = 0xFFC9C2B2;
constexpr uint32_t kBrick = 0xFFB5654A;
constexpr uint32_t kTimber = 0xFFA87A4A;
constexpr uint32_t kDarkTimber = 0xFF5C3E26;
constexpr uint32_t kSlate = 0xFF66768A;
constexpr uint32_t kTiles = 0xFFC2573A;
constexpr uint32_t kGreenPaint = 0xFF2C6B4A;
constexpr uint32_t kGlass = 0xFF5C86A6;
constexpr uint32_t kGold = 0xFFE8BE4A;
constexpr uint32_t kRed = 0xFFD03A34;
constexpr uint32_t kGravel = 0xFFD2C29C;
constexpr uint32_t kSand = 0xFFE2C98E;
constexpr uint32_t kEarth = 0xFFA9814F;
constexpr uint32_t kLawn = 0xFF7DB650;
constexpr uint32_t kHedge = 0xFF3A7A38;
constexpr uint32_t kBay = 0xFF7A4424;
constexpr uint32_t kChestnut = 0xFFB06A30;
constexpr uint32_t kGrey = 0xFFE4E2DE;

// Reaches from 0.3 to 9.7 both ways, which leaves a rim of 0.3 inside the ten-unit plot.
constexpr Footprint kPlot = {0.3f, 0.3f, 9.4f, 9.4f};

void EmptyPlot(Diorama& plot) {
  const Footprint staked = kPlot.Grown(-0.6f);
  plot.Ground(staked, 0x30FFFFD0);
  for (const float u : {staked.u, staked.FarU()}) {
    plot.Beam({u, staked.v}, 0.3f, {u, staked.FarV()}, 0.3f, 0.1f, 0xA0FFFFFF);
    for (const float v : {staked.v, staked.FarV()}) {
      // This line does not depend on the outer loop's u, so it is laid twice. With ordinary
      // blending two coats of alpha 0x60 cover about 0.61, close to the 0.63 that a single coat of
      // 0xA0 gives the lines along v.
      plot.Beam({staked.u, v}, 0.3f, {staked.FarU(), v}, 0.3f, 0.1f, 0x60FFFFFF);
      plot.Beam({u, v}, 0, {u, v}, 0.7f, 0.25f, kTimber);
    }
  }
}

void House(Diorama& plot) {
  constexpr Footprint kWalls = {1.5f, 2.5f, 7, 4};
  plot.Ground(kPlot, kGravel);
  plot.House(kWalls, 3.8f, kPlaster, kSlate);
  plot.Openings(kWalls, 5, 0.7f, 2.3f, 3.2f, kGlass);
  plot.Openings(kWalls, 5, 0.7f, 0.6f, 1.6f, kGlass);
  // One opening is centred on the wall, at u = 5, and so is the third of five windows. The door is
  // painted after the lower windows and hides that one.
  plot.Openings(kWalls, 1, 1.1f, 0, 1.8f, kGreenPaint);
  // The ridge is at 3.8 + 4 * 0.38 = 5.32, above v = 4.5, which these stacks straddle. They start
  // at 5 because a block painted after the roof covers it: from the ground up they would show in
  // front of the house.
  for (const float u : {2.2f, 7.2f}) plot.Block({u, 4.2f, 0.6f, 0.6f}, 5, 6.1f, kBrick);
  for (const float u : {3.2f, 7.2f}) plot.Ball({u, 8.2f}, 0.5f, 0.7f, kHedge);
}

void FeedStore(Diorama& plot) {
  constexpr Footprint kWalls = {1.5f, 1.5f, 6, 4.5f};
  plot.Ground(kPlot, kEarth);
  plot.House(kWalls, 3, 0xFFB4483A, kStone);
  plot.Openings(kWalls, 1, 2.6f, 0, 2.4f, kWhite);
  // Smaller than the white opening below it by 0.25 at each side and at the top; what remains of
  // the white is the door frame.
  plot.Openings(kWalls, 1, 2.1f, 0, 2.15f, kDarkTimber);
  for (const float u : {6.2f, 7.6f}) plot.Block({u, 7.4f, 1.3f, 1}, 0, 0.8f, kGold);
  // Lies across the gap between the two lower ones, from 6.9 to 8.2, and has to be painted after
  // them.
  plot.Block({6.9f, 7.4f, 1.3f, 1}, 0.8f, 1.6f, kGold);
}

void Workshop(Diorama& plot) {
  constexpr Footprint kWalls = {2, 2.5f, 5.5f, 3.5f};
  plot.Ground(kPlot, kGravel);
  plot.House(kWalls, 2.4f, kBrick, kSlate);
  plot.Openings(kWalls, 2, 1.6f, 0, 1.8f, kDarkTimber);
  plot.Block({2.6f, 3.9f, 0.7f, 0.7f}, 3.4f, 5, kBrick);
  for (const float v : {7.4f, 7.9f, 8.4f}) plot.Beam({5, v}, 0.2f, {8.5f, v}, 0.2f, 0.45f, kTimber);
}

// The green lower doors cover the dark openings up to 1.1, so that the dark shows from there to
// 2.1 as an open upper half.
void StableRow(Diorama& plot, const Footprint& walls, int doors, uint32_t roof) {
  plot.House(walls, 2.7f, kPlaster, roof);
  plot.Openings(walls, doors, 1.4f, 0, 2.1f, 0xFF2A1C14);
  plot.Openings(walls, doors, 1.4f, 0, 1.1f, kGreenPaint);
}

void Boxes(Diorama& plot) {
  plot.Ground(kPlot, kGravel);
  StableRow(plot, {1.5f, 2, 7, 4.5f}, 2, kTiles);
}

void Paddock(Diorama& plot) {
  plot.Ground(kPlot, kLawn);
  plot.Fence(kPlot.Grown(-0.3f), kWhite);
  // The near rails are painted already, so a horse must stand well clear of them. Here the feet
  // are at pixel row 86, while the near rails below them begin at about row 105.
  plot.Horse({5.5f, 5.5f}, kBay);
}

void SchoolingRing(Diorama& plot) {
  plot.Oval(kPlot, kSand);
  plot.OvalFence(kPlot, kDarkTimber);
  plot.Horse({5, 6}, kChestnut);
}

void Treadmill(Diorama& plot) {
  constexpr Footprint kWalls = {1.5f, 1, 6, 3};
  plot.Ground(kPlot, kStone);
  plot.House(kWalls, 2.6f, kWhite, kGreenPaint);
  plot.Openings(kWalls, 3, 1.4f, 0.8f, 2, kGlass);
  plot.Block({4, 6.2f, 4.6f, 2}, 0, 0.4f, 0xFF444A52);
  // Horse takes a place on the ground, but this one stands on the belt, 0.4 up. On screen a height
  // of h looks like a step of h back along both axes, so the belt's middle at 6.3, 7.2 becomes
  // 5.9, 6.8.
  plot.Horse({5.9f, 6.8f}, kBay);
}

void Lodge(Diorama& plot) {
  constexpr Footprint kWalls = {3, 2.5f, 5.5f, 4};
  plot.Ground(kPlot, kLawn);
  // Centred on u = 5.75 like the door, and runs from the front wall at v = 6.5 to the edge of the
  // lawn at 9.7.
  plot.Ground({5.1f, 6.5f, 1.3f, 3.2f}, kGravel);
  plot.Tree({1.3f, 5.5f}, 1.6f);
  plot.House(kWalls, 2.6f, kTimber, 0xFFCDA95C);
  plot.Openings(kWalls, 3, 0.9f, 0.9f, 1.8f, 0xFFFFE9A0);
  plot.Openings(kWalls, 1, 1, 0, 1.9f, kRed);
}

void Gardens(Diorama& plot) {
  constexpr uint32_t kFlowers[] = {kRed, kGold, 0xFFE890C8, kWhite};
  plot.Ground(kPlot, kGravel);
  // Four beds in two rows, each with nine bushes in three rows.
  for (int bed = 0; bed < 4; ++bed) {
    const int bedColumn = bed % 2, bedRow = bed / 2;
    // The beds start at 1 and 5.7 and are 3.3 long, which leaves a path of 1.4 between them.
    const Footprint area = {1.0f + bedColumn * 4.7f, 1.0f + bedRow * 4.7f, 3.3f, 3.3f};
    plot.Block(area, 0, 0.45f, kHedge);
    for (int i = 0; i < 9; ++i) {
      const int column = i % 3, row = i / 3;
      // Offsets of 0.7, 1.65 and 2.6 leave 0.7 free at both ends of a bed. Going row by row lets
      // the nearer bushes overlap the farther ones.
      plot.Ball({area.u + 0.7f + column * 0.95f, area.v + 0.7f + row * 0.95f}, 0.6f, 0.32f, kFlowers[bed]);
    }
  }
  plot.Oval({4, 4, 2, 2}, kWhite, 0.3f);
  plot.Oval({4.25f, 4.25f, 1.5f, 1.5f}, kGlass, 0.3f);
  plot.Beam({5, 5}, 0.4f, {5, 5}, 2, 0.25f, 0xFFD8F0FF);
}

void Pasture(Diorama& plot) {
  plot.Ground(kPlot, 0xFF8CC04C);
  plot.Fence(kPlot.Grown(-0.2f), kDarkTimber);
  plot.Tree({2.2f, 2.2f}, 2);
  plot.Horse({7, 3.8f}, kGrey);
  plot.Horse({4.6f, 7.4f}, kChestnut);
}

void Pool(Diorama& plot) {
  plot.Ground(kPlot, kStone);
  plot.Oval(kPlot.Grown(-0.5f), kWhite);
  plot.Oval(kPlot.Grown(-1), 0xFF48A8D8);
  plot.Oval(kPlot.Grown(-3.5f), kWhite);
  // Joins the island to the outer rim at v = 9.2. It starts at 6, inside the island's edge,
  // because that edge curves back from 6.2 to about 6.13 at the sides of the planks.
  plot.Ground({4.6f, 6, 0.8f, 3.2f}, kTimber);
}

void Infirmary(Diorama& plot) {
  constexpr Footprint kWalls = {1.5f, 2.5f, 7, 4};
  plot.Ground(kPlot, kGravel);
  plot.House(kWalls, 3.2f, kWhite, 0xFF58A0A8);
  plot.Openings(kWalls, 2, 1.3f, 0, 2, kGlass);
  plot.Openings(kWalls, 1, 0.45f, 1.1f, 2.6f, 0xFF2EA060);
  // Both bars are centred on u = 5 and on a height of 1.85, so they make a cross. It spans 4.3 to
  // 5.7 and fits between the doors, which end at 3.9 and begin again at 6.1.
  plot.Openings(kWalls, 1, 1.4f, 1.6f, 2.1f, 0xFF2EA060);
}

void Walker(Diorama& plot) {
  constexpr Point kHub = {5, 5};
  plot.Oval(kPlot, kEarth);
  plot.Oval(kPlot.Grown(-2), kLawn);
  plot.OvalFence(kPlot, kSlate);
  plot.Beam(kHub, 0, kHub, 3.4f, 0.4f, kSlate);
  for (const Point end : {Point{1.2f, 5}, Point{5, 1.2f}, Point{8.8f, 5}, Point{5, 8.8f}}) {
    plot.Beam(kHub, 3.3f, end, 2.2f, 0.2f, kWhite);
    // From the arm's tip straight down: a beam with the same place at both ends is upright.
    plot.Beam(end, 2.2f, end, 0.8f, 0.12f, kWhite);
  }
  // About 3.7 from the hub, midway between the lawn's edge at 2.7 and the fence at 4.7.
  plot.Horse({7.6f, 7.6f}, kBay);
}

void Gallops(Diorama& plot) {
  plot.Ground(kPlot, kLawn);
  plot.OvalBand(kPlot, 1.9f, 0xFF4E9440);
  plot.OvalFence(kPlot, kWhite);
  // Must be drawn in by the same 1.9 as the band is wide, or the rail leaves the track's inner
  // edge.
  plot.OvalFence(kPlot.Grown(-1.9f), kWhite);
  plot.Horse({7.2f, 8.2f}, kBay);
  plot.Horse({8.8f, 5.4f}, kGrey);
}

void Arena(Diorama& plot) {
  plot.Ground(kPlot, kSand);
  plot.Fence(kPlot.Grown(-0.2f), kWhite);
  for (const Point jump : {Point{2.2f, 3}, Point{5.2f, 7}}) {
    const Point end = jump + Point{2.8f, 0};
    for (const Point post : {jump, end}) plot.Beam(post, 0, post, 1.6f, 0.3f, kGreenPaint);
    plot.Beam(jump, 0.6f, end, 0.6f, 0.25f, kWhite);
    plot.Beam(jump, 1.2f, end, 1.2f, 0.25f, kRed);
  }
}

void CanterTrack(Diorama& plot) {
  plot.OvalBand(kPlot, 1.9f, kEarth);
  plot.OvalFence(kPlot.Grown(-1.9f), kWhite);
  plot.Tree({5, 5}, 1.3f);
  plot.Horse({6.6f, 8.6f}, kGrey);
}

void TrophyRoom(Diorama& plot) {
  constexpr Footprint kWalls = {2.5f, 2.5f, 5, 4};
  plot.Ground(kPlot, kGravel);
  plot.Block(kWalls.Grown(0.7f), 0, 0.3f, kStone);
  plot.House(kWalls, 3.2f, kWhite, 0xFF6FB09A);
  plot.Openings(kWalls, 4, 0.7f, 0.4f, 2.6f, kGold);
  // Stands on the middle of the ridge, whose height is 3.2 + 4 * 0.38 = 4.72.
  plot.Beam({5, 4.5f}, 4.7f, {5, 4.5f}, 5.6f, 0.25f, kGold);
  plot.Ball({5, 4.5f}, 5.9f, 0.55f, kGold);
}

void BoardingYard(Diorama& plot) {
  plot.Ground(kPlot, kGravel);
  StableRow(plot, {0.8f, 1, 8.2f, 3}, 4, kSlate);
  plot.Horse({6.4f, 7.4f}, kChestnut);
}

void Scaffolding(Diorama& plot) {
  constexpr Footprint kSite = {1.2f, 1.5f, 7.6f, 6};
  for (const float v : {kSite.v, kSite.FarV()}) {
    for (int pole = 0; pole < 4; ++pole) {
      // Three gaps between four poles, so the last one stands exactly at FarU. The length is a
      // float, so the division keeps its fraction.
      const Point foot = {kSite.u + kSite.length * pole / 3, v};
      plot.Beam(foot, 0, foot, 4.2f, 0.2f, kGold);
    }
    for (const float height : {1.8f, 3.6f}) plot.Beam({kSite.u, v}, height, {kSite.FarU(), v}, height, 0.3f, kGold);
  }
  for (const float u : {kSite.u, kSite.FarU()}) {
    plot.Beam({u, kSite.v}, 3.6f, {u, kSite.FarV()}, 3.6f, 0.3f, kGold);
    plot.Beam({u, kSite.v}, 0, {u, kSite.FarV()}, 3.6f, 0.15f, kGold);
  }
  plot.Block({6.5f, 8.2f, 1.6f, 1}, 0, 0.8f, kBrick);
}

}  // namespace

std::vector<Canvas> PaintBuildings() {
  std::vector<Canvas> pictures;
  // A new building goes before Scaffolding, which has to stay last, and nothing may be put before
  // EmptyPlot.
  for (const auto paint : {EmptyPlot, House, FeedStore,   Workshop,   Boxes,        Paddock,    SchoolingRing,
                           Treadmill, Lodge, Gardens,     Pasture,    Pool,         Infirmary,  Walker,
                           Gallops,   Arena, CanterTrack, TrophyRoom, BoardingYard, Scaffolding}) {
    Diorama plot;
    paint(plot);
    // Copies the canvas, which would otherwise go with the plot at the end of this round.
    pictures.push_back(plot.Painting());
  }
  return pictures;
}

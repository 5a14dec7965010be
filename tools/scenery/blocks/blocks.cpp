/*
 * Models the start stalls, hedges, distance posts and small props, and writes each group to a mesh
 * file. Shapes are put together from simple solids around a convenient origin and then moved into
 * place. A BlockFile turns them into pieces, either painted from its own palette or showing a
 * shared picture, and the builder collects these under object names. Saving has to come last,
 * because the palette is gathered while shapes are painted.
 */
#include "tools/scenery/blocks/blocks.h"

#include "core/numbers.h"
#include "tools/paint/paint.h"
#include "tools/scenery/blocks/block_file.h"
#include "tools/scenery/blocks/vehicles.h"
#include "tools/scenery/colors.h"
#include "tools/scenery/pictures/pictures.h"
#include "tools/scenery/solids.h"

namespace {

// Front and back are measured along z, and the gantry by its height. The reach is half a hedge's
// length, which makes 35 in all.
constexpr float kStallFront = 1.75f;
constexpr float kStallBack = -1.35f;
constexpr float kGantry = 3.05f;
constexpr float kHedgeReach = 17.5f;

BlockFile NewBlock(const std::string& name) { return BlockFile("msh/hippo/blocks/" + name); }

// Takes over the file, which may already hold other objects. All the objects share one palette, so
// their colours count together toward its limit.
bool WritePainted(BlockFile file, const std::vector<std::pair<const char*, Shape>>& objects) {
  for (const auto& [name, shape] : objects) file.Builder().AddObject(name, {file.Painted(shape)});
  return file.Save();
}

// Readable from both sides.
Shape Plate(int index, float size, const Vector3& bottomMiddle) {
  constexpr float kCell = 1.0f / kPlatesAcross;
  const int row = index / kPlatesAcross;
  // Picks one cell of the picture, counting along the rows: if there were four across, index 6
  // would be column 2 of row 1.
  Shape plate = Showing(Panel(-size / 2, 0, size, size, -0.07f, kWhite), index % kPlatesAcross * kCell, row * kCell,
                        kCell, kCell);
  // The copy is turned while the plate still stands at the origin. After the move the turn would
  // carry it elsewhere.
  return plate.Append(plate, Pose({}, kPi)).Transform(Pose(bottomMiddle));
}

Shape Partition() {
  Shape partition = Block({-0.05f, 0.6f, kStallBack}, {0.05f, 1.25f, kStallFront}, kRacingGreen);
  partition.Append(Beam({0, 1.28f, kStallBack}, {0, 1.28f, kStallFront}, 0.12f, kCream));
  for (const float z : {kStallBack, kStallFront}) {
    partition.Append(Beam({0, 0.1f, z}, {0, 2.3f, z}, 0.07f, kWhite))
        .Append(Beam({0, 2.3f, z}, {0, kGantry, z > 0 ? 1.0f : 0.2f}, 0.07f, kWhite));
  }
  return partition;
}

// Between x = 1 and the far side of the last stall.
Shape StallFrame() {
  constexpr float kEnd = kStallCount + 1;
  Shape frame;
  // Stall n lies between x = n and n + 1, so there is one wall more than there are stalls.
  for (int wall = 1; wall <= kStallCount + 1; ++wall) frame.Append(Partition(), Pose({1.0f * wall, 0, 0}));
  for (const float z : {0.2f, 1.0f})
    frame.Append(Block({0.3f, kGantry - 0.07f, z - 0.06f}, {kEnd + 0.7f, kGantry + 0.07f, z + 0.06f}, kRacingGreen));
  // The legs stand 0.6 outside the first and the last wall.
  for (const float x : {0.4f, kEnd + 0.6f}) {
    frame.Append(Block({x - 0.1f, 0.5f, 0.14f}, {x + 0.1f, kGantry, 1.06f}, kRacingGreen))
        .Append(Block({x - 0.1f, 0.4f, -1.2f}, {x + 0.1f, 0.65f, 1.9f}, kRacingGreen));
    for (const float z : {-1.1f, 1.8f}) frame.Append(Wheel({x, 0.45f, z}, 0.45f, 0.34f));
  }
  return frame;
}

// The pair of one stall, swung forward by an angle.
Shape Doors(float swing) {
  Shape leaf = Block({0, 0.65f, -0.02f}, {0.5f, 1.2f, 0.02f}, kYellow)
                   .Append(Beam({0, 1.6f, 0}, {0.5f, 1.45f, 0}, 0.04f, kWhite));
  // The bars end on the sloping rail, which falls by 0.3 per unit: at x = 0.24 it is 1.528 high.
  for (const float x : {0.24f, 0.48f}) leaf.Append(Beam({x, 1.2f, 0}, {x, 1.6f - 0.3f * x, 0}, 0.03f, kWhite));
  // The leaf swings about its hinge at x = -0.47. Closed doors still have a swing of 0.4, at which
  // a leaf reaches 0.46 across and so just about meets its partner in the middle.
  return Paired(leaf.Transform(Pose({-0.47f, 0, kStallFront}, swing)));
}

// `side` is the direction in x from the rail to the stalls.
bool WriteStalls(const std::string& name, float side) {
  Shape plates, closed, open;
  for (int stall = 1; stall <= kStallCount; ++stall) {
    // Plates and doors are placed on the right side directly: with side -1, stall 1 has its middle
    // at x = -1.5. Only the frame is mirrored, as mirrored plates would read backwards.
    const Vector3 middle = {side * (stall + 0.5f), 0, 0};
    plates.Append(Plate(stall - 1, 0.46f, middle + Vector3{0, kGantry + 0.07f, 1}));
    closed.Append(Doors(0.4f), Pose(middle));
    open.Append(Doors(kPi / 2), Pose(middle));
  }
  BlockFile file = NewBlock(name);
  const Shape frame = StallFrame().Transform(MatrixFromAxes({side, 0, 0}, kUp, {0, 0, 1}, {}));
  file.Builder().AddObject("stalls", {file.Painted(frame), file.Pictured(kPlatesPicture, plates)});
  return WritePainted(std::move(file), {{"doors", closed}, {"doors_open", open}});
}

Shape HedgeBody() {
  // Depth and height, from the take-off side over the top.
  constexpr std::array<Point, 6> kProfile = {
      {{-0.44f, 0}, {-0.36f, 0.62f}, {-0.16f, 0.98f}, {0.2f, 1.02f}, {0.38f, 0.7f}, {0.44f, 0}}};
  constexpr int kColumns = 70, kRows = kProfile.size() - 1;
  const Shape body = GridShape(kColumns, kRows, [&](float u, float v) {
    // Finds the profile point again from v: 0.4 is row 2, the one 0.98 high.
    const int row = RoundToInt(v * kRows);
    // Each grid point grows by its own factor from 0.92 to 1.08, the same on every run. The foot
    // stays on the ground, as its height is 0.
    const float growth = 0.92f + 0.16f * HashNoise(RoundToInt(u * kColumns), row);
    return Vector3{(2 * u - 1) * kHedgeReach, kProfile[row].y * growth, kProfile[row].x * growth};
  });
  // The picture repeats about once per unit, 35 times along the hedge and 2.4 times over a profile
  // about 2.5 long, so it has to tile.
  return Showing(body, 0, 0, 2 * kHedgeReach, 2.4f);
}

bool WriteHedge(const std::string& name, const std::string& picture, uint32_t stripe) {
  constexpr int kBoards = 14;
  Shape timber;
  for (int board = 0; board < kBoards; ++board) {
    // Fourteen boards of 2.5 each, the first starting at -17.5.
    const float length = 2 * kHedgeReach / kBoards, left = board * length - kHedgeReach;
    timber.Append(Block({left, 0, -0.5f}, {left + length, 0.2f, -0.42f}, kWhite))
        .Append(Beam({left, 0.52f, -0.43f}, {left + length, 0.52f, -0.43f}, 0.11f, board % 2 ? kWhite : stripe));
  }
  timber.Append(Paired(Block({kHedgeReach - 0.12f, 0, -0.5f}, {kHedgeReach, 1.25f, 0.5f}, kWhite)));
  BlockFile file = NewBlock(name);
  file.Builder().AddObject("hedge", {file.Painted(timber), file.Pictured(picture, HedgeBody())});
  return file.Save();
}

bool WriteDistancePosts() {
  constexpr float kHeight = 2.1f, kSize = 1.1f;
  BlockFile file = NewBlock("distance");
  // The board behind the plate is 0.03 larger on every side and leaves a white rim.
  const Shape post = Storey(0.12f, 0.12f, 0, kHeight, kWhite)
                         .Append(Storey(kSize + 0.06f, 0.1f, kHeight - 0.03f, kHeight + kSize + 0.03f, kWhite));
  for (int i = 0; i < kDistancePostCount; ++i) {
    file.Builder().AddObject(
        std::to_string((i + 1) * 100),
        {file.Painted(post), file.Pictured(kPlatesPicture, Plate(kStallCount + i, kSize, kUp * kHeight))});
  }
  return file.Save();
}

// Pleated, so that it shows from every side.
Shape FaultFlag() {
  const Shape cloth = GridShape(3, 1, [](float u, float v) {
    return Vector3{0.5f * u, 0.28f + 0.34f * v, 0.3f * u + 0.07f * std::sin(9 * u)};
  });
  // The cloth is painted before the pole is added, or the pole would turn red too.
  return TwoSided(cloth).Paint(kRed).Append(Beam({}, kUp * 0.64f, 0.035f, kWhite));
}

}  // namespace

bool WriteBlocks() {
  // Stops at the first file that fails. Those already written stay.
  return WriteStalls("start_droite", -1) && WriteStalls("start_gauche", 1) &&
         WriteHedge("haie_01", kLeavesPicture, 0xFFF0852D) && WriteHedge("haie_02", kBrushPicture, kRed) &&
         WriteDistancePosts() &&
         WritePainted(NewBlock("car"),
                      {{"car", StartCar()}, {"wing_left", StartCarWing(-1)}, {"wing_right", StartCarWing(1)}}) &&
         WritePainted(NewBlock("betacam"), {{"crane", CameraCrane()}}) &&
         WritePainted(NewBlock("flag_fault"), {{"flag", FaultFlag()}}) &&
         WritePainted(BlockFile("msh/Debug"), {{"marker", Turned({{0, 0}, {0.2f, 0.3f}, {0, 0.6f}}, 4, kYellow)}});
}

// The shown race among the game's own files.

#include <gmock/gmock.h>

#include "core/color.h"
#include "graphics/pictures/tga_picture_loader.h"
#include "race/view/course_scenery.h"
#include "scene/camera.h"
#include "scene/camera_controller.h"
#include "tests/support/allocation_counter.h"
#include "tests/support/log_capture.h"
#include "tests/support/recording_driver.h"
#include "tests/support/recording_sound.h"
#include "tests/support/test_device.h"
#include "tests/support/watched_race.h"

namespace {

struct Outing {
  RaceTerms terms;
  // One level that the test applies to the world, the horses and the shadows alike.
  int detail;
};

class BuiltRace : public testing::TestWithParam<Outing> {};

// Plays a race with sound, then checks the log for missing content, a repeated drawing for
// allocations, and the driver and sound for anything still alive after Stop. Both recorders are
// declared before the race, so they outlive it.
TEST_P(BuiltRace, FindsEveryFileAndGivesBackEveryTextureAndSound) {
  const LogCapture log;
  RecordingDriver driver;
  RecordingSound sound;
  WatchedRace race(driver, GetParam().terms);
  RaceSetup& setup = race.game.setup;
  setup.worldDetail = setup.horseDetail = setup.shadowDetail = GetParam().detail;
  race.Start(&sound);
  // The start falls at about 10 seconds, so the field has been running for some four seconds when
  // it is drawn.
  race.RunFor(14);
  race.Draw();
  for (const char* complaint : {"not found", "Mesh file", "lies outside"}) {
    EXPECT_THAT(log.Text(), testing::Not(testing::HasSubstr(complaint)));
  }
  EXPECT_FALSE(driver.draws.empty());
  EXPECT_FALSE(sound.plays.empty());

  // The race does not advance between the two drawings. The first may allocate while its lists
  // grow; the second shows the same moment and must not. The counter is made after the clearing,
  // so that only the drawing is counted.
  driver.draws.clear();
  driver.commands.clear();
  const AllocationCounter allocations;
  race.Draw();
  EXPECT_EQ(allocations.Count(), 0U);

  race.Stop();
  EXPECT_EQ(driver.liveTextures, 0);
  EXPECT_TRUE(sound.liveSamples.empty());
  EXPECT_TRUE(sound.liveSources.empty());
}

// The cases mix race types, tracks and weather with details 1 to 3. A field that is not named
// keeps the default of RaceTerms.
INSTANTIATE_TEST_SUITE_P(View, BuiltRace,
                         testing::Values(Outing{{.type = RaceType::Flat, .runners = 20, .track = 20}, 3},
                                         Outing{{.type = RaceType::Obstacles, .track = 12, .weather = 0.9f}, 1},
                                         Outing{{.type = RaceType::Obstacles, .track = 15}, 2},
                                         Outing{{.type = RaceType::MountedTrot, .track = 3, .weather = 0.7f}, 3},
                                         Outing{{.type = RaceType::MountedTrot, .track = 2}, 1},
                                         Outing{{.type = RaceType::HarnessTrot, .track = 10}, 3},
                                         Outing{{.type = RaceType::HarnessTrot, .track = 6, .weather = 0.7f}, 1}));

TEST(BuiltRaceBlocks, ATrotterThatBreaksGaitIsFlagged) {
  const LogCapture log;
  RecordingDriver driver;
  WatchedRace race(driver, {.type = RaceType::MountedTrot, .track = 1});
  const RaceHorse& horse = *race.Start().FindShownHorse(0);
  // The sound gait comes first, which shows that the flag is absent before the break and not
  // merely present after it.
  for (const bool broken : {false, true}) {
    // The change is made in the host's world; the second that follows gives the view 50 frames to
    // take it up.
    race.game.world->Horse(0).gait.broken = broken;
    race.RunFor(1);
    driver.draws.clear();
    race.Draw();
    const auto isOverhead = [&](const RecordingDriver::Draw& draw) {
      // A draw counts as the flag when its origin lies within half a unit of a point 2.6 above the
      // horse's own.
      return (draw.world.Position() - horse.worldMatrix.Position() - Vector3{0, 2.6f, 0}).Length() < 0.5f;
    };
    EXPECT_EQ(std::ranges::any_of(driver.draws, isOverhead), broken);
  }
}

// Sound plays are counted just before and just after the start at 10 seconds, and again later in
// the race. The counts run from the beginning, so an unchanged count means that nothing was played
// again.
TEST(BuiltRaceSounds, TheStallsRingOnceAtTheStartAndTheFieldIsHeardFromThenOn) {
  const LogCapture log;
  RecordingDriver driver;
  RecordingSound sound;
  WatchedRace race(driver, {.track = 11, .weather = 0.8f});
  race.Start(&sound);
  // The race's emitters are told apart by their reach.
  const auto playsReaching = [&](float nearest, float furthest) {
    // Both distances must match, with a small tolerance: (1.5, 500) and (20, 500) share the far
    // one and differ only in the near one.
    return std::ranges::count_if(sound.plays, [&](const RecordingSound::Play& play) {
      return std::abs(play.source.minDistance - nearest) < 0.2f && std::abs(play.source.maxDistance - furthest) < 1;
    });
  };
  race.RunFor(9.9f);
  EXPECT_EQ(playsReaching(1.5f, 500), 0);
  EXPECT_EQ(playsReaching(20, 500), 0);
  const auto rain = playsReaching(0.5f, 50);
  EXPECT_GE(rain, 1);
  // This brings the race to 10.1 seconds, just past the start.
  race.RunFor(0.2f);
  const auto start = playsReaching(1.5f, 500);
  EXPECT_GE(start, 1);

  race.RunFor(20);
  const auto strides = playsReaching(8, 100);
  race.RunFor(10);
  // Only the plays of the last 10 seconds remain after the subtraction: 20 to 22 of them, or about
  // one every half second.
  EXPECT_NEAR(playsReaching(8, 100) - strides, 21, 1);
  EXPECT_EQ(playsReaching(1.5f, 500), start);
  EXPECT_EQ(playsReaching(20, 500), 1);
  // The rain was already playing before the start and must not have been started anew in the 30
  // seconds since.
  EXPECT_EQ(playsReaching(0.5f, 50), rain);
}

// The colour that covers most of the rectangle, to within a few steps of each channel.
uint32_t CommonestColor(const Picture& picture, int left, int top, int width, int height) {
  // The mask drops the low four bits of each channel, so 0x47 and 0x4A both count as 0x40. The
  // result can thus be up to 15 below the true value. The rectangle must not be empty, as the
  // largest entry is read without a check.
  std::map<uint32_t, int> counts;
  for (int y = top; y < top + height; ++y) {
    for (int x = left; x < left + width; ++x) ++counts[picture.At(x, y) & 0xFFF0F0F0];
  }
  return std::ranges::max_element(counts, {}, &std::pair<const uint32_t, int>::second)->first;
}

// The boards are lit from within: each picture is added to the black ground behind it, and shows as it was painted.
TEST(BuiltRaceBoards, ShowTheirPicturesAsPainted) {
  constexpr int kWidth = 320, kHeight = 240, kBendBoardWidth = 7;
  const LogCapture log;
  TestDevice device(kWidth, kHeight);
  WatchedRace race(device.Renderer(), {.track = 11}, {.width = kWidth, .height = kHeight});
  const GameJoins& joins = race.game.joins;
  CourseScenery scenery(device.Renderer(), race.game.setup,
                        "msh/hippo/worlds/" + joins.racecourses.mesh[joins.tracks.racecourse[11]]);
  const MshScene& world = scenery.Scene().Scene();
  const std::span<MaterialState> materials = scenery.Scene().MaterialStates().Materials();
  const auto pictureOf = [&](int material) -> std::string {
    const TextureDesc* texture = materials[material].stages[0].texture;
    return texture && !texture->names.empty() ? texture->names[0] : "";
  };

  std::optional<int> board;
  Vector3 centre, facing;
  for (int material = 0; material < std::ssize(materials); ++material) {
    const std::string picture = pictureOf(material);

    // The last nine characters must begin with "pub0", as in "pub01.tga". The length is tested
    // first because substr would throw on a shorter name.
    if (picture.size() < 9 || !picture.substr(picture.size() - 9).starts_with("pub0")) continue;
    EXPECT_EQ(materials[material].blendMode, BlendMode::AddAlpha);
    EXPECT_EQ(materials[material].alphaRef, 1U);
    EXPECT_NE(materials[material].alphaTest, 0U);
    EXPECT_EQ(materials[material].cullMode, CullMode::None);
    // One of the bends, which face the middle of the course across an empty verge.
    for (const MshObject& object : world.objects)
      ForEachPart(object.lods.at(0), [&](const MshMeshPart& part) {
        // The first board found is kept; later parts are passed over.
        if (part.materialIndex != material || board) return;

        for (const auto& [a, b, c] : part.faces) {
          const Vector3 corners[] = {part.GetPosition(a), part.GetPosition(b), part.GetPosition(c)};
          for (int i = 0; i < 3 && !board; ++i) {
            const Vector3 &from = corners[i], &to = corners[(i + 1) % 3], &other = corners[(i + 2) % 3];
            // The board is 7 wide and 1.75 high, so its diagonal is about 7.22. Only an edge of
            // that length will do, because the middle of the diagonal is also the centre of the
            // board.
            if (std::abs((to - from).Length() - std::hypot(kBendBoardWidth, kBendBoardWidth / 4.0f)) > 0.01f) continue;
            board = material;
            centre = (from + to) * 0.5f;
            facing = (to - from).Cross(other - from).Normalized();
            // The order of the corners may give a normal on either side. A positive product with
            // the centre means that it points away from the origin, so it is turned round to face
            // the middle of the course.
            if (facing.Dot(centre) > 0) facing = facing * -1;
          }
        }
      });
  }
  // Without a board there is no centre to look at, and the optional is dereferenced below.
  ASSERT_TRUE(board);

  MshCamera camera(kMshDefaultFieldOfView, 4.0f / 3, 1, 3000);
  MshLookAtCamera eye;
  eye.position = centre + facing * 5;
  eye.target = centre;
  eye.UpdateViewMatrix();
  camera.SetViewFromController(eye);
  DisplayList chain;
  scenery.Cull(camera, chain);
  device.DrawFrame({{DisplayCommand::RunList, camera.Chain()},
                    {DisplayCommand::EnableSortedDraws},
                    chain.Run(),
                    {DisplayCommand::FlushSortedDraws}});
  Picture painted;
  TgaPictureLoader().Load(pictureOf(*board), PathOrigin::AsGiven, painted, nullptr, nullptr);
  const uint32_t ground = CommonestColor(painted, 0, 0, painted.width, painted.height);
  // Only the middle of the screen is sampled, 160 x 48 pixels from (80, 96), to keep the
  // surroundings of the board from outweighing it.
  const uint32_t shown = CommonestColor(device.Screen(), kWidth / 4, kHeight * 2 / 5, kWidth / 2, kHeight / 5);
  for (const auto channel : {RedOf, GreenOf, BlueOf}) {
    // Colours were cut to multiples of 16, so a tolerance of 24 lets a channel land one multiple
    // away but not two.
    EXPECT_NEAR(channel(shown), channel(ground), 24) << FormatText("%08X %08X", shown, ground);
  }
}

// Gives two runners plain silks, one red and one blue, then looks down on each in turn and counts
// pixels of either colour near the middle of the picture.
TEST(BuiltRacePictures, EachJockeyWearsTheirOwnSilks) {
  const LogCapture log;
  TestDevice device(320, 240);
  WatchedRace race(device.Renderer(), {.runners = 2, .track = 11}, {.width = 320, .height = 240});
  const GameJoins& joins = race.game.joins;
  constexpr std::array kRedAndBlue = {4, 11};
  for (int index = 0; index < 2; ++index) {
    const int stable = joins.horses.stable[joins.entries.horse[index + 1]];
    for (int part = 0; part < 3; ++part) {
      // Pattern and background get the same colour, so the pattern drawn at random does not
      // matter. This has to happen before Start, which builds the worlds from the tables.
      joins.stables.backgroundColors[part].Set(stable, kRedAndBlue[index]);
      joins.stables.patternColors[part].Set(stable, kRedAndBlue[index]);
    }
  }
  WorldClient& view = race.Start();
  race.RunFor(14);
  view.FindViewport(0)->orbit.height = 8;
  view.FindViewport(0)->orbit.distance = 1;
  for (int index = 0; index < 2; ++index) {
    view.SetCameraFocus(0, index);
    // One step lets the view move to the new focus before it is drawn.
    race.Step();
    race.Draw();
    device.Capture();
    int redOverBlue = 0;
    for (int y = 95; y < 125; ++y) {
      for (int x = 150; x < 170; ++x) {
        const int difference = RedOf(device.Pixel(x, y)) - BlueOf(device.Pixel(x, y));
        // Each pixel adds 1, -1 or 0: red 200 with blue 40 gives 160 and adds 1, while red 30 with
        // blue 150 gives -120 and takes 1 away. Greyish pixels leave the sum alone.
        redOverBlue += (difference > 110) - (difference < -80);
      }
    }
    // The sign is turned for the blue runner, so both need a lead of more than 40 among the 600
    // pixels sampled.
    EXPECT_GT(index == 0 ? redOverBlue : -redOverBlue, 40) << index;
  }
}

}  // namespace

// The shown race on a bare oval, where every mesh, picture and sound is missing.

#include <gmock/gmock.h>

#include <map>
#include <set>

#include "app/race_view_natives.h"
#include "graphics/pictures/tga_writer.h"
#include "race/replication/world_server.h"
#include "race/view/shown_horse.h"
#include "tests/support/log_capture.h"
#include "tests/support/recording_driver.h"
#include "tests/support/script_fixture.h"
#include "tests/support/watched_race.h"

namespace {

using testing::ElementsAre;
using testing::SizeIs;

// Each test has its own log and driver and, once it is built, one race. A second Start destroys
// the earlier race, so views and horses taken from that one must not be used afterwards. The race
// is declared last because members are destroyed in reverse order: it must go before the driver
// that it was given.
class ShownRace : public testing::Test {
 protected:
  WorldClient& Start(const RaceTerms& terms = {}) { return race.emplace(driver, terms).Start(); }

  LogCapture log;
  RecordingDriver driver;
  std::optional<WatchedRace> race;
};

TEST_F(ShownRace, RunsToTheEndWithoutItsFilesAndNamesThem) {
  WorldClient& view = Start({.type = RaceType::Obstacles, .distance = 1200, .weather = 0.7f});
  EXPECT_THAT(race->loadingMessages, ElementsAre("Loading 0.25", "Loading 0.27", "Loading 0.60", "Loading 0.95",
                                                 "Loading 1.00", "EndLoading"));
  for (const char* file : {"Galop/Galop_C.msh", "sky_z01_vg.MSH", "haie_01.msh", "rain.tga", "numeros/8.tga"}) {
    EXPECT_TRUE(log.Contains(file)) << file;
  }
  // Drawing in every round takes the drawing code through the whole race with its files missing.
  // The recorded commands are dropped each time, or they would pile up until the finish.
  race->RunUntil([&] {
    race->Draw();
    driver.commands.clear();
    return race->game.world->State() == RaceState::Finished;
  });
  EXPECT_NEAR(view.GetRaceTime(), race->game.world->RaceTime(), 0.05);
  // The view gets 20 more seconds after the host has finished, so that late results and the last
  // metres have reached it before ranks and distances are compared.
  race->RunFor(20);
  for (const RaceHorse* hosted : race->game.world->Horses()) {
    EXPECT_EQ(view.FindShownHorse(hosted->entry.index)->standing.rank, hosted->standing.finishPlace);
    EXPECT_NEAR(view.FindShownHorse(hosted->entry.index)->motion.distance, hosted->motion.distance, 1.0);
  }
}

TEST_F(ShownRace, ARaceWithoutATrackShowsNothing) {
  // The race is built here without the fixture's Start, which would load at once: both mesh names
  // have to be replaced before loading. The second one climbs out of its directory, and the log
  // must say so.
  race.emplace(driver, RaceTerms());
  race->game.joins.tracks.mesh.Set(1, "nowhere.msh");
  race->game.joins.racecourses.mesh.Set(1, "../../../../world.msh");
  race->Start();
  race->RunFor(1);
  race->Draw();
  EXPECT_TRUE(driver.draws.empty());
  EXPECT_TRUE(log.Contains("world.msh lies outside"));
}

TEST_F(ShownRace, HorsesStandOnTheirLinesAndFaceTheWayTheyRunOnBothHands) {
  for (const Hand hand : {Hand::Left, Hand::Right}) {
    WorldClient& view = Start({.hand = hand});
    const RaceHorse& horse = *view.FindShownHorse(3);
    for (race->RunFor(15); horse.GetRemainingDistance() > 0; race->RunFor(7)) {
      const Vector3 before = horse.worldMatrix.Position();
      race->RunFor(0.1f);
      const Vector3 position = horse.worldMatrix.Position();
      // The step of a tenth of a second must point along row 2, the way the horse faces; 0.99
      // allows about 8 degrees between them.
      EXPECT_GT((position - before).Normalized().Dot(horse.worldMatrix.Row(2)), 0.99f);
      // Rows 0 and 1 crossed give row 2 in a pure rotation and its opposite in a mirrored one, so
      // a horse turned inside out for one hand fails here.
      EXPECT_GT(horse.worldMatrix.Row(0).Cross(horse.worldMatrix.Row(1)).Dot(horse.worldMatrix.Row(2)), 0.99f);
      Vector3 right;
      Vector3 left;
      view.Track().Spline().SampleCubic(view.DrawnDistance(horse), &right, &left);
      // The lateral position runs from 0 at the right edge to minus the width at the left one. On
      // a track 20 m wide, -5 gives 5 / 20 = 0.25, a quarter of the way from right to left.
      EXPECT_LT((Lerp(right, left, -horse.motion.lateral / view.Track().Width()) - position).Length(), 0.25f);
    }
  }
}

TEST_F(ShownRace, HorsesMoveEvenlyThoughFramesDoNotFitTheSimulationsSteps) {
  const RaceHorse& horse = *Start().FindShownHorse(0);
  race->RunFor(25);
  for (const int milliseconds : {16, 25, 33}) {
    for (int frame = 0; frame < 100; ++frame) {
      const Vector3 before = horse.worldMatrix.Position();
      race->Step(milliseconds);
      // Metres in a frame become metres a second: 0.24 m in 16 ms is 0.24 * 1000 / 16 = 15. The
      // tolerance of 1.5 is then only 2.4 cm, so a horse that stands still in one frame and leaps
      // in the next fails.
      const float speed = (horse.worldMatrix.Position() - before).Length() * 1000 / static_cast<float>(milliseconds);
      ASSERT_NEAR(speed, horse.motion.speed, 1.5f) << milliseconds;
    }
  }
}

TEST_F(ShownRace, BothCamerasKeepTheirHorseInViewWhereItCanBePicked) {
  WorldClient& view = Start();
  const RaceHorse& horse = *view.FindShownHorse(view.SetCameraFocus(0, 5));
  for (int look = 0; look < 40; ++look) {
    // Odd looks go through the track cameras and even ones through the orbit. From look 20 on the
    // orbit is moved as well, and then only the saddle's place near the middle of the screen is
    // checked.
    view.FindViewport(0)->usesTrackCameras = look % 2 == 1;
    if (look >= 20) view.FindViewport(0)->MoveOrbit(0.3f, 0.2f, 0.15f);
    race->RunFor(4);
    const ProjectedPoint hooves = view.ProjectToScreen(horse.worldMatrix.Position());
    const ProjectedPoint saddle = view.ProjectToScreen(horse.worldMatrix.Position() + Vector3{0, 1.5f, 0});
    EXPECT_LT(std::hypot(saddle.x, saddle.y), 0.7f) << look;
    if (look >= 20) continue;
    EXPECT_LT(saddle.y, hooves.y);
    // Projected y grows downwards, which is why the saddle's is the smaller, while PickHorse takes
    // y growing upwards. Hence the change of sign.
    EXPECT_EQ(view.PickHorse(hooves.x, -hooves.y), 5);
    EXPECT_EQ(view.PickHorse(0, 9), WorldClient::kNoHorse);
  }
  // A point 5 units back along the camera's own z axis gets an x far outside the screen, so that
  // nothing behind the camera seems to be in view.
  EXPECT_EQ(view.ProjectToScreen(Vector3{0, 0, -5} * view.ActiveCamera().world).x, 5000);
}

TEST_F(ShownRace, ASplitScreenHasTwoHalvesWithAFocusEach) {
  EXPECT_EQ(Start().FindViewport(1), nullptr);
  // One race is started again for each preset, and the view is taken anew from each Start. Preset
  // 1 puts the second viewport at y 240 over the full width, preset 2 at x 320 over the full
  // height.
  for (const auto& [preset, second] :
       {std::pair(1, Viewport{0, 240, 640, 240}), std::pair(2, Viewport{320, 0, 320, 480})}) {
    race->game.setup.cameraPreset = preset;
    WorldClient& view = race->Start();
    view.SetCameraFocus(1, 7);
    race->RunFor(1);
    EXPECT_EQ(view.FindViewport(1)->area, second);
    EXPECT_EQ(view.GetCameraFocus(0), 0);
    EXPECT_NEAR((view.FindViewport(1)->camera.world.Position() - view.ActiveCamera().world.Position()).Length(), 7,
                0.1);
  }
}

// Every runner has a faint ring, and each horse that a camera follows a bright one.
TEST_F(ShownRace, EveryHorseHasARingAndTheFollowedOnesABrightOne) {
  // A ring is known by its place: a strip drawn within a centimetre of a horse's origin. With two
  // viewports a horse's ring may be drawn twice, and the later draw's material is kept.
  const auto ringsOf = [&](WorldClient& view) {
    driver.draws.clear();
    race->Draw();
    std::map<int, const MaterialState*> rings;
    for (const RecordingDriver::Draw& draw : driver.draws) {
      if (draw.command != DisplayCommand::DrawShaderStrip) continue;
      for (int horse = 0; horse < 8; ++horse) {
        if ((draw.world.Position() - view.FindShownHorse(horse)->worldMatrix.Position()).Length() < 0.01f) {
          rings[horse] = draw.material;
        }
      }
    }
    return rings;
  };
  // Materials are compared by address. The first horse outside `bright` supplies the faint one,
  // which all others outside the set must share and none inside it may have. The lambda returns
  // nothing because the ASSERT macros need that, and they leave only the lambda, not the test.
  const auto expectBright = [&](WorldClient& view, const std::set<int>& bright) {
    const std::map<int, const MaterialState*> rings = ringsOf(view);
    ASSERT_THAT(rings, SizeIs(8));
    const auto faint = std::ranges::find_if(rings, [&](const auto& ring) { return !bright.contains(ring.first); });
    ASSERT_NE(faint, rings.end());
    for (const auto& [horse, material] : rings) EXPECT_EQ(material == faint->second, !bright.contains(horse)) << horse;
  };
  for (const int preset : {0, 1}) {
    race.emplace(driver, RaceTerms());
    race->game.setup.cameraPreset = preset;
    WorldClient& view = race->Start();
    race->RunFor(12);
    // Both cameras are drawn back and raised so that all eight rings can be found, as the size
    // check requires.
    for (int viewport = 0; viewport <= preset; ++viewport) {
      view.FindViewport(viewport)->orbit.distance = 60;
      view.FindViewport(viewport)->orbit.height = 40;
    }
    race->RunFor(1);
    expectBright(view, {0});
    view.SetCameraFocus(0, 5);
    expectBright(view, preset == 0 ? std::set{5} : std::set{0, 5});
    // With one viewport this moves the focus from 5 to 3, leaving {3}. With two it moves the
    // second one's from 0 to 3 while the first stays on 5, leaving {5, 3}.
    view.SetCameraFocus(preset, 3);
    expectBright(view, preset == 0 ? std::set{3} : std::set{5, 3});
  }
}

TEST_F(ShownRace, ClipsFollowSpeedWhipAndVictory) {
  const ClipTables clips = ClipTablesOf(RaceType::Flat);
  ShownHorse shown(Start(), 1, 0, clips);
  // Advances the animation in steps of 0.03 s and adds up how long each clip was showing on the
  // channel. At every step jockey and body may differ only by whole multiples of half a second: a
  // lag of 1.5 leaves a remainder of 0, one of 0.6 leaves 0.1 and fails.
  const auto clipsPlayed = [&](Channel channel, float seconds) {
    std::map<std::string_view, float> time;
    for (; seconds > 0; seconds -= 0.03f) {
      shown.animation.AdvanceAnimation(0.03f);
      time[shown.animation.Clip(channel).name] += 0.03f;
      const float lag = shown.animation.ShownTime(kJockeyChannel) - shown.animation.ShownTime(kBodyChannel);
      EXPECT_NEAR(std::remainder(lag, 0.5f), 0, 0.001) << "the jockey is out of step";
    }
    return time;
  };
  EXPECT_THAT(clipsPlayed(kJockeyChannel, 100),
              ElementsAre(testing::Key("GalopAttenteH"), testing::Key("GalopAttenteI")));

  for (const auto& [speed, clip] :
       {std::pair(9.0f, "GalopLent"), {12.0f, "GalopNormal"}, {13.0f, "GalopRapide"}, {14.0f, "GalopRapide"}}) {
    shown.horse.motion.speed = speed;
    shown.horse.SetRunState(RunState::Running);
    EXPECT_THAT(clipsPlayed(kBodyChannel, 5), ElementsAre(testing::Key(clip)));
  }
  shown.horse.whip.strokesGiven = 3;
  // Three strokes are expected to fill about 3 of the 10 seconds, within 0.15 s or five steps.
  EXPECT_NEAR(clipsPlayed(kJockeyChannel, 10)["GalopCravache1"], 3, 0.15);
  shown.horse.SetRunState(RunState::Won);
  EXPECT_EQ(clipsPlayed(kJockeyChannel, 60).size(), 3U);
}

TEST_F(ShownRace, OnlyComputerHorsesStumbleAndTheirJockeysWithThem) {
  const ClipTables clips = ClipTablesOf(RaceType::Obstacles);
  WorldClient& view = Start({.type = RaceType::Obstacles});
  std::array<int, 2> stumbles = {};
  for (int jump = 0; jump < 400; ++jump) {
    // A fresh horse for each jump keeps one jump's animation out of the next. Controllers
    // alternate between 0, the computer, and 1, a player, so each gets 200 jumps.
    ShownHorse shown(view, 1, 0, clips);
    shown.horse.SetController(jump % 2);
    shown.horse.motion.distance = view.Track().GetObstacleDistance(0) - 1.9f;
    shown.horse.CheckJumpAhead();
    // The clip is chosen as soon as CheckJumpAhead finds the obstacle 1.9 m ahead, so it is
    // counted before any time passes. The jump still lasts at 0.85 s and is over by 0.9 s.
    stumbles[jump % 2] += shown.animation.Entry(kBodyChannel) == kClipStumble;
    shown.animation.AdvanceAnimation(0.85f);
    ASSERT_EQ(shown.horse.runState, RunState::Jumping);
    ASSERT_EQ(shown.animation.Entry(kJockeyChannel), shown.animation.Entry(kBodyChannel));
    shown.animation.AdvanceAnimation(0.05f);
    ASSERT_EQ(shown.horse.runState, RunState::Running);
  }
  // 40 stumbles in 200 jumps are one in five; anything from 25 to 55 passes.
  EXPECT_NEAR(stumbles[0], 40, 15);
  EXPECT_EQ(stumbles[1], 0);
}

TEST_F(ShownRace, DustDrawsItsLivePuffsWhereverTheyLieInThePool) {
  const ScratchDirectory directory;
  ASSERT_TRUE(WriteTga("puff.tga", Picture(4, 4)));
  const MshCamera camera(kMshDefaultFieldOfView, 1, 1, 100);
  Matrix4 placement;
  AreaEmitter dust(driver, "puff.tga", placement, 0);
  const auto run = [&](int steps) {
    while (steps-- > 0) dust.Update(0.01f);
    return std::ranges::count(dust.Particles(), true, &Particle::active);
  };
  dust.FollowSpeed(0);
  EXPECT_EQ(run(1000), 0);
  dust.FollowSpeed(10);
  EXPECT_EQ(run(45), 5);
  // The emitter follows this matrix, so later puffs start around x = 100. The five older ones stay
  // behind, near the first placement.
  placement.SetPosition({100, 0, 0});
  dust.FollowSpeed(1000);
  EXPECT_EQ(run(30), 20);
  dust.FollowSpeed(0);
  // In these 0.66 s without new puffs the count falls from 20 to 15: the five from before the
  // move, now at least 0.96 s old, have died.
  EXPECT_EQ(run(66), 15);

  dust.Draw(camera);
  const RenderPrimitive& drawn = *driver.draws.at(0).primitive;
  // 15 live puffs make 15 * 2 = 30 triangles and 15 * 4 = 60 vertices. A dead puff drawn by
  // mistake would raise the count or leave a vertex short of x = 80.
  ASSERT_EQ(drawn.triangleCount, 30);
  for (const ColorVertex& vertex : std::span(static_cast<const ColorVertex*>(drawn.vertices), 60)) {
    EXPECT_GT(vertex.position.x, 80);
    EXPECT_LT(vertex.color >> 24, 90U);
  }
}

// Step and Debug fill their fields with -1 and empty texts first, so an answer that still holds
// these shows that the native wrote nothing. TooSmall hands over an object of another class than
// UpdateChevalInfo fills.
constexpr char kScript[] = R"(
  include "scripts/natives/race.znd"
  export func i32x Step(i32x step) {
    var HorseInfo info;
    var i32x rank;
    CameraChangeFocus(step);
    info = new HorseInfo;
    info.rank = -1;
    UpdateChevalInfo(GetCameraFocus(0), info);
    rank = info.rank;
    delete info;
    return rank;
  }
  export func i32x Focus(i32x camera, i32x horse) { SetCameraFocus(camera, horse); return GetCameraFocus(camera); }
  export func f32x Done(i32x horse) { return GetRaceDistanceDone(horse); }
  export func f32x ToHedge(i32x horse) { return GetNextObstacleDistance(horse); }
  export func i32x PickCorner() { return Pick(1.0, 5.0); }
  export func void Zoom(f32x nearer) { MouseMoveCamera(0.0, 0.0, nearer); SetCameraMode(3, 1); }
  export func szx Debug(i32x horse) {
    var HorseDebugInfo info;
    var szx text;
    info = new HorseDebugInfo;
    info.jockeyName = "";
    info.side = "";
    UpdateChevalInfoDEBUG(horse, info);
    text = info.jockeyName + "/" + info.side;
    delete info;
    return text;
  }
  export func void TooSmall() {
    var FieldInfo info;
    info = new FieldInfo;
    UpdateChevalInfo(0, info);
  }
)";

TEST_F(ShownRace, NativesAnswerWithAndWithoutARaceAndCheckTheirNumbers) {
  ScriptFixture script(kScript);
  // The natives ask for the view through this function, so the same object serves before the race
  // exists and after it starts.
  const RaceViewNatives natives(script.Natives(), [this] { return race ? race->view.get() : nullptr; });
  EXPECT_EQ(script.Call("PickCorner").GetInt(), 1);
  EXPECT_EQ(script.Call("Step", 1).GetInt(), -1);
  EXPECT_EQ(script.Call("Done", 0).GetFloat(), 0);
  script.Call("Zoom", 1.0f);

  WorldClient& view = Start({.type = RaceType::Obstacles});
  race->RunFor(1);
  EXPECT_EQ(script.Call("Debug", 2).GetText(), "PATCH NOM DE JOCKEY/NEUTRE 0");
  race->RunFor(19);
  EXPECT_EQ(script.Call("PickCorner").GetInt(), 255);
  // Distance done and distance to the next hedge add up to the hedge's own place: 200 m done would
  // leave 175 m to go.
  EXPECT_NEAR(script.Call("Done", 2).GetFloat() + script.Call("ToHedge", 2).GetFloat(), 375, 0.01);

  const int leader = view.Ranking().Leader().entry.index;
  EXPECT_EQ(script.Call("Focus", 0, leader).GetInt(), leader);
  // The eight horses are 0 to 7, so 8 is the first number past the end. A bad horse leaves the
  // focus alone, and a bad viewport answers 0.
  for (const int stranger : {-1, 8, 255, INT_MAX}) {
    EXPECT_EQ(script.Call("Focus", 0, stranger).GetInt(), leader);
    EXPECT_EQ(script.Call("Focus", stranger, 1).GetInt(), 0);
    EXPECT_EQ(script.Call("Done", stranger).GetFloat(), 0);
    EXPECT_EQ(script.Call("Debug", stranger).GetText(), "/");
  }
  // Each step starts from the last one's horse, and a positive one goes towards the front,
  // wrapping round eight ranks: 1 - 1 wraps to 8, 8 - 2 = 6, 6 + 2 = 8, 8 + 1 wraps to 1. INT_MIN
  // is a multiple of eight and so ends where it began. 255 is no plain step, which would lead from
  // 1 to 2.
  for (const auto& [step, rank] : {std::pair(255, 1), {1, 8}, {2, 6}, {-2, 8}, {-1, 1}, {INT_MIN, 1}}) {
    EXPECT_EQ(script.Call("Step", step).GetInt(), rank);
  }
  // Moves far beyond the range show the limits at which the orbit's height stops.
  for (const auto& [nearer, height] : {std::pair(9999.0f, 1.57f), {-9999.0f, 6.25f}}) {
    script.Call("Zoom", nearer);
    EXPECT_FLOAT_EQ(view.FindViewport(0)->orbit.height, height);
  }
  EXPECT_FALSE(script.Parser().CallFunction("TooSmall"));
}

}  // namespace

// The running order reads each shown horse's distance, which must be the hosted race's, as the gaps behind the leader
// must be, in a harness race with its rolling start and at the speeds that Watch offers.
TEST_F(ShownRace, TheRunningOrderReadsTheRacesOwnDistances) {
  struct Speed {
    float timeScale;
    float leeway;
  };
  // At eight times the speed a step of 33 ms covers 264 ms of the race, in which a horse at 15 m/s
  // runs almost 4 m; hence the wider leeway.
  for (const Speed speed : {Speed{1, 1}, Speed{8, 6}}) {
    WorldClient& view = Start({.type = RaceType::HarnessTrot, .runners = 12, .seed = 7, .track = 10});
    WorldServer& hosted = *view.Game().GetServerWorld();
    hosted.SetTimeScale(speed.timeScale);
    // Horses that broke their gait do not count as leaders. The same rule is applied to shown and
    // hosted horses, so that the two gaps can be compared.
    const auto leaderIn = [&](const auto& horseOf) {
      float lead = -std::numeric_limits<float>::max();
      for (int i = 0; i < hosted.HorseCount(); ++i) {
        if (!horseOf(i).gait.broken) lead = std::max(lead, horseOf(i).GetDistanceRun());
      }
      return lead;
    };
    // The return type is written out because a deduced one would copy the horse on each call.
    const auto shownHorse = [&](int i) -> const RaceHorse& { return *view.FindShownHorse(i); };
    const auto hostedHorse = [&](int i) -> const RaceHorse& { return hosted.Horse(i); };
    float worstDistance = 0;
    float worstGap = 0;
    while (std::ranges::any_of(
        hosted.Horses(), [](const RaceHorse* horse) { return !horse->standing.finished && !horse->gait.broken; })) {
      race->Step(33);
      for (int i = 0; i < hosted.HorseCount(); ++i) {
        if (shownHorse(i).standing.finished || hostedHorse(i).standing.finished) continue;
        const float shown = shownHorse(i).GetDistanceRun();
        const float real = hostedHorse(i).GetDistanceRun();
        worstDistance = std::max(worstDistance, std::abs(shown - real));
        worstGap = std::max(worstGap, std::abs((leaderIn(shownHorse) - shown) - (leaderIn(hostedHorse) - real)));
      }
    }
    EXPECT_LE(worstDistance, speed.leeway) << speed.timeScale;
    EXPECT_LE(worstGap, speed.leeway / 2) << speed.timeScale;
    race.reset();
  }
}

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <numeric>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "actors/actor_world.h"
#include "app/frame_timer.h"
#include "database/database_natives.h"
#include "game/game_server.h"
#include "game/season_calendar.h"
#include "platform/clock.h"
#include "race/replication/horse_state_smoother.h"
#include "race/replication/race_client.h"
#include "race/replication/race_net_state.h"
#include "race/replication/world_server.h"
#include "race/simulation/race_horse.h"
#include "race/simulation/race_ranking.h"
#include "race/simulation/race_track.h"
#include "race/view/clip_tables.h"
#include "race/view/horse_animation.h"
#include "script/native_binder.h"
#include "script/natives/standard_natives.h"
#include "tests/support/game_fixture.h"
#include "tests/support/log_capture.h"
#include "tests/support/project_paths.h"
#include "tests/support/race_fixture.h"
#include "tests/support/script_fixture.h"

namespace {

// The race screen's own scripts, called as its frame calls them, with stand-ins only for the texts, sounds and
// drawing that they name. Two riders: one who never touches a key, and one who keys as the README says.
constexpr std::string_view kRiders = R"(
include "scripts/natives/standard.znd"
include "scripts/natives/network.znd"
include "scripts/natives/database.znd"
include "scripts/natives/sound.znd"
include "scripts/natives/stable.znd"
include "scripts/natives/race.znd"
include "scripts/lib/math.znd"
include "scripts/lib/strings.znd"
include "scripts/lib/lists.znd"
include "scripts/lib/data.znd"
include "scripts/game/codes.znd"

// Stand-ins for the texts, the sounds and the screen that the race's scripts name.
var i32x kTextCuePerfect = 1, kTextCueGood = 2, kTextCueEarly = 3, kTextCueMissed = 4, kTextCueLeftToJockey = 5;
var i32x kFormatMetres = 6;
var i32x kCream = 0, kGood = 24, kBad = 32;
var i32x kScreenWidth = 800, kScreenHeight = 600;
var i32x soundWhip;
typedef func void Action(i32x);
func szx Number(i32x value) { return itoa(value); }
func szx Format1(i32x format, szx value) { return value; }
func szx HorseName(i32x horse) { return DbString("Chevaux.Nom", horse); }

include "scripts/race/seat.znd"
include "scripts/race/entries.znd"
include "scripts/race/orders.znd"
include "scripts/race/field.znd"
include "scripts/race/pace.znd"
include "scripts/race/ride.znd"

var i32x benchKeys;

export func i32x Bench_Begin(i32x database, i32x race, i32x player, i32x keys) {
  var i32x horse;
  gameDatabase = database;
  seatPlayer = player;
  benchKeys = keys;
  // As Race_Show does.
  horse = EntryNumber(OwnEntry(race)) - 1;
  Orders_Forget();
  Field_Gather(race);
  Ride_Begin(Either(horse < fieldSize, horse, kNoHorse), race);
  return rideHorse;
}

// The keys of a rider who follows the README: Space at the best moment of each cue, and at each stroke of the whip
// that the dashboard calls for.
func void Bench_Keys() {
  if (Ride_IsOn() && rideCue != kCueNone && rideSecondsToCue <= kCueIdeal + kCuePerfect) Ride_Act(0);
  else if (Ride_IsOn() && rideCue == kCueNone && Ride_WhipWouldHelp() && Ride_MayWhip()) Ride_Act(0);
}

// Race_Frame, with Controls_Steer as it is when no steering key is held.
export func void Bench_Frame(f32x seconds) {
  Field_Update();
  if (rideHorse != kNoHorse) {
    Ride_Update(seconds * GetClientRaceSpeed());
    if (benchKeys) Bench_Keys();
    Ride_Steer(0);
  }
  if (Seat_IsHost()) Orders_KeepSteering(seconds * GetClientRaceSpeed());
}
)";

enum class Way { Watched, Untouched, WellRidden };
constexpr int kWays = 3;
constexpr int kKinds = 4;
constexpr float kStep = FrameTimer::kStepSeconds;
// The scripts' HorseInfo, member for member.
constexpr size_t kHorseInfoSize = 22;

// The race as the race screen has it, without the drawing: what the host sends arrives at the end of each of its
// frames, and the shown horses follow it as the player's world smooths it. The scripts read these.
class ScreenWorld final : public RaceWorld, public RaceClient {
 public:
  ScreenWorld(RaceSetup& setup, RaceGame& game) : RaceWorld(setup, game, "Screen"), clips_(ClipTablesOf(Type())) {
    state_.DeclareFields();
    state_.AttachHorses(Horses());
    for (const int entry : EntriesInGridOrder()) {
      RaceHorse& horse = *owned_.emplace_back(block_.Create<RaceHorse>(*this));
      horse.SetupFromEntry(entry, static_cast<int>(shown_.size()));
      shown_.push_back(&horse);
      // A shown horse is over a hedge until its clip of the jump has run out.
      animations_.push_back(std::make_unique<HorseAnimation>(horse, clips_));
    }
    Ranking().Fill(shown_);
    Ranking().NumberInOrder();
  }

  RaceNetState& NetState() override { return state_; }

  void SetHorseState(int index, float distance, float lateral, float trackSpeed, float lateralSpeed) override {
    RaceWorld::SetHorseState(index, distance, lateral, trackSpeed, lateralSpeed);
    shown_[index]->SetNetState(distance, lateral, trackSpeed, lateralSpeed);
  }

  // As the player's world steps, less the legs, the cameras and the sounds.
  void Step(float dt) override {
    if (HasFailed()) return;
    if (!state_.IsFirstPending()) {
      raceTime_ += dt;
      smoother_.Play(state_, dt, Horses(), shown_);
      playbackTime_ = std::max(playbackTime_, state_.Timing().refB);
    }
    if (state_.IsFirstPending() || !smoother_.IsActive()) return;
    // Legs keep up with a race that the host runs faster.
    const float fieldDt = dt * std::min(std::abs(RaceSpeed()), kMostRaceSpeed);
    stateTimer_ += fieldDt;
    Ranking().SortByDistance();
    NoteArrivals();
    Ranking().NumberInOrder();
    for (const auto& animation : animations_) animation->AdvanceAnimation(fieldDt);
  }

  RaceHorse* FindShown(int index) const { return IsIndexOf(index, shown_) ? shown_[index] : nullptr; }
  float PlaybackTime() const { return playbackTime_; }
  float RaceSpeed() { return state_.TimeScale(); }

 private:
  void NoteArrivals() {
    for (RaceHorse* horse : Ranking().Order()) {
      const bool isHome = horse->runState == RunState::Finished || horse->runState == RunState::Won;
      if (!isHome || horse->standing.finished) continue;
      horse->standing.finished = true;
      horse->standing.finishPlace = horse->runState == RunState::Won ? 1 : nextPlace_++;
    }
  }

  static constexpr float kMostRaceSpeed = 60.0f;

  ClipTables clips_;
  RaceNetState state_;
  HorseStateSmoother smoother_;
  std::vector<BlockPtr<RaceHorse>> owned_;
  std::vector<RaceHorse*> shown_;
  std::vector<std::unique_ptr<HorseAnimation>> animations_;
  float playbackTime_ = 0;
  int nextPlace_ = 2;
};

// What the race screen's natives read, from the shown horses, and the orders, which go to the hosted ones.
struct Natives {
  WorldServer* host = nullptr;
  ScreenWorld* screen = nullptr;
  int cameraFocus = 0;
};

float DistanceToNextObstacle(const RaceHorse& horse) {
  const RaceTrack& track = horse.World().Track();
  if (horse.NextObstacle() >= track.GetObstacleCount()) return 0;
  return track.GetObstacleDistance(horse.NextObstacle()) - horse.motion.distance;
}

void BindScreenNatives(const NativeBinder& natives, Natives& race) {
  const auto shown = [&race](int index) { return race.screen ? race.screen->FindShown(index) : nullptr; };
  natives.Bind("GetClientRaceSpeed", [&race] { return race.screen->RaceSpeed(); });
  natives.Bind("GetRaceTime", [&race] { return race.screen->PlaybackTime(); });
  natives.Bind("GetRaceDistanceTotal", [&race] { return race.screen->Track().Length(); });
  natives.Bind("GetPreRaceCourseInfo", [&race](std::span<VM_CValue, 2> out) {
    out[0].SetInt(race.screen->HorseCount());
    out[1].SetFloat(race.screen->Track().Width());
  });
  natives.Bind("GetRaceDistanceDone", [shown](int index) { return shown(index) ? shown(index)->GetDistanceRun() : 0; });
  natives.Bind("GetNextObstacleDistance",
               [shown](int index) { return shown(index) ? DistanceToNextObstacle(*shown(index)) : 0; });
  natives.Bind("GetRaceCourseInfo", [shown](std::span<VM_CValue, 3> out) {
    if (const RaceHorse* horse = shown(out[0].GetInt())) {
      out[1].SetFloat(horse->motion.distance);
      out[2].SetFloat(horse->motion.lateral);
    }
  });
  // As the game writes it; where the horse is on the screen and the wind's bearing there are left at 0, since no
  // rider here reads them.
  natives.Bind("UpdateChevalInfo", [shown](int index, std::span<VM_CValue, kHorseInfoSize> out) {
    const RaceHorse* horse = shown(index);
    if (!horse) return;
    const Influence& influence = horse->orders.influence;
    const std::array values = {VM_CValue(horse->entry.index),
                               VM_CValue(horse->entry.horse),
                               VM_CValue(horse->entry.jockey),
                               VM_CValue(horse->entry.player),
                               VM_CValue(horse->abilities.energy),
                               VM_CValue(horse->abilities.startingEnergy),
                               VM_CValue(horse->motion.effectiveSpeed),
                               VM_CValue(horse->orders.desiredSpeed),
                               VM_CValue(horse->orders.acceleration),
                               VM_CValue(0.0f),
                               VM_CValue(0.0f),
                               VM_CValue(horse->shownStaminaGauge),
                               VM_CValue(horse->gait.breakGauge),
                               VM_CValue(int{horse->gait.broken}),
                               VM_CValue(influence.balance),
                               VM_CValue(influence.recovery),
                               VM_CValue(influence.shelter),
                               VM_CValue(horse->whip.regenerationRate),
                               VM_CValue(horse->whip.reserve),
                               VM_CValue(horse->standing.rank),
                               VM_CValue(0.0f),
                               VM_CValue(horse->World().Track().Wind().Length())};
    static_assert(values.size() == kHorseInfoSize);
    std::copy(values.begin(), values.end(), out.begin());
  });
  natives.Bind("GetCameraFocus", [&race](int) { return race.cameraFocus; });
  natives.Bind("SetCameraFocus", [&race, shown](int, int horse) {
    if (shown(horse)) race.cameraFocus = horse;
    return race.cameraFocus;
  });
  natives.Bind("GetChevalMinimapPosition", [](std::span<VM_CValue, 2>) {});
  natives.Bind("PlaySound", [](int) { return 0; });

  const auto hosted = [&race](int index) { return race.host ? race.host->FindHorse(index) : nullptr; };
  natives.Bind("GetChevalIndexFromPlayer", [&race](int key) { return race.host->FindHorseOfPlayer(key); });
  natives.Bind("SetDesiredSpeed", [hosted](int index, float speed) {
    if (RaceHorse* horse = hosted(index)) horse->SetDesiredSpeed(speed);
  });
  natives.Bind("InputLateral", [hosted](int index, int input) {
    if (RaceHorse* horse = hosted(index)) horse->InputLateral(input);
  });
  natives.Bind("CravacheUnCoup", [hosted](int index) {
    if (RaceHorse* horse = hosted(index)) horse->Whip();
  });
  natives.Bind("GiveStartOrder", [hosted](int index, float reaction) {
    if (RaceHorse* horse = hosted(index)) horse->GiveStartOrder(reaction);
  });
  natives.Bind("GiveJumpOrder", [hosted](int index, float quality) {
    if (RaceHorse* horse = hosted(index)) horse->OrderJump(quality);
  });
  natives.Bind("SetInfluence", [hosted](int index, float x, float y) {
    if (RaceHorse* horse = hosted(index)) horse->SetInfluence(x, y);
    return 0;
  });
}

// How the race screen is run: the game's speed, and the milliseconds between frames of the machine that draws it.
struct FramePace {
  int speed;
  uint32_t milliseconds;
};
// At x1 and at x8 (F three times), on machines drawing from 20 to 60 frames a second: a frame runs from 0 to 24 steps.
constexpr std::array kFramePaces = {FramePace{1, 17}, FramePace{1, 40}, FramePace{8, 17}, FramePace{8, 33},
                                    FramePace{8, 50}};

// The rides of one race, each built afresh from the database as it stands.
struct Race {
  RaceGame& game;
  RaceSetup& setup;
  DatabaseManager& databases;
  int database;
  int entry;
  int player;
};

struct Outcome {
  int place = 0;
  float energyLeft = 0;
  bool brokeGait = false;
  // Mean metres from the rail on the bends, from the start to the post.
  double railGapOnBends = 0;
  // Out of energy before the last 100 m.
  bool spentEarly = false;
  // The most steps that a frame held.
  int longestFrame = 0;
};

// A bend is a stretch whose rail is a circle of less than this radius.
constexpr float kBendRadius = 500;
constexpr float kLastMetres = 100;

struct RideTally {
  double railGaps = 0;
  int bendSteps = 0;
  bool spentEarly = false;

  // After so many steps at once.
  void Note(const RaceHorse& runner, int steps = 1) {
    if (!runner.HasStarted() || runner.standing.finished || runner.GetDistanceRun() <= 0) return;
    const RaceTrack& track = runner.World().Track();
    const float curvature = track.Spline().SampleCurvature(runner.motion.distance);
    if (curvature != 0 && std::abs(1 / curvature) < kBendRadius) {
      railGaps += runner.GetDistanceToRail() * steps;
      bendSteps += steps;
    }
    spentEarly = spentEarly || (runner.abilities.energy <= 0 && runner.GetDistanceRun() < track.Length() - kLastMetres);
  }
};

Outcome Finish(const WorldServer& world, const RaceHorse& runner, const RideTally& tally, int longestFrame) {
  const int place = runner.standing.finished ? runner.standing.finishPlace : world.HorseCount();
  return {place,
          runner.abilities.energy / runner.abilities.startingEnergy,
          runner.gait.broken,
          tally.bendSteps > 0 ? tally.railGaps / tally.bendSteps : 0,
          tally.spentEarly,
          longestFrame};
}

// Watched: the horse is the player's as the race is built, and its jockey's from then on, as when the race screen
// hands it over; the frames do not change what the host runs.
Outcome Watch(const Race& race, uint32_t seed) {
  SeedRandom(seed);
  race.game.Joins().entries.player.Set(race.entry, race.player);
  WorldServer world(race.setup, race.game);
  world.PlaceHorsesAtStart();
  const int horse = world.FindHorseOfPlayer(race.player);
  world.SetOfflineMode(true);
  race.game.Joins().entries.player.Set(race.entry, 0);
  RaceHorse& runner = world.Horse(horse);
  RideTally tally;
  while (world.State() != RaceState::Finished && world.StateTimer() < kRaceTimeLimit) {
    world.Advance(kStep, 1);
    tally.Note(runner);
  }
  race.game.Joins().entries.player.Set(race.entry, race.player);
  return Finish(world, runner, tally, 1);
}

// Ridden: the host's world and the screen's, in the frames of the game's loop: the scripts, then the screen's world,
// then the host's steps for the time that the frame took, at the game's speed.
Outcome Ride(const Race& race, ScriptFixture& riders, Natives& natives, uint32_t seed, bool keys, FramePace pace) {
  SeedRandom(seed);
  race.game.Joins().entries.player.Set(race.entry, race.player);
  platform::ManualClock clock{1000};
  WorldServer world(race.setup, race.game);
  world.PlaceHorsesAtStart();
  ScreenWorld screen(race.setup, race.game);
  screen.PlaceHorsesAtStart();
  world.SetLocalClient(&screen);
  world.SetTimeScale(static_cast<float>(pace.speed));
  natives = {&world, &screen, 0};
  FrameTimer timer;
  const int horse =
      riders.Call("Bench_Begin", race.database, race.game.GetCurrentRaceId(), race.player, int{keys}).GetInt();
  if (horse < 0) throw std::runtime_error("the rider has no horse");
  RaceHorse& runner = world.Horse(horse);
  RideTally tally;
  int longestFrame = 0;
  while (world.State() != RaceState::Finished && world.StateTimer() < kRaceTimeLimit) {
    clock.Advance(pace.milliseconds);
    timer.Update();
    riders.Call("Bench_Frame", static_cast<float>(pace.milliseconds) * 0.001f);
    screen.Advance(timer.FrameTime(), timer.SubSteps());
    world.Advance(kStep, timer.Steps());
    const int steps = timer.Steps() * pace.speed;
    tally.Note(runner, steps);
    longestFrame = std::max(longestFrame, steps);
  }
  natives = {};
  return Finish(world, runner, tally, longestFrame);
}

struct Tally {
  double places = 0;
  double energies = 0;
  int breaks = 0;
  double railGaps = 0;
  int spentEarly = 0;
  int last = 0;
  int races = 0;

  void Add(const Outcome& outcome, int runners) {
    places += outcome.place;
    energies += outcome.energyLeft;
    breaks += outcome.brokeGait;
    railGaps += outcome.railGapOnBends;
    spentEarly += outcome.spentEarly;
    last += outcome.place == runners;
    ++races;
  }
  double Place() const { return races > 0 ? places / races : 0; }
  double Share(int count) const { return races > 0 ? static_cast<double>(count) / races : 0; }
};

// Finishing this many places or more behind the same horse watched.
constexpr int kFarBehind = 5;

struct Tallies {
  std::array<Tally, kWays> all{};
  std::array<std::array<Tally, kWays>, kKinds> byKind{};
  // Harness races in which the watched horse kept its gait, since its jockey breaks it in some.
  std::array<Tally, kWays> harnessKept{};
  std::array<int, kKinds> farBehind{};
  // Ridden at the game's own speed and at x8.
  std::array<std::array<Tally, kWays>, 2> bySpeed{};
  int longestFrame = 0;
  int runners = 0;
  int races = 0;
  int cupRaces = 0;

  // A race watched once and ridden both ways at every frame pace.
  void RunAll(const Race& race, RaceType type, uint32_t seed, int fieldSize) {
    ScriptFixture riders(kRiders);
    const VM_CStdNatives standard(riders.Parser());
    const DatabaseNatives databases(riders.Parser(), race.databases);
    Natives natives;
    BindScreenNatives(riders.Natives(), natives);
    const int kind = CodeOf(type) - 1;
    const auto add = [&](int way, const Outcome& outcome, const Outcome& watched) {
      all[way].Add(outcome, fieldSize);
      byKind[kind][way].Add(outcome, fieldSize);
      if (type == RaceType::HarnessTrot && !watched.brokeGait) harnessKept[way].Add(outcome, fieldSize);
      longestFrame = std::max(longestFrame, outcome.longestFrame);
    };
    const Outcome watched = Watch(race, seed);
    add(0, watched, watched);
    for (const FramePace pace : kFramePaces) {
      for (const Way way : {Way::Untouched, Way::WellRidden}) {
        const Outcome ridden = Ride(race, riders, natives, seed, way == Way::WellRidden, pace);
        add(static_cast<int>(way), ridden, watched);
        bySpeed[pace.speed > 1][static_cast<int>(way)].Add(ridden, fieldSize);
        if (way == Way::Untouched) farBehind[kind] += ridden.place - watched.place >= kFarBehind;
      }
    }
    runners += fieldSize;
    ++races;
  }

  void Count(benchmark::State& state) const;
};

struct Course {
  RaceType type;
  int track;
  int distance;
  auto operator<=>(const Course&) const = default;
};

// Every racecourse and distance that a career can race: its calendar as a new season makes it, in a country that holds
// every meeting of the quarter, for every breed and age group, with no winter break.
std::vector<Course> CareerCourses() {
  DatabaseManager databases;
  GameJoins joins{databases};
  const int handle = databases.CreateDatabase(kGameDatabaseName);
  if (databases.GetConcreteDatabase(handle)->Load(GamePath("Database/Career.zdb")) != FileStatus::Ok) {
    throw std::runtime_error("the game has not been built");
  }
  joins.BindGameDatabase(handle);
  for (const int country : joins.countries.All()) {
    joins.countries.gallopMeetings.Set(country, 100);
    joins.countries.trotMeetings.Set(country, 100);
    joins.countries.winterBreak.Set(country, false);
  }
  CreateSeasonCalendar(joins);
  std::set<Course> courses;
  for (const int race : joins.calendar.All()) {
    if (joins.calendar.type[race] == EventType::Race && joins.calendar.track[race] != 0) {
      courses.insert({joins.calendar.raceType[race], joins.calendar.track[race], joins.calendar.distance[race]});
    }
  }
  return {courses.begin(), courses.end()};
}

int EntryInSlot(const GameJoins& joins, int slot) {
  const int race = joins.meetingRaces.race[joins.info.meetingRace.Get()];
  for (const int entry : joins.entries.All()) {
    if (joins.entries.race[entry] == race && joins.entries.gridSlot[entry] == slot) return entry;
  }
  return 0;
}

// Three races on every racecourse and distance that a career's calendar holds, at all five levels of horse, on firm
// to heavy ground, with jockeys from green to seasoned.
void RunCareerCourses(Tallies& tallies, std::set<Course>& run, const std::vector<Course>& courses) {
  constexpr int kRacesPerCourse = 3;
  for (int course = 0; course < std::ssize(courses); ++course) {
    for (int round = 0; round < kRacesPerCourse; ++round) {
      const auto seed = static_cast<uint32_t>(course * 31 + round * 7 + 1);
      const int runners = 8 + static_cast<int>(seed % 9);
      TestRace race({.type = courses[course].type,
                     .runners = runners,
                     .distance = courses[course].distance,
                     .level = 1 + (course * kRacesPerCourse + round) % 5,
                     .seed = seed,
                     .track = courses[course].track});
      race.joins.calendar.heaviness.Set(race.GetCurrentRaceId(), static_cast<float>(seed * 37 % 101));
      const int horse = static_cast<int>(seed * 5 % static_cast<uint32_t>(runners));
      const int entry = EntryInSlot(race.joins, horse + 1);
      race.joins.jockeys.experience.Set(race.joins.entries.jockey[entry], static_cast<float>(seed * 53 % 100));
      // The career's own player, alone, as the host waits for every player in the game.
      const int player = race.joins.players.KeyAt(0);
      race.joins.entries.player.Set(entry, player);
      tallies.RunAll({race, race.setup, race.databases, race.databases.FindDatabase(kGameDatabaseName), entry, player},
                     courses[course].type, seed, runners);
      run.insert(courses[course]);
    }
  }
}

// The quick-race cups, as a new one is drawn with each horse that the player may choose, ridden by the first jockey
// free. Every race of a cup runs the field of its first, with a new draw for the start.
void RunCups(Tallies& tallies) {
  constexpr int kCups = 6;
  constexpr int kFirstJockey = 1;
  for (int cup = 1; cup <= kCups; ++cup) {
    std::vector<int> horses;
    {
      TestGame game("Database/Cup.zdb");
      const GameJoins& db = game.db;
      const int firstRace = Where(db.cupRaces.All(), db.cupRaces.cup, cup).front();
      const Breed breed = db.calendar.breed[db.cupRaces.race[firstRace]];
      horses = Where(db.horses.All(), db.horses.breed, breed);
    }
    for (const int horse : horses) {
      TestGame game("Database/Cup.zdb");
      GameJoins& db = game.db;
      const int player = db.players.Count() > 0 ? db.players.KeyAt(0) : db.players.Add();
      db.players.stable.Set(player, kPlayerStable);
      db.GameDatabase()->FindTable("CurrentRace_Inscriptions")->DeleteAllRows();
      const int entry = db.entries.Add();
      db.entries.player.Set(entry, player);
      db.entries.horse.Set(entry, horse);
      db.entries.jockey.Set(entry, kFirstJockey);
      game.Start(static_cast<uint32_t>(cup * 100 + horse), cup);
      // A game of races alone enters the player in every race, and each race then takes the first one's field.
      const std::vector<int> field = db.FilterEntriesByRace(db.meetingRaces.race[1]);
      for (const int other : db.entries.All()) {
        if (std::ranges::find(field, other) == field.end()) db.entries.Delete(other);
      }
      const int races = static_cast<int>(Where(db.cupRaces.All(), db.cupRaces.cup, cup).size());
      for (int number = 1; number <= races; ++number) {
        const int race = db.meetingRaces.race[number];
        const auto seed = static_cast<uint32_t>(cup * 1000 + horse * 10 + number);
        // The draw is the race's own, whatever the rides of the race before left the random numbers at.
        SeedRandom(seed * 2654435761u);
        std::vector<int> slots(field.size());
        std::iota(slots.begin(), slots.end(), 1);
        for (size_t i = slots.size(); i > 1; --i) std::swap(slots[i - 1], slots[RandBelow(static_cast<int>(i))]);
        for (size_t i = 0; i < field.size(); ++i) {
          db.entries.race.Set(field[i], race);
          db.entries.gridSlot.Set(field[i], slots[i]);
        }
        db.meetingRaces.fieldSize.Set(number, static_cast<int>(field.size()));
        db.info.meetingRace.Set(number);
        RaceSetup setup{.databases = &game.databases, .horseCount = static_cast<int>(field.size())};
        tallies.RunAll({game.server, setup, game.databases, game.handle, entry, player}, db.calendar.raceType[race],
                       seed, static_cast<int>(field.size()));
        ++tallies.cupRaces;
      }
    }
  }
}

void Tallies::Count(benchmark::State& state) const {
  const std::array<const char*, kWays> names = {"watched", "untouched", "well_ridden"};
  const std::array<const char*, kKinds> kinds = {"flat", "hedges", "mounted", "harness"};
  for (int way = 0; way < kWays; ++way) {
    const std::string name = names[way];
    const Tally& tally = all[way];
    state.counters[name + "_place"] = tally.Place();
    state.counters[name + "_energy"] = tally.energies / tally.races;
    state.counters[name + "_broke"] = tally.breaks;
    state.counters[name + "_last"] = tally.Share(tally.last);
    for (int kind = 0; kind < kKinds; ++kind) {
      state.counters[name + "_place_" + kinds[kind]] = byKind[kind][way].Place();
      state.counters[name + "_last_" + kinds[kind]] = byKind[kind][way].Share(byKind[kind][way].last);
    }
    state.counters[name + "_place_harness_kept_gait"] = harnessKept[way].Place();
    if (way == 0) continue;
    state.counters[name + "_place_x1"] = bySpeed[0][way].Place();
    state.counters[name + "_place_x8"] = bySpeed[1][way].Place();
  }
  int farBehindInAll = 0;
  for (int kind = 0; kind < kKinds; ++kind) {
    state.counters[std::string("untouched_far_behind_") + kinds[kind]] = byKind[kind][1].Share(farBehind[kind]);
    state.counters[std::string("races_") + kinds[kind]] = byKind[kind][0].races;
    farBehindInAll += farBehind[kind];
  }
  state.counters["untouched_far_behind"] = all[1].Share(farBehindInAll);
  state.counters["untouched_rail_gap_bends"] = all[1].railGaps / all[1].races;
  state.counters["watched_rail_gap_bends"] = all[0].railGaps / all[0].races;
  state.counters["untouched_spent_early"] = all[1].spentEarly;
  state.counters["harness_races"] = byKind[3][0].races;
  state.counters["harness_races_kept_gait"] = harnessKept[0].races;
  state.counters["races"] = races;
  state.counters["cup_races"] = cupRaces;
  state.counters["rides_each_way"] = all[1].races;
  state.counters["frame_paces"] = std::ssize(kFramePaces);
  state.counters["longest_frame_steps"] = longestFrame;
  state.counters["field"] = static_cast<double>(runners) / races;
}

// Each race watched while its jockey rides, and ridden by the race screen's own scripts, untouched and well, at x1 and
// x8 on fast and slow machines. The counters are the mean place of each way, in all and in each kind of race; how
// often it was last; how often the untouched horse finished far behind where its jockey puts it or ran out of energy
// early; the mean share of energy left at the post, trotters that broke their gait, and how far from the rail the
// horses ran on the bends.
void RideAgainstJockey(benchmark::State& state) {
  const LogCapture log;
  const std::vector<Course> courses = CareerCourses();
  Tallies tallies;
  std::set<Course> run;
  for (auto _ : state) {
    RunCareerCourses(tallies, run, courses);
    RunCups(tallies);
  }
  tallies.Count(state);
  state.counters["course_distances"] = static_cast<double>(run.size());
  state.counters["career_course_distances"] = static_cast<double>(courses.size());
}
BENCHMARK(RideAgainstJockey)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "actors/actor_world.h"
#include "game/season_calendar.h"
#include "race/replication/world_server.h"
#include "race/simulation/race_horse.h"
#include "race/simulation/race_ranking.h"
#include "race/simulation/race_track.h"
#include "script/native_binder.h"
#include "script/natives/standard_natives.h"
#include "tests/support/log_capture.h"
#include "tests/support/project_paths.h"
#include "tests/support/race_fixture.h"
#include "tests/support/script_fixture.h"

namespace {

// The game's own pace reckoning and orders, with what they read of the race on the screen, and two riders: one who
// never touches a key, and one who rides as the README says.
constexpr std::string_view kRiders = R"(
include "scripts/natives/standard.znd"
include "scripts/natives/network.znd"
include "scripts/natives/race.znd"
include "scripts/natives/stable.znd"
include "scripts/lib/math.znd"
include "scripts/game/codes.znd"
var i32x seatPlayer = 1;
var Net_Client seatHost;
func i32x Seat_IsHost() { return 1; }
var i32x kMaxRunners = 20;
include "scripts/race/orders.znd"

var f32x kStallsOpenAt = 10.0, kRollingStartSpeed = 9.0;
var i32x kNoHorse = -1;
var i32x fieldSize, fieldIsTrot;
var f32x fieldStartTime;
func f32x Field_Clock() { return GetRaceTime() - fieldStartTime; }
func f32x Field_ToGo(i32x horse) {
  return ClampFloat(GetRaceDistanceTotal() - GetRaceDistanceDone(horse), 0, GetRaceDistanceTotal());
}
include "scripts/race/pace.znd"
include "scripts/race/cues.znd"

// A hedge is jumped when it is this near, or would be passed before the rider acts again.
var f32x kHedgeSight = 3.0, kStepSeconds = 0.02;
var i32x benchHorse, benchStarted, benchJumped;
var f32x benchWhippedAt, benchLastHedge;
var HorseInfo benchInfo;

export func void Bench_Begin(i32x player, i32x horse, i32x raceType, i32x runners, i32x railIsLeft, f32x width) {
  if (benchInfo == 0) benchInfo = new HorseInfo;
  seatPlayer = player;
  benchHorse = horse;
  fieldSize = runners;
  fieldIsTrot = raceType >= kRaceMountedTrot;
  fieldStartTime = kStallsOpenAt;
  benchStarted = 0;
  benchJumped = 0;
  benchWhippedAt = -kStallsOpenAt;
  Orders_Forget();
  Pace_Begin(raceType, railIsLeft, width);
}

// The start and the hedges as the game takes them when no key is pressed, or at the best moment.
func void Bench_Cues(i32x well, i32x steps) {
  var f32x hedge;
  if (!benchStarted && (Field_Clock() >= 0 || (well && Field_Clock() >= -kCueIdeal))) {
    benchStarted = 1;
    if (well) Orders_Give(kOrderStart, 1, 0);
    Orders_Give(kOrderInfluence, 0.134, 1.5);
  }
  hedge = GetNextObstacleDistance(benchHorse);
  if (hedge > 0 && hedge < kHedgeSight + benchInfo.speed * steps * kStepSeconds && !benchJumped) {
    benchJumped = 1;
    if (well) Orders_Give(kOrderJump, kBestJump, 0);
    else Orders_Give(kOrderJump, kMissedJump, 0);
  }
  if (hedge != benchLastHedge) benchJumped = 0;
  benchLastHedge = hedge;
}

// The dashboard's rule for the whip, which the README tells a rider to follow; the steady pace's strokes count too.
func void Bench_Whip(f32x toGo, f32x fullWhip) {
  var i32x ready;
  var f32x whippedAt;
  whippedAt = ClampFloat(paceWhippedAt, benchWhippedAt, 1200);
  if (toGo < kRunIn) ready = Field_Clock() > whippedAt + kWhipEffect / 2;
  else ready = benchInfo.whipReserve / fullWhip > 0.5 && Field_Clock() > whippedAt + kWhipEffect;
  if (ready && benchInfo.gaitBreakGauge <= kGaitTooFrayedToWhip && benchInfo.energy > 0) {
    Orders_Give(kOrderWhip, 0, 0);
    benchWhippedAt = Field_Clock();
  }
}

// Every so many steps, as a frame of the game holds one step or several.
export func void Bench_Ride(i32x well, f32x fullWhip, i32x steps) {
  UpdateChevalInfo(benchHorse, benchInfo);
  if (fieldIsTrot && GetRaceDistanceDone(0) < 0) {
    fieldStartTime = GetRaceTime() - GetRaceDistanceDone(0) / kRollingStartSpeed;
  }
  Bench_Cues(well, steps);
  Pace_Update(benchInfo, Field_ToGo(benchHorse));
  if (well && Field_Clock() > 0) Bench_Whip(Field_ToGo(benchHorse), fullWhip);
  Orders_KeepSteering();
}

)";

enum class Way { Watched, Untouched, WellRidden };
constexpr int kWays = 3;
constexpr float kStep = 0.02f;
// The scripts' HorseInfo, member for member.
constexpr size_t kHorseInfoSize = 22;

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

// The natives that the riders call, on the host's horses: the client's would give the same, a moment later.
void BindRaceNatives(const NativeBinder& natives, TestRace& race) {
  const auto horse = [&race](int index) { return race.world ? race.world->FindHorse(index) : nullptr; };
  natives.Bind("GetRaceTime", [&race] { return race.world->RaceTime(); });
  natives.Bind("GetClientRaceSpeed", [] { return 1.0f; });
  natives.Bind("GetRaceDistanceTotal", [&race] { return race.world->Track().Length(); });
  natives.Bind("GetRaceDistanceDone", [horse](int index) { return horse(index) ? horse(index)->GetDistanceRun() : 0; });
  natives.Bind("GetNextObstacleDistance", [horse, &race](int index) {
    const RaceHorse* runner = horse(index);
    const RaceTrack& track = race.world->Track();
    if (!runner || runner->NextObstacle() >= track.GetObstacleCount()) return 0.0f;
    return track.GetObstacleDistance(runner->NextObstacle()) - runner->motion.distance;
  });
  natives.Bind("GetRaceCourseInfo", [horse](std::span<VM_CValue, 3> out) {
    if (const RaceHorse* runner = horse(out[0].GetInt())) {
      out[1].SetFloat(runner->motion.distance);
      out[2].SetFloat(runner->motion.lateral);
    }
  });
  // Where the horse is on the screen, and the wind's bearing there, are left out: no rider here reads them.
  natives.Bind("UpdateChevalInfo", [horse](int index, std::span<VM_CValue, kHorseInfoSize> out) {
    const RaceHorse* runner = horse(index);
    if (!runner) return;
    // The place is counted from 1, as on the screen; the host counts from 0.
    const std::array values = {VM_CValue(index),
                               VM_CValue(runner->entry.horse),
                               VM_CValue(runner->entry.jockey),
                               VM_CValue(runner->entry.player),
                               VM_CValue(runner->abilities.energy),
                               VM_CValue(runner->abilities.startingEnergy),
                               VM_CValue(runner->motion.effectiveSpeed),
                               VM_CValue(runner->orders.desiredSpeed),
                               VM_CValue(runner->orders.acceleration),
                               VM_CValue(0.0f),
                               VM_CValue(0.0f),
                               VM_CValue(runner->GetStaminaGauge()),
                               VM_CValue(runner->gait.breakGauge),
                               VM_CValue(int{runner->gait.broken}),
                               VM_CValue(runner->orders.influence.balance),
                               VM_CValue(runner->orders.influence.recovery),
                               VM_CValue(runner->orders.influence.shelter),
                               VM_CValue(runner->whip.regenerationRate),
                               VM_CValue(runner->whip.reserve),
                               VM_CValue(runner->standing.rank + 1),
                               VM_CValue(0.0f),
                               VM_CValue(0.0f)};
    static_assert(values.size() == kHorseInfoSize);
    std::copy(values.begin(), values.end(), out.begin());
  });
  natives.Bind("GetChevalIndexFromPlayer", [&race](int key) { return race.world->FindHorseOfPlayer(key); });
  natives.Bind("SetDesiredSpeed", [horse](int index, float speed) {
    if (RaceHorse* runner = horse(index)) runner->SetDesiredSpeed(speed);
  });
  natives.Bind("InputLateral", [horse](int index, int input) {
    if (RaceHorse* runner = horse(index)) runner->InputLateral(input);
  });
  natives.Bind("CravacheUnCoup", [horse](int index) {
    if (RaceHorse* runner = horse(index)) runner->Whip();
  });
  natives.Bind("GiveStartOrder", [horse](int index, float reaction) {
    if (RaceHorse* runner = horse(index)) runner->GiveStartOrder(reaction);
  });
  natives.Bind("GiveJumpOrder", [horse](int index, float quality) {
    if (RaceHorse* runner = horse(index)) runner->OrderJump(quality);
  });
  natives.Bind("SetInfluence", [horse](int index, float x, float y) {
    if (RaceHorse* runner = horse(index)) runner->SetInfluence(x, y);
    return 0;
  });
}

int EntryInSlot(const GameJoins& joins, int slot) {
  const int race = joins.meetingRaces.race[joins.info.meetingRace.Get()];
  for (const int entry : joins.entries.All()) {
    if (joins.entries.race[entry] == race && joins.entries.gridSlot[entry] == slot) return entry;
  }
  return 0;
}

struct Outcome {
  int place = 0;
  float energyLeft = 0;
  bool brokeGait = false;
  // Mean metres from the rail on the bends, from the start to the post.
  double railGapOnBends = 0;
  // Out of energy before the last 100 m.
  bool spentEarly = false;
};

// A bend is a stretch whose rail is a circle of less than this radius.
constexpr float kBendRadius = 500;
constexpr float kLastMetres = 100;

// One race, from the stalls to the last arrival, at the fixed step and without waiting for anyone. The horse is the
// player's as the race is built; one who watches then hands it to its jockey, as the race screen does. A rider acts
// once in so many steps, as the game's scripts do once a frame.
Outcome Run(TestRace& race, ScriptFixture& riders, uint32_t seed, int horse, int entry, int player, Way way,
            int stepsPerFrame) {
  SeedRandom(seed);
  race.joins.entries.player.Set(entry, player);
  WorldServer& world = race.Host();
  RaceHorse& runner = world.Horse(horse);
  const bool rides = way != Way::Watched;
  if (rides) {
    riders.Call("Bench_Begin", runner.entry.player, horse, static_cast<int>(CodeOf(world.Type())), world.HorseCount(),
                static_cast<int>(world.Track().Direction() < 0), world.Track().Width());
  } else {
    runner.SetController(0);
    race.joins.entries.player.Set(entry, 0);
  }
  const float fullWhip = runner.whip.reserve;
  const float length = world.Track().Length();
  double railGaps = 0;
  int bendSteps = 0;
  bool spentEarly = false;
  for (int step = 0; world.State() != RaceState::Finished && world.StateTimer() < kRaceTimeLimit; ++step) {
    if (rides && !runner.standing.finished && step % stepsPerFrame == 0)
      riders.Call("Bench_Ride", static_cast<int>(way == Way::WellRidden), fullWhip, stepsPerFrame);
    world.RaceWorld::Advance(kStep, 1);
    if (runner.HasStarted() && !runner.standing.finished && runner.GetDistanceRun() > 0) {
      const float curvature = world.Track().Spline().SampleCurvature(runner.motion.distance);
      if (curvature != 0 && std::abs(1 / curvature) < kBendRadius) {
        railGaps += runner.GetDistanceToRail();
        ++bendSteps;
      }
      spentEarly = spentEarly || (runner.abilities.energy <= 0 && runner.GetDistanceRun() < length - kLastMetres);
    }
  }
  const int place = runner.standing.finished ? runner.standing.finishPlace : world.HorseCount();
  return {place, runner.abilities.energy / runner.abilities.startingEnergy, runner.gait.broken,
          bendSteps > 0 ? railGaps / bendSteps : 0, spentEarly};
}

struct Tally {
  double places = 0;
  double energies = 0;
  int breaks = 0;
  double railGaps = 0;
  int spentEarly = 0;
  int races = 0;

  void Add(const Outcome& outcome) {
    places += outcome.place;
    energies += outcome.energyLeft;
    breaks += outcome.brokeGait;
    railGaps += outcome.railGapOnBends;
    spentEarly += outcome.spentEarly;
    ++races;
  }
  double Place() const { return races > 0 ? places / races : 0; }
};

// Races on every racecourse and distance that a career's calendar holds, each horse in them run three ways: watched,
// and ridden at each of several frame lengths, since the race then goes differently. The counters are the mean place
// of each way, how often it was last, the mean share of energy left at the post, how many horses broke their gait, how
// far from the rail they ran on the bends, and how often the untouched horse ran out of energy early or finished far
// behind where its jockey puts it.
void RideAgainstJockey(benchmark::State& state) {
  const LogCapture log;
  constexpr int kRacesPerCourse = 3;
  constexpr int kFarBehind = 5;
  // Steps of 20 ms in a frame: from a frame a step at the race's own speed to those of a slow machine or a hurried
  // race.
  constexpr std::array kStepsPerFrame = {1, 2, 3, 4};
  const std::vector<Course> courses = CareerCourses();
  std::array<Tally, kWays> all{};
  std::array<std::array<Tally, kWays>, 4> byKind{};
  // Harness races in which the watched horse kept its gait, since its jockey breaks it in some.
  std::array<Tally, kWays> harnessKept{};
  int farBehind = 0;
  int untouchedRides = 0;
  // Races in which the horse finished last, each way.
  std::array<int, kWays> last{};
  int runnersInAll = 0;
  std::set<Course> run;
  for (auto _ : state) {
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
        // From firm to heavy, as the weather leaves the ground.
        race.joins.calendar.heaviness.Set(race.GetCurrentRaceId(), static_cast<float>(seed * 37 % 101));
        const int horse = static_cast<int>(seed * 5 % static_cast<uint32_t>(runners));
        const int entry = EntryInSlot(race.joins, horse + 1);
        // A career's jockeys range from green to seasoned, and the jump a rider orders is only as good as the jockey.
        race.joins.jockeys.experience.Set(race.joins.entries.jockey[entry], static_cast<float>(seed * 53 % 100));
        const int player = race.AddPlayer("rider", entry);
        ScriptFixture riders(kRiders);
        const VM_CStdNatives standard(riders.Parser());
        BindRaceNatives(riders.Natives(), race);
        const Outcome watched = Run(race, riders, seed, horse, entry, player, Way::Watched, 1);
        const auto add = [&](int way, const Outcome& outcome) {
          all[way].Add(outcome);
          last[way] += outcome.place == runners;
          byKind[CodeOf(courses[course].type) - 1][way].Add(outcome);
          if (courses[course].type == RaceType::HarnessTrot && !watched.brokeGait) harnessKept[way].Add(outcome);
        };
        add(0, watched);
        for (const int steps : kStepsPerFrame) {
          for (int way = 1; way < kWays; ++way) {
            const Outcome ridden = Run(race, riders, seed, horse, entry, player, static_cast<Way>(way), steps);
            add(way, ridden);
            if (way == 1) {
              farBehind += ridden.place - watched.place >= kFarBehind;
              ++untouchedRides;
            }
          }
        }
        runnersInAll += runners;
        run.insert(courses[course]);
      }
    }
  }
  const std::array<const char*, kWays> names = {"watched", "untouched", "well_ridden"};
  const std::array<const char*, 4> kinds = {"flat", "hedges", "mounted", "harness"};
  const int races = all[0].races;
  for (int way = 0; way < kWays; ++way) {
    const std::string name = names[way];
    const int runs = all[way].races;
    state.counters[name + "_place"] = all[way].Place();
    state.counters[name + "_energy"] = all[way].energies / runs;
    state.counters[name + "_broke"] = all[way].breaks;
    state.counters[name + "_last"] = static_cast<double>(last[way]) / runs;
    for (int kind = 0; kind < std::ssize(kinds); ++kind) {
      state.counters[name + "_place_" + kinds[kind]] = byKind[kind][way].Place();
    }
    state.counters[name + "_place_harness_kept_gait"] = harnessKept[way].Place();
  }
  state.counters["untouched_rail_gap_bends"] = all[1].railGaps / all[1].races;
  state.counters["watched_rail_gap_bends"] = all[0].railGaps / races;
  state.counters["untouched_spent_early"] = all[1].spentEarly;
  state.counters["untouched_far_behind"] = static_cast<double>(farBehind) / untouchedRides;
  state.counters["harness_races"] = byKind[3][0].races;
  state.counters["harness_races_kept_gait"] = harnessKept[0].races;
  state.counters["course_distances"] = static_cast<double>(run.size());
  state.counters["career_course_distances"] = static_cast<double>(courses.size());
  state.counters["races"] = races;
  state.counters["rides_each_way"] = all[1].races;
  state.counters["field"] = static_cast<double>(runnersInAll) / races;
}
BENCHMARK(RideAgainstJockey)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

#include <gmock/gmock.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <thread>
#include <vector>

#include "core/bytes.h"
#include "core/log.h"
#include "platform/files.h"
#include "schema/game_codes.h"
#include "tests/play/harness/player.h"
#include "tests/support/project_paths.h"
#include "tools/courses/course.h"
#include "tools/courses/course_layout.h"

namespace {

using testing::AllOf;
using testing::ContainsRegex;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

constexpr float kSun = 0.1f;
constexpr float kRain = 0.9f;
// The shortest race that has a hedge, at 425 m.
constexpr int kDistance = 1000;

class Race : public testing::Test {
 protected:
  ~Race() override {
    EXPECT_THAT(player.Complaints(), IsEmpty());
    EXPECT_THAT(player.Output(), Not(ContainsRegex("cannot be opened|not found|[Mm]issing")));
  }

  // A track of 0 is the cup's own.
  void OpenCard(RaceType type, float weather = kSun, const std::string& script = "func void Staged_OnCard() {}",
                int track = 0, int distance = kDistance) {
    const Bytes staging = platform::ReadFile(SourcePath("tests/play/staged_race.znd")).value_or(Bytes());
    player.AddScript(std::string(AsText(staging)) + script,
                     FormatText("StageRace(%d, %d, %.1f, %d);", static_cast<int>(type), distance, weather, track));
    player.Begin();
    player.WaitForScreen("race card");
  }

  // The cup's race of that number as the cup draws it for the seed, with the player on that horse.
  void OpenCupRace(int cup, int number, int horse, int seed) {
    const Bytes staging = platform::ReadFile(SourcePath("tests/play/staged_race.znd")).value_or(Bytes());
    player.AddScript(std::string(AsText(staging)) + "func void Staged_OnCard() {}",
                     FormatText("StageCupRace(%d, %d, %d, %d);", cup, number, horse, seed));
    player.Begin();
    player.WaitForScreen("race card");
  }

  // What follows the note, as a whole number.
  int NotedNumber(const std::string& note) {
    WaitForNote(note);
    const std::string output = player.Output();
    return std::stoi(output.substr(output.find("staged: " + note) + note.size() + 8));
  }

  void Go(const std::string& how) {
    player.Click(how);
    player.WaitForScreen("race");
  }

  bool Noted(const std::string& note) const { return player.Output().find("staged: " + note) != std::string::npos; }

  void WaitForNote(const std::string& note) {
    player.WaitUntil(note, [&] { return Noted(note); });
  }

  // The place, and the number of runners.
  std::pair<int, int> Placed() {
    const std::string note = "staged: placed ";
    WaitForNote("placed ");
    int place = 0;
    int runners = 0;
    EXPECT_EQ(std::sscanf(player.Output().substr(player.Output().find(note) + note.size()).c_str(), "%d of %d", &place,
                          &runners),
              2);
    return {place, runners};
  }

  // In whole metres a second, away from the start and the finish.
  int SlowestSpeed() {
    const std::string note = "staged: slowest ";
    WaitForNote("slowest ");
    const std::string output = player.Output();
    return std::stoi(output.substr(output.find(note) + note.size()));
  }

  Player player{{640, 480}};
};

class EveryRace : public Race, public testing::WithParamInterface<std::tuple<RaceType, float>> {};

// Someone who touches nothing but the game's speed neither stops, nor runs out, nor breaks gait.
TEST_P(EveryRace, IsRiddenFromTheStartToTheResults) {
  const auto [type, weather] = GetParam();
  OpenCard(type, weather);
  EXPECT_THAT(player.Look().AllText(), HasSubstr(weather == kRain ? "Rain" : "Sunny"));
  Go(type == RaceType::HarnessTrot ? "Drive" : "Ride");
  player.PressKey("f f f");

  player.WaitForScreen("results");
  EXPECT_THAT(player.Output(), HasSubstr("Player 1 take control"));
  EXPECT_THAT(SlowestSpeed(), AllOf(testing::Ge(9), testing::Le(20)));
  EXPECT_FALSE(Noted("whip advised while held up"));
  // The jockey did not ride, so he has no story to tell.
  EXPECT_THAT(player.Look().AllText(), AllOf(HasSubstr("Per kilometre"),
                                             HasSubstr(type == RaceType::HarnessTrot ? "You drove this race yourself."
                                                                                     : "You rode this race yourself."),
                                             Not(HasSubstr("“")), Not(HasSubstr("Disqualified"))));
}

INSTANTIATE_TEST_SUITE_P(, EveryRace,
                         testing::Combine(testing::Values(RaceType::Flat, RaceType::Obstacles, RaceType::MountedTrot,
                                                          RaceType::HarnessTrot),
                                          testing::Values(kSun, kRain)));

// A newcomer's first ride: the gold button and then no key at all, at the game's own speed, until the result. A ride
// is not the same twice: most of these are won, but some end in the second half of the field.
TEST_F(Race, LeftToItsSteadyPaceTheHorseIsNotLast) {
  OpenCard(RaceType::Flat);
  Go("Ride");
  player.WaitForScreen("results", std::chrono::seconds(150));
  const auto [place, runners] = Placed();
  EXPECT_GE(place, 1);
  EXPECT_LT(place, runners);
}

// A start let pass, as a newcomer lets it, leaves the horse last a second later. Off the stalls the steady pace asks
// the horse for all it has until it is up to its lasting pace, and the whip, which costs no energy, is used whenever it
// has refilled: so 20 s in the horse runs with the field rather than alone at the back, and it has spent its energy by
// the post. Asked only for its lasting pace, and whipped only over the last three fifths, it was 14 to 18 m behind the
// leader here at 20 s, and last.
TEST_F(Race, LeftToItsSteadyPaceAfterAStartLetPassTheHorseRunsWithTheField) {
  constexpr int kCrownCup = 5;
  constexpr int kKessarine1200 = 2;
  constexpr int kSaffronSky = 15;
  constexpr int kWithTheField = 8;
  constexpr int kMostEnergyLeft = 8;
  OpenCupRace(kCrownCup, kKessarine1200, kSaffronSky, 1);
  Go("Ride");
  player.PressKey("f f f");
  EXPECT_LT(NotedNumber("at 20 s "), kWithTheField);
  player.WaitForScreen("results", std::chrono::seconds(150));
  EXPECT_LE(NotedNumber("energy at the post "), kMostEnergyLeft);
}

// Every bend is longer out wide, so the steady pace takes the horse in from its place in the stalls.
TEST_F(Race, LeftToItsSteadyPaceTheHorseMovesInToTheRail) {
  OpenCard(RaceType::Obstacles);
  Go("Ride");
  player.PressKey("f f f");
  WaitForNote("away");
  WaitForNote("on the rail");
  player.PressKey("Escape");
  player.Click("Skip to the result");
  player.WaitForScreen("results");
}

// A key let go on the way in to the rail leaves the line to the steady pace again, which takes the horse on in.
TEST_F(Race, AfterASteeringKeyIsLetGoTheSteadyPaceTakesTheLineOnAgain) {
  OpenCard(RaceType::Obstacles, kSun, "func void Staged_OnCard() { stagedTapsRail = 1; }");
  Go("Ride");
  WaitForNote("tapped");
  WaitForNote("watched after the tap");
  EXPECT_FALSE(Noted("steering misremembered"));
  WaitForNote("on the rail");
  player.PressKey("Escape");
  player.Click("Skip to the result");
  player.WaitForScreen("results");
}

// A career race on a course and over a distance that no cup runs, left to the steady pace from the stalls to the
// result: the horse goes round the bends on the rail or a line or two off it, still has energy in the last 100 m, and
// is not last. It is the strongest of the field, though its jockey finishes 9th on it.
TEST_F(Race, LeftToItsSteadyPaceOnACareerCourseTheHorseKeepsToTheRailOnTheBendsAndLasts) {
  constexpr int kKessarine = 16;
  constexpr int kCareerDistance = 1600;
  constexpr float kNearTheRail = 4.0f;
  constexpr int kLastMetres = 100;
  OpenCard(RaceType::Flat, kSun, "func void Staged_OnCard() { stagedLogsLanes = 1; }", kKessarine, kCareerDistance);
  Go("Ride");
  player.PressKey("f f f");
  player.WaitForScreen("results", std::chrono::seconds(150));
  const auto [place, runners] = Placed();
  EXPECT_GE(place, 1);
  EXPECT_LT(place, runners);

  const std::optional<std::vector<Course>> courses = ReadCourses(SourcePath("content/courses.txt"));
  ASSERT_TRUE(courses.has_value());
  // The racecourses are listed in the order of their keys.
  ASSERT_GE(std::ssize(*courses), kKessarine);
  const CourseLayout layout((*courses)[kKessarine - 1]);
  ASSERT_EQ((*courses)[kKessarine - 1].name, "kessarine");
  // Where the rail turns, a race's distance before the finish line.
  const auto onABend = [&](int toGo) {
    return layout.At(static_cast<float>(-toGo)).forward.Dot(layout.At(static_cast<float>(5 - toGo)).forward) < 0.9999f;
  };
  const std::string output = player.Output();
  float gaps = 0;
  int onBends = 0;
  int energyNearThePost = -1;
  for (size_t at = output.find("staged: lane "); at != std::string::npos; at = output.find("staged: lane ", at + 1)) {
    int toGo = 0;
    int centimetres = 0;
    int percentOfEnergy = 0;
    ASSERT_EQ(std::sscanf(output.c_str() + at, "staged: lane %d %d %d", &toGo, &centimetres, &percentOfEnergy), 3);
    if (onABend(toGo)) {
      gaps += static_cast<float>(centimetres) / 100;
      ++onBends;
    }
    if (toGo > kLastMetres) energyNearThePost = percentOfEnergy;
  }
  ASSERT_GT(onBends, 20);
  EXPECT_LT(gaps / static_cast<float>(onBends), kNearTheRail);
  EXPECT_GT(energyNearThePost, 0);
}

// Taking the pace in hand on the way in to the rail stops the horse short of it.
TEST_F(Race, APaceTakenInHandTakesTheLineWithIt) {
  OpenCard(RaceType::Obstacles);
  Go("Ride");
  WaitForNote("drawn in");
  player.PressKey("Up");
  WaitForNote("kept out");
  player.PressKey("Escape");
  player.Click("Skip to the result");
  player.WaitForScreen("results");
}

TEST_F(Race, TheKeysReachTheHorseAndTheJockeyJumpsAHedgeLetPass) {
  OpenCard(RaceType::Obstacles);
  Go("Ride");
  player.Send("keydown Left");
  WaitForNote("away");
  player.WaitUntil("a stroke of the whip", [&] {
    player.PressKey("space");
    return Noted("whipped");
  });
  player.PressKey("--repeat 8 Down");
  WaitForNote("eased");
  WaitForNote("far left");
  player.Send("keyup Left");
  // The jockey jumps a hedge whose cue is let pass as well as a good cue does, and the dashboard says so.
  WaitForNote("hedge behind");
  EXPECT_TRUE(Noted("hedge verdict Good: the jockey jumped"));
  EXPECT_FALSE(Noted("hedge verdict Missed it"));

  player.PressKey("Escape");
  player.Click("Skip to the result");
  player.WaitForScreen("results");
  EXPECT_GE(SlowestSpeed(), 9);
}

// The whip's key, held as the race hands over, repeats on the results; only a new press is taken for Continue.
TEST_F(Race, AWhipHeldAtTheLineLeavesTheResultsInSight) {
  OpenCard(RaceType::Flat);
  Go("Ride");
  player.PressKey("f f f");
  // Looking at the screen is a key of its own, which would stop the repeats.
  player.Send("keydown space");
  player.WaitForOutput("screen: results");
  std::this_thread::sleep_for(std::chrono::seconds(1));
  player.Send("keyup space");
  EXPECT_EQ(player.Look().screen, "results");
  EXPECT_FALSE(Noted("paced stroke on the rider's"));
  player.PressKey("space");
  player.WaitForScreen("title");
}

TEST_F(Race, AWatchedHorseIsTheJockeysToRideAndStillTheOwners) {
  OpenCard(RaceType::Flat);
  Go("Watch");
  EXPECT_FALSE(player.Look().Find("Energy"));
  player.Fumble(1, 25, {"Esc", "Skip to the result", "Continue", "Back"});
  if (player.Look().screen == "race") player.PressKey("Escape");
  if (player.Look().screen == "race pause") player.Click("Skip to the result");

  player.WaitForOutput("screen: results");
  EXPECT_THAT(player.Output(), AllOf(HasSubstr("Player 1 spectator"), HasSubstr("staged: own entry kept")));
  EXPECT_THAT(player.Look().AllText(), AllOf(HasSubstr("“"), Not(HasSubstr("You rode"))));
}

// A horse far ahead of the rest has nobody's slipstream, whatever its rider does to save its energy.
TEST_F(Race, TheDashboardShowsNoShelterClearInTheLead) {
  OpenCard(RaceType::Flat, kSun, R"(
    func void Staged_OnCard() {
      var i32x horse;
      horse = EntryInt("fkIDCheval", OwnEntry(GetCurrentRaceId()));
      SetDbFloat("Chevaux.PuissanceCarac", horse, 200);
      SetDbFloat("Chevaux.EnduranceActuelle", horse, 200);
      SetDbFloat("Chevaux.Endurance", horse, 200);
      SetDbFloat("Chevaux.Acceleration", horse, 200);
    }
  )");
  Go("Ride");
  player.PressKey("f f");
  WaitForNote("clear in the lead");
  EXPECT_FALSE(Noted("sheltered in the lead"));
  player.WaitForScreen("results");
  EXPECT_FALSE(Noted("sheltered in the lead"));
}

// Each type of bet is made on the first three horses, which are then made to finish in that order.
TEST_F(Race, EveryBetPaysWhatItsSlipPromisedAndBadOnesAreRefused) {
  OpenCard(RaceType::Flat, kSun, R"(
    func void Expect(i32x holds, szx what) { if (!holds) println("staged: wrong " + what); }

    func void TryBet(i32x type) {
      var i32x before, promised;
      Bets_Clear();
      before = Bets_Money(1);
      promised = Bets_BestReturn(type, kOddsBookmaker, Bets_Picks(type, 1, 2, 3)) * 100;
      Expect(Bets_Take(1, type, kOddsBookmaker, 100, 1, 2, 3) == 0 && Bets_Money(1) == before - 100, "stake");
      Reunions_CalculeGains();
      Expect(promised > 100 && abs(Bets_Money(1) - before + 100 - promised) <= 1, "return of " + itoa(type));
    }

    func void TryBadBets() {
      Bets_Clear();
      SetDbInt("Joueurs.Tresorerie", 1, 500);
      Bets_Take(1, kBetWin, kOddsTote, 501, 1, 0, 0);
      Bets_Take(1, kBetWin, kOddsTote, -100, 1, 0, 0);
      Bets_Take(1, kBetWin, kOddsTote, 100, 21, 0, 0);
      Bets_Take(1, kBetTrio, kOddsTote, 100, 1, 2, 1);
      Bets_Take(1, 9, kOddsTote, 100, 1, 2, 3);
      Bets_Take(1, kBetWin, 3, 100, 1, 0, 0);
      Bets_Take(7, kBetWin, kOddsTote, 100, 1, 0, 0);
      while (cardOddsTime > 0) Card_MoveOdds();
      Bets_Take(1, kBetWin, kOddsTote, 100, 1, 0, 0);
      Expect(Bets_Money(1) == 500 && DbRowCount("Paris") == 0, "refusal");
    }

    func void Staged_OnCard() {
      var i32x number = 1;
      while (number <= 3) {
        SetEntryInt("Classement", EntryOfNumber(number, GetCurrentRaceId()), number);
        number = number + 1;
      }
      number = kBetWin;
      while (number <= kBetTrioInOrder) {
        TryBet(number);
        number = number + 1;
      }
      TryBadBets();
      println("staged: bets tried");
    }
  )");
  WaitForNote("bets tried");
  EXPECT_THAT(player.Output(), Not(HasSubstr("staged: wrong")));
  EXPECT_TRUE(player.WaitFor("Place the bet").refused);
}

}  // namespace

// ride_in_game: plays cup races through the real race screen, each ridden untouched (Ride, then no key) and watched
// with the same field, at x1 and at x8, and sums up the places as the riding bench does. It takes a long time, so it
// is run by hand: docs/performance.md says how. Every race is written to races.txt as soon as it is over, and a run
// that is started again plays only the races that are not there yet.

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "bench/ride_in_game_figures.h"
#include "core/bytes.h"
#include "core/log.h"
#include "graphics/pictures/tga_writer.h"
#include "platform/files.h"
#include "tests/play/harness/player.h"
#include "tests/support/project_paths.h"

namespace {

namespace fs = std::filesystem;

constexpr char kNoDisplay[] = "Xvfb did not start";
constexpr int kDisplayRetries = 6;

struct Options {
  std::string game = GamePath("");
  // By default beside the benchmarks' results of the build whose game is played, where bench/run finds them.
  std::string out;
  std::vector<int> cups = {kCrownCup, kNationsCup};
  std::map<int, std::vector<int>> horses = {{kCrownCup, {1, 15, 4}}, {kNationsCup, {5, 21, 8}}};
  std::vector<int> speeds = {1, 8};
  // A watched race does not run the rider's scripts, so another pace can be tried on the rides alone, with the
  // watched races of an earlier run copied into races.txt.
  bool playsRides = true;
  bool playsWatched = true;
  int rides = 2;
  int parallel = 6;
  int firstDisplay = 50;
  platform::Size screen = {1024, 768};
  // Of the wait for the results at x1; at x8 it is an eighth of this and a minute and a half.
  int timeout = 420;
  bool summariseOnly = false;
  // A picture of the screen when the race is 20 s old, in pictures/.
  bool pictures = false;
};

std::vector<int> Numbers(const std::string& list) {
  std::vector<int> numbers;
  std::istringstream items(list);
  for (std::string item; std::getline(items, item, ',');) numbers.push_back(std::stoi(item));
  return numbers;
}

void Usage() {
  std::cerr << "ride_in_game [--game FOLDER] [--out FOLDER] [--cups 5,6] [--horses CUP:KEY,KEY,...] [--rides N]\n"
               "             [--speeds 1,8] [--ways untouched,watched] [--parallel N] [--display FIRST]\n"
               "             [--screen WxH] [--timeout S] [--pictures] [--summarise]\n";
}

Options Parse(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string option = argv[i];
    const auto value = [&]() -> std::string {
      if (i + 1 >= argc) throw std::runtime_error(option + " wants a value");
      return argv[++i];
    };
    if (option == "--game")
      options.game = value();
    else if (option == "--out")
      options.out = value();
    else if (option == "--cups")
      options.cups = Numbers(value());
    else if (option == "--horses") {
      const std::string given = value();
      options.horses[std::stoi(given)] = Numbers(given.substr(given.find(':') + 1));
    } else if (option == "--rides")
      options.rides = std::stoi(value());
    else if (option == "--speeds")
      options.speeds = Numbers(value());
    else if (option == "--ways") {
      const std::string ways = value();
      options.playsRides = ways.find("untouched") != std::string::npos;
      options.playsWatched = ways.find("watched") != std::string::npos;
    } else if (option == "--parallel")
      options.parallel = std::stoi(value());
    else if (option == "--display")
      options.firstDisplay = std::stoi(value());
    else if (option == "--screen") {
      const std::string given = value();
      options.screen = {std::stoi(given), std::stoi(given.substr(given.find('x') + 1))};
    } else if (option == "--timeout")
      options.timeout = std::stoi(value());
    else if (option == "--summarise")
      options.summariseOnly = true;
    else if (option == "--pictures")
      options.pictures = true;
    else {
      Usage();
      throw std::runtime_error("unknown option " + option);
    }
  }
  if (options.out.empty()) options.out = (fs::path(options.game) / "../bench/ride-in-game").lexically_normal();
  return options;
}

// Ridden and watched races of a pair come one after the other, and every cup, horse and race comes once before any
// is ridden again, so that a run cut short still has pairs of every kind.
std::vector<RideInGame> Plan(const Options& options) {
  std::vector<RideInGame> plan;
  for (int ride = 1; ride <= options.rides; ++ride) {
    for (int number = 1; number <= kCupRaces; ++number) {
      for (const int speed : options.speeds) {
        for (const int cup : options.cups) {
          for (const int horse : options.horses.at(cup)) {
            for (const bool ridden : {true, false}) {
              if (ridden ? !options.playsRides : !options.playsWatched) continue;
              plan.push_back(
                  {.cup = cup, .number = number, .horse = horse, .ride = ride, .speed = speed, .ridden = ridden});
            }
          }
        }
      }
    }
  }
  return plan;
}

std::string Clock() {
  const std::time_t now = std::time(nullptr);
  char text[16];
  std::strftime(text, sizeof text, "%H:%M:%S", std::localtime(&now));
  return text;
}

// The number after `before` on the game's last line that has it.
std::optional<std::string> After(const std::string& output, const std::string& before) {
  const size_t at = output.rfind(before);
  if (at == std::string::npos) return std::nullopt;
  const size_t from = at + before.size();
  return output.substr(from, output.find('\n', from) - from);
}

void ReadOutcome(const std::string& output, RideInGame& race) {
  if (const auto placed = After(output, "staged: placed "))
    std::sscanf(placed->c_str(), "%d of %d", &race.place, &race.runners);
  if (const auto type = After(output, " of type ")) race.type = std::stoi(*type);
  if (const auto gap = After(output, "staged: at 20 s ")) race.gapAt20s = std::stoi(*gap);
  if (const auto speed = After(output, "m behind, in place "))
    race.shownSpeed = std::stoi(After(*speed, "x").value_or("0"));
  if (const auto energy = After(output, "staged: energy at the post ")) race.energyLeft = std::stoi(*energy);
  if (const auto frames = After(output, "staged: frames ")) {
    std::sscanf(frames->c_str(), "%d, the longest %d ms of the race, over %d s", &race.frames, &race.longestFrameMs,
                &race.raceSeconds);
  }
}

// Plays one race on a game of its own, and gives it with its outcome, or with what went wrong.
RideInGame Play(const Options& options, RideInGame race, int display, std::ostream& log) {
  const auto started = std::chrono::steady_clock::now();
  try {
    Player player(options.screen, "English", display);
    const Bytes staging = platform::ReadFile(SourcePath("tests/play/staged_race.znd")).value_or(Bytes());
    player.AddScript(std::string(AsText(staging)) + "func void Staged_OnCard() {}",
                     FormatText("StageCupRace(%d, %d, %d, %d);", race.cup, race.number, race.horse, race.Seed()));
    player.Begin();
    player.WaitForScreen("race card");
    ReadOutcome(player.Output(), race);
    player.Click(!race.ridden ? "Watch" : race.type == kHarness ? "Drive" : "Ride");
    player.WaitForScreen("race");
    // From x1 the key goes to x2, x4 and x8.
    if (race.speed == 8) player.PressKey("f f f");
    const int patience = race.speed == 1 ? options.timeout : options.timeout / 8 + 90;
    if (options.pictures) {
      player.WaitForOutput("staged: at 20 s ", std::chrono::seconds(patience));
      fs::create_directories(options.out + "/pictures");
      std::string name = race.Key();
      std::ranges::replace(name, ' ', '_');
      if (!WriteTga(options.out + "/pictures/" + name + ".tga", player.Screen(), RowOrder::TopDown))
        log << "cannot write a picture of " << race.Key() << std::endl;
    }
    player.WaitForOutput("staged: placed ", std::chrono::seconds(patience));
    ReadOutcome(player.Output(), race);
    if (race.shownSpeed != race.speed) race.failure = FormatText("the race was shown at x%d", race.shownSpeed);
  } catch (const std::exception& fault) {
    race.failure = std::string(fault.what()).substr(0, std::string(fault.what()).find('\n'));
    log << Clock() << " failed " << race.Key() << ": " << fault.what() << std::endl;
  }
  race.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  return race;
}

void Work(const Options& options, const std::vector<RideInGame>& races, int worker) {
  std::ofstream log(options.out + "/worker-" + std::to_string(worker) + ".log", std::ios::app);
  for (const RideInGame& planned : races) {
    log << Clock() << " playing " << planned.Key() << std::endl;
    RideInGame played = Play(options, planned, options.firstDisplay + worker, log);
    // A display that another program holds, or one that is slow to go, may be free a little later.
    for (int retry = 0; retry < kDisplayRetries && played.failure.starts_with(kNoDisplay); ++retry) {
      std::this_thread::sleep_for(std::chrono::seconds(10));
      played = Play(options, planned, options.firstDisplay + worker, log);
    }
    // One write of one line, so that the workers' lines do not mix.
    std::ofstream(options.out + "/races.txt", std::ios::app) << played.Line() + "\n" << std::flush;
    log << Clock() << " " << played.Line() << std::endl;
  }
}

void PlayAll(const Options& options) {
  std::set<std::string> done;
  for (const RideInGame& race : ReadRaces(options.out + "/races.txt")) {
    if (race.failure.empty()) done.insert(race.Key());
  }
  std::vector<std::vector<RideInGame>> shares(options.parallel);
  int count = 0;
  for (const RideInGame& race : Plan(options)) {
    if (!done.contains(race.Key())) shares[count++ % options.parallel].push_back(race);
  }
  std::cerr << count << " races to play on " << options.parallel << " displays from :" << options.firstDisplay
            << "; see " << options.out << "/worker-*.log\n";
  std::vector<pid_t> workers;
  for (int worker = 0; worker < options.parallel; ++worker) {
    const pid_t id = fork();
    if (id == 0) {
      try {
        Work(options, shares[worker], worker);
      } catch (const std::exception& fault) {
        std::cerr << "worker " << worker << ": " << fault.what() << '\n';
        _exit(1);
      }
      _exit(0);
    }
    workers.push_back(id);
  }
  for (const pid_t id : workers) waitpid(id, nullptr, 0);
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const Options options = Parse(argc, argv);
    fs::create_directories(options.out);
    const auto started = std::chrono::steady_clock::now();
    if (!options.summariseOnly) {
      Game::InstallFrom(options.game);
      PlayAll(options);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const std::vector<RideInGame> races = ReadRaces(options.out + "/races.txt");
    const std::string json = BenchmarkJson(races, seconds);
    std::ofstream(options.out + "/ride_in_game.json") << json;
    std::cout << json;
    std::cerr << Summary(races);
    return 0;
  } catch (const std::exception& fault) {
    std::cerr << "ride_in_game: " << fault.what() << '\n';
    return 2;
  }
}

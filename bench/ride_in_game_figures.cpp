/*
 * Turns the records of single races into averaged figures, and stores each record as one line of
 * text that can be read back. RideInGame::Line writes the text and ReadRaces parses it, keeping
 * the last record for each Key. BenchmarkJson and Summary take their list as given and both reduce
 * it through Tallies, which matches a ridden race with its watched one by PairKey. Counters adds
 * frame and wall time to those tallies for the JSON, while Summary prints them as a table and
 * lists the failures.
 */
#include "bench/ride_in_game_figures.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

namespace {

// By race type, 1 to 4, as the riding bench names them.
constexpr std::array<const char*, 4> kKinds = {"flat", "hedges", "mounted", "harness"};
// Finishing this many places or more behind the watched horse is a thrown race.
constexpr int kFarBehind = 5;

// Types count from 1, so 4 reads kKinds[3]; the default type 0 gives "unknown".
std::string KindOf(int type) { return type >= 1 && type <= 4 ? kKinds[type - 1] : "unknown"; }

// A disqualified horse has no place, and counts as last.
int PlaceOf(const RideInGame& race) { return race.place > 0 ? race.place : race.runners; }

// Holds sums and counts, not means: AddTally and Summary divide them, by pairs or, for energy, by
// energies.
struct Tally {
  int pairs = 0;
  double untouchedPlaces = 0;
  double watchedPlaces = 0;
  int farBehind = 0;
  int untouchedLast = 0;
  int watchedLast = 0;
  double untouchedGaps = 0;
  double watchedGaps = 0;
  // Over the pairs whose energy at the post is known both ways.
  int energies = 0;
  double untouchedEnergy = 0;
  double watchedEnergy = 0;

  // The ridden race comes first; swapped arguments would turn the sign of the far-behind test.
  void Add(const RideInGame& untouched, const RideInGame& watched) {
    ++pairs;
    untouchedPlaces += PlaceOf(untouched);
    watchedPlaces += PlaceOf(watched);
    // Untouched 9th against watched 4th gives 5 and counts; 8th against 4th does not. Disqualified
    // among 12 runners against 6th gives 12 - 6 = 6 and counts.
    farBehind += PlaceOf(untouched) - PlaceOf(watched) >= kFarBehind;
    untouchedLast += PlaceOf(untouched) == untouched.runners;
    watchedLast += PlaceOf(watched) == watched.runners;
    untouchedGaps += untouched.gapAt20s;
    watchedGaps += watched.gapAt20s;
    // Both must be known, so that the two means cover the same races. 0 is a real reading, a spent
    // horse; only a negative value means unknown.
    if (untouched.energyLeft >= 0 && watched.energyLeft >= 0) {
      ++energies;
      untouchedEnergy += untouched.energyLeft / 100.0;
      watchedEnergy += watched.energyLeft / 100.0;
    }
  }
};

struct Counter {
  std::string name;
  double value;
};

void AddTally(std::vector<Counter>& counters, const std::string& suffix, const Tally& tally) {
  if (tally.pairs == 0) return;
  // A double, so that the integer counts divide into shares: 3 of 8 gives 0.375, not 0.
  const double pairs = tally.pairs;
  counters.push_back({"pairs" + suffix, pairs});
  counters.push_back({"untouched_place" + suffix, tally.untouchedPlaces / pairs});
  counters.push_back({"watched_place" + suffix, tally.watchedPlaces / pairs});
  counters.push_back({"untouched_far_behind" + suffix, tally.farBehind / pairs});
  counters.push_back({"untouched_last" + suffix, tally.untouchedLast / pairs});
  counters.push_back({"watched_last" + suffix, tally.watchedLast / pairs});
  counters.push_back({"untouched_gap_at_20s" + suffix, tally.untouchedGaps / pairs});
  counters.push_back({"watched_gap_at_20s" + suffix, tally.watchedGaps / pairs});
  // With no known energy the two counters are left out, which also avoids dividing by zero.
  if (tally.energies > 0) {
    counters.push_back({"untouched_energy" + suffix, tally.untouchedEnergy / tally.energies});
    counters.push_back({"watched_energy" + suffix, tally.watchedEnergy / tally.energies});
  }
}

// Over the pairs whose two races were both played to the result: by kind and speed, by kind, by speed, and in all.
std::map<std::string, Tally> Tallies(const std::vector<RideInGame>& races) {
  // Points into races, which must stay unchanged while this map is in use. If a key comes twice,
  // the later watched race replaces the earlier.
  std::map<std::string, const RideInGame*> watched;
  for (const RideInGame& race : races) {
    if (!race.ridden && race.failure.empty()) watched[race.PairKey()] = &race;
  }
  std::map<std::string, Tally> tallies;
  // A second pass, because a watched race may stand after its ridden one in the list.
  for (const RideInGame& race : races) {
    const auto pair = watched.find(race.PairKey());
    if (!race.ridden || !race.failure.empty() || pair == watched.end()) continue;
    const std::string kind = "_" + KindOf(race.type);
    const std::string speed = "_x" + std::to_string(race.speed);
    // One pair goes into four tallies, for example "_hedges_x8", "_hedges", "_x8" and "". The
    // empty suffix sorts first in the map, so the total leads the output.
    for (const std::string& suffix : {kind + speed, kind, speed, std::string()})
      tallies[suffix].Add(race, *pair->second);
  }
  return tallies;
}

std::vector<Counter> Counters(const std::vector<RideInGame>& races) {
  std::vector<Counter> counters;
  for (const auto& [suffix, tally] : Tallies(races)) AddTally(counters, suffix, tally);
  // By speed: the milliseconds of race time, then the frames that showed them. Ridden and watched
  // races both count here, paired or not.
  std::map<int, std::pair<double, double>> frames;
  std::map<int, int> longest;
  int failed = 0;
  for (const RideInGame& race : races) {
    failed += !race.failure.empty();
    // Skipping races without frames keeps the divisor below above zero.
    if (!race.failure.empty() || race.frames == 0) continue;
    frames[race.speed].first += race.raceSeconds * 1000.0;
    frames[race.speed].second += race.frames;
    longest[race.speed] = std::max(longest[race.speed], race.longestFrameMs);
  }
  for (const auto& [speed, sums] : frames) {
    // Sums are divided once, so longer races weigh more. 120 s in 750 frames is 160 ms a frame, or
    // 8 steps of 20 ms.
    counters.push_back({"frame_steps_x" + std::to_string(speed), sums.first / sums.second / kRaceStepMs});
    counters.push_back({"longest_frame_steps_x" + std::to_string(speed), longest[speed] / double{kRaceStepMs}});
  }
  // Failed races are included, since they took time too.
  double wall = 0;
  for (const RideInGame& race : races) wall += race.wallSeconds;
  counters.push_back({"wall_seconds_of_races", wall});
  counters.push_back({"races", static_cast<double>(races.size())});
  counters.push_back({"failed", static_cast<double>(failed)});
  return counters;
}

// Four significant digits: 0.123456 becomes 0.1235, and 12346 becomes 1.235e+04, so large counts
// are rounded as well.
std::string Figure(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4g", value);
  return text;
}

// A race played again, after it failed or in a run started anew, counts once: as it was played last.
std::vector<RideInGame> Latest(const std::vector<RideInGame>& races) {
  // The index of each key's last record; keeping only those indices preserves list order, so A, B,
  // A becomes B, A. Key includes the way, so a watched race never displaces its ridden pair.
  std::map<std::string, size_t> last;
  for (size_t i = 0; i < races.size(); ++i) last[races[i].Key()] = i;
  std::vector<RideInGame> latest;
  for (size_t i = 0; i < races.size(); ++i) {
    if (last[races[i].Key()] == i) latest.push_back(races[i]);
  }
  return latest;
}

}  // namespace

// Also the start of each stored line, so its format must stay in step with the sscanf in
// ReadRaces.
std::string RideInGame::PairKey() const {
  char key[96];
  std::snprintf(key, sizeof key, "cup=%d race=%d horse=%d ride=%d speed=%d", cup, number, horse, ride, speed);
  return key;
}

std::string RideInGame::Line() const {
  char line[256];
  std::snprintf(line, sizeof line,
                "%s way=%s type=%d place=%d runners=%d gap20=%d shown=x%d frames=%d longest_ms=%d race_s=%d "
                "wall_s=%.0f energy=%d",
                PairKey().c_str(), ridden ? "untouched" : "watched", type, place, runners, gapAt20s, shownSpeed, frames,
                longestFrameMs, raceSeconds, wallSeconds, energyLeft);
  // Appended outside the fixed buffer, so a long message is not cut. It must stay last, because
  // ReadRaces takes the rest of the line as the message.
  return line + (failure.empty() ? "" : " failure=" + failure);
}

// A file that cannot be opened gives an empty list.
std::vector<RideInGame> ReadRaces(const std::string& file) {
  std::vector<RideInGame> races;
  std::ifstream lines(file);
  for (std::string line; std::getline(lines, line);) {
    RideInGame race;
    char way[16] = "";
    // Of the 16 fields, the first 15 are required. A line without energy is kept with energyLeft
    // at -1, and one that breaks off earlier is skipped. %15s leaves room in way for the
    // terminator.
    if (std::sscanf(line.c_str(),
                    "cup=%d race=%d horse=%d ride=%d speed=%d way=%15s type=%d place=%d runners=%d gap20=%d shown=x%d "
                    "frames=%d longest_ms=%d race_s=%d wall_s=%lf energy=%d",
                    &race.cup, &race.number, &race.horse, &race.ride, &race.speed, way, &race.type, &race.place,
                    &race.runners, &race.gapAt20s, &race.shownSpeed, &race.frames, &race.longestFrameMs,
                    &race.raceSeconds, &race.wallSeconds, &race.energyLeft) < 15) {
      continue;
    }
    race.ridden = std::string(way) == "untouched";
    // 9 is the length of " failure=".
    if (const size_t at = line.find(" failure="); at != std::string::npos) race.failure = line.substr(at + 9);
    races.push_back(race);
  }
  return Latest(races);
}

std::string BenchmarkJson(const std::vector<RideInGame>& races, double seconds) {
  std::ostringstream json;
  json << "{\n  \"context\": {\n    \"executable\": \"ride_in_game\"\n  },\n  \"benchmarks\": [\n    {\n"
       << "      \"name\": \"RideInGame\",\n      \"run_name\": \"RideInGame\",\n      \"run_type\": \"iteration\",\n"
       << "      \"iterations\": 1,\n      \"real_time\": " << Figure(seconds)
       << ",\n      \"cpu_time\": " << Figure(seconds) << ",\n      \"time_unit\": \"s\"";
  // Each counter brings its own leading comma, so none trails after the last.
  for (const Counter& counter : Counters(races))
    json << ",\n      \"" << counter.name << "\": " << Figure(counter.value);
  json << "\n    }\n  ]\n}\n";
  return json.str();
}

std::string Summary(const std::vector<RideInGame>& races) {
  std::ostringstream table;
  table << "| kind, speed | pairs | untouched place | watched place | untouched less watched | far behind | last "
           "untouched | last watched | m behind at 20 s, untouched / watched | energy at the post, untouched / watched "
           "|\n"
           "|---|---|---|---|---|---|---|---|---|---|\n";
  for (const auto& [suffix, tally] : Tallies(races)) {
    // At least 1, since Tallies creates an entry only when it adds a pair to it.
    const double pairs = tally.pairs;
    // substr drops the leading underscore, so "_flat_x8" shows as "flat_x8". A positive difference
    // means the untouched horse finished further back. Where no energy is known, the max makes the
    // column read 0 / 0.
    table << "| " << (suffix.empty() ? "all" : suffix.substr(1)) << " | " << tally.pairs << " | "
          << Figure(tally.untouchedPlaces / pairs) << " | " << Figure(tally.watchedPlaces / pairs) << " | "
          << Figure((tally.untouchedPlaces - tally.watchedPlaces) / pairs) << " | " << Figure(tally.farBehind / pairs)
          << " | " << Figure(tally.untouchedLast / pairs) << " | " << Figure(tally.watchedLast / pairs) << " | "
          << Figure(tally.untouchedGaps / pairs) << " / " << Figure(tally.watchedGaps / pairs) << " | "
          << Figure(tally.untouchedEnergy / std::max(1, tally.energies)) << " / "
          << Figure(tally.watchedEnergy / std::max(1, tally.energies)) << " |\n";
  }
  for (const RideInGame& race : races) {
    if (!race.failure.empty()) table << "failed: " << race.Line() << '\n';
  }
  return table.str();
}

/*
 * Decides a race by chance instead of running it. For each horse the difference between its class
 * and that of the race gives a chance of a place, suitability shifts that chance towards the front
 * or the back, and a draw picks a place that is still free. Kilometre times are estimated
 * afterwards and can set records for horses and for the track.
 */
#include <array>

#include "game/chance.h"
#include "game/common_rules.h"
#include "game/game_server.h"

namespace {

// The model tells apart one place more than is paid.
constexpr int kModelPlaces = 7;
using CumulativeChances = std::array<double, kModelPlaces>;

// On the scale of a horse's class: from 0, a poor race of the first group, to 5.
double RaceClass(const GameJoins& db, int race) {
  const int group = db.calendar.group[race];
  const double lowest = db.purses.lowest[group];
  // In group 2, with purses from 1000 to 5000, a purse of 2000 gives 1 + sqrt(0.25) = 1.5. The
  // maximum keeps a purse below the lowest from giving the root of a negative number.
  return group - 1 +
         std::sqrt(std::max(0.0, Ratio(db.calendar.purse[race] - lowest, db.purses.highest[group] - lowest)));
}

double HorseClass(double meanAbility) {
  const int level = AbilityLevel(meanAbility);
  // Uses the scale of RaceClass, so that the two can be subtracted: halfway through level 3 is
  // 2.5.
  return level - 1 + FractionOfBand(meanAbility, level);
}

// The last row also stands for every greater difference.
double ChanceOfAPlace(const PlaceChanceTable& chances, double classDifference) {
  // Rows must ascend by class difference. With rows at -1, 0 and 1, a difference of 0.4 takes the
  // row of 1.
  int row = 0;
  while (row + 1 < chances.Count() && chances.classDifference.AtIndex(row) < classDifference) ++row;
  return chances.chance.AtIndex(row);
}

// How well the race and the jockey suit the horse.
double Suitability(const GameJoins& db, int race, int horse, int jockey) {
  const HorseTable& horses = db.horses;
  const int preferences = (horses.preferredDistance[horse] == db.calendar.distanceClass[race]) +
                          (horses.preferredSurface[horse] == db.tracks.surface[db.calendar.track[race]]) +
                          (horses.preferredRail[horse] == db.racecourses.rail[RacecourseOf(db, race)]);
  const double ground = 1 - std::abs(horses.groundSensitivity[horse] - std::trunc(db.calendar.heaviness[race])) * 0.01;
  const double harmony = (100 - std::abs(horses.temperament[horse] - db.jockeys.temperament[jockey])) * 0.03;
  // Harmony gives at most 3 points, preferences 3, ground 1 and an experience of 100 another 2, so
  // the result stays around 0.09 at best.
  return (harmony + preferences + ground + db.jockeys.experience[jockey] * 0.02) * 0.01;
}

// Suitability moves chance from the last places to the first.
CumulativeChances PlaceChances(double chanceOfAPlace, double suitability) {
  CumulativeChances chances{};
  double total = 0;
  for (int place = 0; place < kModelPlaces; ++place) {
    // The shifts cancel out over the seven places. A chance of 0.7 with suitability 0.06 gives
    // 0.16 for first, 0.1 for fourth and 0.04 for last. The floor keeps each place possible and
    // the sums rising, as the binary search needs.
    total += std::max(0.01, chanceOfAPlace / kModelPlaces + (3 - place) / 3.0 * suitability);
    chances[place] = total;
  }
  return chances;
}

std::optional<int> DrawFreePlace(const CumulativeChances& chances, const std::array<bool, kModelPlaces>& taken) {
  // Enough for the least likely place to come up, while no chances that a file can hold make the draws endless.
  constexpr int kMostDraws = 100000;
  double draw = RandUnit();
  // The first draw covers the whole unit: with a total of 0.7, three horses in ten go without a
  // place. Once the places are gone there is nothing left to look for.
  if (draw >= chances.back() || std::find(taken.begin(), taken.end(), false) == taken.end()) return std::nullopt;
  for (int i = 0; i < kMostDraws; ++i) {
    // Leaving the last element out of the search makes it the fallback, so the index stays within
    // the array.
    const int place = std::lower_bound(chances.begin(), chances.end() - 1, draw) - chances.begin();
    if (!taken[place]) return place;
    // Scaled to the total, because the horse has already earned a place and now only needs a free
    // one.
    draw = RandUnit() * chances.back();
  }
  return std::nullopt;
}

struct SecondsPerKm {
  double best;
  double worst;
};

SecondsPerKm UsualTimes(RaceType type) {
  switch (type) {
    case RaceType::Flat: return {55, 77};
    case RaceType::Obstacles: return {65, 87};
    case RaceType::MountedTrot: return {74, 96};
    case RaceType::HarnessTrot: return {69, 91};
  }
  return {80, 120};
}

}  // namespace

void GameServer::SimulateRaceByStatistics() {
  const int race = GetCurrentRaceId();
  const double raceClass = RaceClass(db_, race);
  const Keys field = CurrentEntries();
  std::array<bool, kModelPlaces> taken{};
  // Horses earlier in the field choose first. One that draws nothing keeps its place field as it
  // was, and places can stay open.
  for (const int entry : FirstOf(field, db_.meetingRaces.fieldSize[GetCurrentRaceIndex()])) {
    const int horse = db_.entries.horse[entry];
    const double chance = ChanceOfAPlace(db_.placeChances, HorseClass(MeanAbility(db_.horses, horse)) - raceClass);
    const CumulativeChances chances = PlaceChances(chance, Suitability(db_, race, horse, db_.entries.jockey[entry]));
    if (const std::optional<int> place = DrawFreePlace(chances, taken)) {
      taken[*place] = true;
      db_.entries.place.Set(entry, *place + 1);
    }
  }
  // The times are drawn once every place is settled.
  for (const int entry : field) {
    // The estimate also updates the horse's own record. It does not depend on the place drawn.
    UpdateTrackRecord(RacecourseOf(db_, race), EstimateKmTime(db_.entries.horse[entry], db_.calendar.raceType[race]));
  }
}

float GameServer::EstimateKmTime(int horse, RaceType type) {
  const HorseTable& horses = db_.horses;
  const SecondsPerKm usual = UsualTimes(type);
  // The weights add up to 6, hence the division below. A flat racer with 50 in all four has half
  // the range to go: 55 + 0.5 * 22 = 66 seconds, before chance and knowledge are added.
  const double strength = 2.0 * (horses.power[horse] + horses.acceleration[horse]) + horses.technique[horse] +
                          horses.currentEndurance[horse];
  const double seconds = RandUnit() - 0.5 + horses.knowledge[horse] / 9.0 - 0.5 + usual.best +
                         (1 - strength / 6 * 0.01) * (usual.worst - usual.best);
  // Records are kept in milliseconds.
  const float time = 1000 * seconds;

  const Field<float>& record = horses.KmRecordFor(type);
  // Here 0 means that there is no record yet.
  if (record[horse] == 0 || record[horse] > time) record.Set(horse, time);
  return time;
}

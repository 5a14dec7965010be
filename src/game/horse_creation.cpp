/*
 * Makes up complete horses of a given age, breed and level, and keeps their names, known
 * preferences and levels. CreateHorse adds a row and fills it in steps that share a NewHorse,
 * whose talents drawn at the start later shape resistance and the racing record. The order
 * matters: gains come before the level and the past results, sex before the name, and the last
 * race is corrected once the record exists. UpdateHorseLevel also serves horses already in the
 * game, through the weekly round.
 */
#include <array>
#include <numeric>

#include "game/chance.h"
#include "game/common_rules.h"
#include "game/game_server.h"
#include "schema/level_class.h"

namespace {

// A horse being made up, and the draws that later steps go back to.
struct NewHorse {
  int key;
  int age;
  Breed breed;
  // Counted from 1; level - 1 is the number of whole bands below the horse's own.
  int level;
  // Where power, endurance and acceleration stand within the level's band, from 0 to 1.
  std::array<double, 3> talents{};

  // Negative for a horse below racing age, which the draws for gains and the last race test for.
  int YearsOfRacing() const { return age - RacingAge(breed); }
  double Quality() const { return (talents[0] + talents[1] + talents[2]) / 3; }
};

void DrawAbilities(const HorseTable& horses, NewHorse& horse) {
  const double discipline = RandScaled(0.00271615, 10);
  horses.discipline.Set(horse.key, discipline);

  // What the horse is taken to have gained since birth. At age 3 with a discipline of 50 it is 3 *
  // (1/4 + 0.5) = 2.25, and the initial abilities lie that much below the current ones.
  const double growth = horse.age * (Ratio(1, horse.age + 1) + 0.01 * discipline);
  const std::array current = {&horses.power, &horses.endurance, &horses.acceleration};
  const std::array initial = {&horses.initialPower, &horses.initialEndurance, &horses.initialAcceleration};
  double initialSum = 0;
  for (size_t i = 0; i < horse.talents.size(); ++i) {
    horse.talents[i] = RandUnit();
    // A talent of 0.5 at level 2 puts the ability 1.5 band widths above the start of the lowest
    // band.
    const double ability = (horse.talents[i] + horse.level - 1) * kBandWidth + kLowestBandStart;
    current[i]->Set(horse.key, ability);
    initial[i]->Set(horse.key, ability - growth);
    initialSum += ability - growth;
  }
  horses.currentEndurance.Set(horse.key, horses.endurance[horse.key]);
  horses.scratchScore.Set(horse.key, initialSum / 3);
}

void DrawIdentity(const HorseTable& horses, const NewHorse& horse) {
  horses.sex.Set(horse.key, RandFromTo(Sex::Male, Sex::Female));
  const int weeks = RandBelow(kWeeksPerYear);
  horses.age.Set(horse.key, horse.age);
  horses.weeksSinceBirthday.Set(horse.key, weeks);
  // Must agree with the two fields above: age 3 and 10 weeks gives 3 * kWeeksPerYear + 10.
  horses.ageInWeeks.Set(horse.key, weeks + kWeeksPerYear * horse.age);
  horses.breed.Set(horse.key, horse.breed);

  // Coats come in four families of four; no trotter has the first of a family.
  const int family = RandBelow(4);
  // Family 2 covers coats 9 to 12, of which a trotter can have 10 to 12.
  horses.coat.Set(horse.key, 4 * family + RandFromTo(horse.breed == Breed::Trot ? 2 : 1, 4));
}

double DrawGains(const GameJoins& db, const NewHorse& horse, bool newcomer) {
  const int years = horse.YearsOfRacing();
  const double lowest = db.levelCeilings.maxGains[horse.level - 1];
  const double highest = db.levelCeilings.maxGains[horse.level];
  // A newcomer just at racing age has won nothing, while another horse of that age draws gains
  // between the ceilings of the level below and its own.
  const double gains = years - newcomer < 0 ? 0 : RandUnit() * (highest - lowest) + lowest;
  // With one year of racing, gains of 1000 and a draw of 0.5, the season's share is 500. It cannot
  // pass three quarters of the total.
  const double seasonGains = years > 0 ? (RandUnit() + 0.5) * gains / (years + 1) : gains;
  db.horses.gains.Set(horse.key, ToInt(gains));
  db.horses.seasonGains.Set(horse.key, ToInt(seasonGains));
  return gains;
}

void DrawTraits(const HorseTable& horses, const NewHorse& horse) {
  const int key = horse.key;
  horses.mass.Set(key, RandScaled(0.00122074, 580));
  horses.groundSensitivity.Set(key, RandTrait());
  const double resistance = RandScaled(0.00183111, 30);
  horses.initialResistance.Set(key, resistance);
  // Age and power both wear on resistance: at age 4 the age part alone takes off 6.
  horses.resistance.Set(key, resistance - (1.5 * horse.age + 0.3 * kBandWidth * horse.talents[0]));
  horses.strain.Set(key, RandScaled(0.000305185));
  horses.technique.Set(key, horse.age * RandScaled(0.000305185));
  horses.progression.Set(key, RandTrait());
  horses.transmission.Set(key, RandScaled(0.00122074, 30));
  horses.temperament.Set(key, RandTrait());
  horses.adaptability.Set(key, horse.age * RandScaled(0.000274667));

  const int seasons = horse.YearsOfRacing() + 1;
  // Three seasons give 3 to 9 and eleven give 11 to 13, so knowledge is never below the number of
  // seasons.
  horses.knowledge.Set(key, seasons <= 0 ? 0 : seasons + RandBelow(std::abs(9 - seasons) + 1));
}

void DrawPreferences(const HorseTable& horses, const NewHorse& horse) {
  const int key = horse.key;
  horses.feedAdvice.Set(key, FeedAdvice::NotAskedYet);
  horses.preferredPlace.Set(key, RandBelow(4));
  horses.preferredRail.Set(key, RandUnit() < 0.2 ? 1 : 2);
  // Trotters get 2 or 3, other breeds 1 or 2.
  horses.preferredSurface.Set(key, RandBelow(2) + (horse.breed == Breed::Trot ? 2 : 1));
  horses.preferredDistance.Set(key, RandFromTo(1, 5));
  horses.preferredEarplugs.Set(key, RandBelow(2));
  horses.preferredBlinkers.Set(key, RandBelow(2));
  horses.preferredCompanion.Set(key, RandBelow(2));
}

void DrawLastRace(const HorseTable& horses, const NewHorse& horse) {
  constexpr int kWeeksAgo = 4;
  constexpr int kSmallestField = 10;
  const int place = horse.YearsOfRacing() < 0 ? 0 : RandFromTo(1, kMaxRunners);
  horses.weeksSinceRace.Set(horse.key, kWeeksAgo);
  horses.lastPlace.Set(horse.key, place);
  // The field is never smaller than the place the horse finished in.
  horses.lastFieldSize.Set(horse.key, std::max(kSmallestField, RandFromTo(place, kMaxRunners)));
}

// The best place that the draw allows and whose prize is not more than is left to account for.
std::optional<int> DrawPastPlace(double quality, double purse, double gainsLeft) {
  // A single draw is held against thresholds that rise from place to place, so the first match is
  // the best. For a quality of 0.5 the win needs a draw of at most 0.35. The last threshold is 1
  // for any horse, so nothing is returned only when even the last paid prize is more than is left.
  constexpr double kBestHorse[kPaidPlaces] = {0.4, 0.65, 0.8, 0.85, 0.99, 1};
  constexpr double kWorstHorse[kPaidPlaces] = {0.3, 0.5, 0.65, 0.8, 0.99, 1};
  const double draw = RandUnit();
  for (int place = 0; place < kPaidPlaces; ++place) {
    const double threshold = quality * kBestHorse[place] + (1 - quality) * kWorstHorse[place];
    if (GameServer::GetPurseShare(place) * purse <= gainsLeft && threshold >= draw) return place;
  }
  return std::nullopt;
}

// Makes up a record that accounts for half of the horse's gains.
void DrawPastResults(const GameJoins& db, const NewHorse& horse, double gains) {
  const int years = horse.YearsOfRacing();
  // Older horses are taken to have run for less: after two years the purse is halved.
  const double purse = Ratio(db.purses.highest[horse.level], 1 + years * 0.5);
  int results = 0;
  for (double left = gains / 2; left > 0 && purse > 0; ++results) {
    const std::optional<int> place = DrawPastPlace(horse.Quality(), purse, left);
    // Not even one prize fits the gains, so the horse gets no paid place at all.
    if (!place && results == 0) break;
    db.horses.placeCounts[place.value_or(kPaidPlaces - 1)].Add(horse.key, 1);
    // When no place fits after earlier results, the rest is written off as one last paid place,
    // which ends the loop.
    left -= place ? GameServer::GetPurseShare(*place) * purse : left;
  }
  if (years < 0) return db.horses.racesRun.Set(horse.key, results);

  const double forItsAge = years * RandScaled(0.000152593);
  const double forItsWeakness = (1 - horse.Quality()) * RandScaled(0.000152593);
  // Two races are counted per paid place: 3 results with 4.2 for age and 1.1 for weakness make 5 +
  // 6 = 11.
  db.horses.racesRun.Set(horse.key, ToInt(forItsAge + forItsWeakness) + 2 * results);
}

// The last race is drawn before the record is made up, and is brought into line with it: a horse that never ran has
// no last race, and one never placed somewhere was not placed there in its last race either, but further back.
void MatchLastRaceToRecord(const HorseTable& horses, int horse) {
  if (horses.racesRun[horse] == 0) return horses.lastPlace.Set(horse, 0);
  // A second place without any second in the record becomes third if there is a third, and so on.
  // The search ends at kPaidPlaces + 1, which the record does not count.
  int place = horses.lastPlace[horse];
  while (place >= 1 && place <= kPaidPlaces && horses.placeCounts[place - 1][horse] == 0) ++place;
  horses.lastPlace.Set(horse, place);
}

void DrawPreferredRations(const HorseTable& horses, int horse) {
  constexpr int kMostAttempts = 100;
  std::array<int, kFeedCount> rations{};
  // Totals outside 8 to 24 are drawn again. After a hundred attempts the last draw is kept
  // whatever its total, so the loop cannot run forever.
  for (int attempt = 0; attempt < kMostAttempts; ++attempt) {
    for (int& ration : rations) ration = RandBelow(5);
    const int total = std::accumulate(rations.begin(), rations.end(), 0);
    if (total >= 8 && total <= 24) break;
  }
  for (int feed = 0; feed < kFeedCount; ++feed) horses.preferredRations[feed].Set(horse, rations[feed]);
  // A new horse starts with no ration known; the vet's advice in horse_care.cpp fills them in one
  // by one.
  horses.knownRations.Reset(horse, kFeedCount);
}

bool TakeReadyMadeName(GameJoins& db, const NewHorse& horse) {
  // Sex is read from the table, so DrawIdentity has to run first. The first match is taken and
  // marked as used.
  const Keys names = db.FilterHorseNames(horse.age, horse.breed, db.horses.sex[horse.key]);
  if (names.empty()) return false;
  db.horseNames.used.Set(names.front(), true);
  db.horses.name.Set(horse.key, db.horseNames.name[names.front()]);
  return true;
}

// Names lean toward the player's language.
double ChanceOfSecondNameLanguage(std::optional<int> languageKey) {
  if (languageKey == 1) return 0.7;
  // An empty language key equals neither number and ends at 0.5.
  return languageKey == 3 ? 0.3 : 0.5;
}

}  // namespace

int GameServer::CreateHorse(int age, Breed breed, int level, bool newcomer) {
  const HorseTable& horses = db_.horses;
  NewHorse horse{horses.Add(), age, breed, level};
  const int key = horse.key;
  DrawAbilities(horses, horse);
  DrawIdentity(horses, horse);
  const double gains = DrawGains(db_, horse, newcomer);
  // Sets the stored level from the gains just drawn, without news of a promotion.
  UpdateHorseLevel(key, false);
  DrawTraits(horses, horse);
  DrawPreferences(horses, horse);
  RevealPreferences(key);

  horses.form.Set(key, RandScaled(0.000457778, 80));
  horses.value.Set(key, EstimateHorseValue(key));
  // AdvanceHorse keeps the maximum from here on, so it has to start at the current value.
  horses.highestValue.Set(key, horses.value[key]);

  DrawLastRace(horses, horse);
  DrawPastResults(db_, horse, gains);
  // Needs both the last race and the record, so it follows the two draws.
  MatchLastRaceToRecord(horses, key);
  DrawPreferredRations(horses, key);
  if (!TakeReadyMadeName(db_, horse)) MakeHorseName(key);
  EstimateKmTime(key, breed == Breed::Trot ? RaceType::HarnessTrot : RaceType::Flat);
  EstimateKmTime(key, breed == Breed::Trot ? RaceType::MountedTrot : RaceType::Obstacles);
  // The horse has no stable yet; CreateReplacement, for one, assigns it afterwards.
  return key;
}

void GameServer::MakeHorseName(int horse) {
  const int language = RandUnit() < ChanceOfSecondNameLanguage(db_.LanguageKey()) ? 1 : 0;
  const auto pickPart = [&](int component) {
    return db_.nameParts.text[PickFrom(db_.FilterNameParts(db_.horses.sex[horse], language, component))];
  };
  std::string name = pickPart(1);
  // About three names in four get a second part, in the same language as the first.
  if (RandUnit() > 0.25) name += ' ' + pickPart(2);
  db_.horses.name.Set(horse, name);
}

void GameServer::RevealPreferences(int horse) {
  constexpr int kLastRevealingKnowledge = 9;
  if (db_.horses.knowledge[horse] <= kLastRevealingKnowledge) FitKnownEquipment(db_.horses, horse);
}

void GameServer::UpdateHorseLevel(int horse, bool report) {
  const int gains = db_.horses.gains[horse];
  const int levels = db_.levelCeilings.Count();
  // With ceilings of 100 for level 1 and 500 for level 2, gains of 100 stay at level 1 and 300
  // give level 2. Gains above the last ceiling stay at the top level.
  int level = 1;
  while (level < levels && db_.levelCeilings.maxGains[level] < gains) ++level;

  // Compared before the new level is stored. A fall in level is stored too, but makes no news.
  const bool promoted = level > db_.horses.level[horse];
  db_.horses.level.Set(horse, level);
  if (!promoted || !report) return;
  if (db_.horses.stable[horse] == kPlayerStable) {
    InformOfHorse(*this, FormattedText::OwnHorsePromoted, horse);
  } else {
    AnnounceName(*this, NewsType::Promotion, FormattedText::HorsePromoted, db_.horses.name[horse]);
  }
}

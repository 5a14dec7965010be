/*
 * Prices a horse inside a band that the price table gives for its breed, age and level. Five
 * scores, for mind, record, condition, earnings and physique, add up to a position in that band. A
 * random demand factor then scales the price, which is rounded down to a multiple of ten.
 */
#include "game/chance.h"
#include "game/common_rules.h"
#include "game/game_server.h"

namespace {

const Field<int>& PriceColumn(const HorsePriceTable& prices, Breed breed, int age) {
  constexpr int kLastYoungAge = 4;
  if (breed == Breed::Trot) return age <= kLastYoungAge ? prices.youngTrot : prices.olderTrot;
  return age <= kLastYoungAge ? prices.youngGallop : prices.olderGallop;
}

double PhysiqueScore(const HorseTable& horses, int horse, int level) {
  const double sum = double{horses.acceleration[horse]} + horses.initialAcceleration[horse] + horses.power[horse] +
                     horses.initialPower[horse] + horses.endurance[horse] + horses.initialEndurance[horse];
  return FractionOfBand(sum / 6, level);
}

// What the horse has learnt counts against what is usual at its age.
double MindScore(const HorseTable& horses, int horse, double age) {
  // The terms divide by age, which EstimateHorseValue guarantees is above zero. At age 4 a
  // knowledge of 3 gives 100 * 2 / 4 - 50 = 0, neither credit nor penalty.
  const double knowledge = 100 * (horses.knowledge[horse] - 1.0) / age - 50;
  const double adaptability = 10 * horses.adaptability[horse] / age - 50;
  const double technique = 10 * horses.technique[horse] / age - 50;
  return (horses.discipline[horse] + knowledge + adaptability + technique + horses.resistance[horse]) * 0.00052;
}

double RecordScore(const HorseTable& horses, int horse) {
  const double races = horses.racesRun[horse];
  // Avoids dividing by zero. The figure equals what the formula below gives a horse that has run
  // without ever being placed: -33 * 0.0007.
  if (races == 0) return -0.0231;
  double otherPlaces = 0;
  for (int place = 1; place < kPaidPlaces; ++place) otherPlaces += horses.placeCounts[place][horse];
  return horses.placeCounts[0][horse] / races * 500 * 0.0015 + (otherPlaces / races * 100 - 33) * 0.0007;
}

double ConditionScore(const HorseTable& horses, int horse) {
  return horses.transmission[horse] * 0.0016 + horses.currentEndurance[horse] * Ratio(0.02, horses.endurance[horse]) +
         (1 - StrainRatio(horses, horse)) * 0.015 + horses.form[horse] * 0.0001;
}

double EarningsScore(double gains, double seasonGains, double highestPurse, double age) {
  // The + 1 keeps the divisor above zero for a horse that has earned nothing.
  return Ratio(gains * 0.125, highestPurse) * 4 / age + Ratio(seasonGains, gains + 1) * 0.13;
}

}  // namespace

int GameServer::EstimateHorseValue(int horse) {
  const HorseTable& horses = db_.horses;
  const int age = horses.age[horse];
  if (age <= 0) return 0;

  // The stored level is capped before the comparison because the result indexes the price rows and
  // the purses.
  const int level = std::max(AbilityLevel(MeanAbility(horses, horse)), std::min(horses.level[horse], kTopLevel));
  const Field<int>& prices = PriceColumn(db_.horsePrices, horses.breed[horse], age);
  // Each level owns two neighbouring rows, lowest then highest: level 3 reads rows 5 and 6.
  const double lowest = prices[2 * level - 1];
  const double highest = prices[2 * level];
  const double score = MindScore(horses, horse, age) + RecordScore(horses, horse) + ConditionScore(horses, horse) +
                       EarningsScore(horses.gains[horse], horses.seasonGains[horse], db_.purses.highest[level], age) +
                       PhysiqueScore(horses, horse, level);
  // A score of 0 gives the lowest price and 2 the highest. With a band of 1000 to 3000, a score of
  // 0.5 gives 1500. Scores outside 0 to 2 leave the band.
  const double value = lowest + std::trunc(score * (highest - lowest) * 0.5);
  const double demand = RandScaled(0.0000015259, horses.sex[horse] == Sex::Female ? 1.0 : 0.95);
  // Negative prices become 0 first, then integer division drops the units: 1237 becomes 1230.
  return std::max(0, ToInt(value * demand)) / 10 * 10;
}

/*
 * Moves the odds of the current race through its betting time. InitBetting derives three centres
 * per entry from its final odds and draws the moments at which the bookmakers adjust; UpdateOdds
 * then follows the countdown from 180 seconds to 0. Both work on the one odds schedule of the
 * server, so InitBetting has to come first. Ranking the entries by their characteristics shares
 * nothing with this but the entry table.
 */
#include "game/odds.h"

#include "game/chance.h"
#include "game/game_server.h"

namespace {

constexpr int kRankings = 5;
constexpr int kPhaseSeconds = 60;
constexpr int kBettingSeconds = kBettingPhases * kPhaseSeconds;
constexpr int kSecondsBetweenUpdates = 10;

double DrawWithinAQuarter() { return RandScaled(0.0000152593, 0.75); }

// Zero is a multiple of sixty too, but it must not open a phase: StartPhase would give it phase
// -1.
bool StartsPhase(int secondsLeft) {
  return secondsLeft > 0 && secondsLeft <= kBettingSeconds && secondsLeft % kPhaseSeconds == 0;
}

void StartPhase(OddsSchedule& schedule, int secondsLeft) {
  // Phases run backwards: 180 seconds left gives 180 / 60 - 1 = 2, 120 gives 1 and 60 gives 0.
  schedule.phase = secondsLeft / kPhaseSeconds - 1;
  schedule.spread = schedule.phase == 0 ? 0.016 : 0.04;
  schedule.steps = 5;
}

bool TakeBookmakerTime(OddsSchedule& schedule, int secondsLeft) {
  std::vector<int>& times = schedule.bookmakerTimes;
  // With 170 seconds left, a time from 161 to 170 is due. The list ascends, so the latest second
  // before the start, which comes first, is at the back.
  if (times.empty() || times.back() > secondsLeft || times.back() <= secondsLeft - kSecondsBetweenUpdates) return false;
  times.pop_back();
  return true;
}

double DrawOdds(const EntryTable& entries, int entry, const OddsSchedule& schedule, int secondsLeft) {
  if (secondsLeft == 0) return entries.mutuelOdds[entry];
  // Has to be tested before the opening of a phase: here the phase is 2, and phase + 1 would reach
  // past the three centres.
  if (secondsLeft == kBettingSeconds) return DrawWithinAQuarter() * entries.phaseOdds.Get(entry, schedule.phase);
  // A phase opens on the value about which the last one swung.
  if (StartsPhase(secondsLeft)) return entries.phaseOdds.Get(entry, schedule.phase + 1);
  // UpdateOdds takes a step off after the opening draw, so the first swing of phase 2 is 4 * 0.04
  // = 0.16, a factor between 0.84 and 1.16. At zero steps the odds sit on the centre.
  const double swing = schedule.steps * schedule.spread;
  return (1 - swing + RandUnit() * 2 * swing) * entries.phaseOdds.Get(entry, schedule.phase);
}

}  // namespace

void ResetEntryLists(const EntryTable& entries, int entry) {
  entries.phaseOdds.Reset(entry, kBettingPhases);
  entries.ranks.Reset(entry, kRankings);
}

double OddsForStanding(double percent) {
  return percent <= 50 ? 16 - std::pow((50 - percent) * 0.0884956, 2) : std::pow((percent - 50) * 0.125, 2) + 16;
}

void GameServer::RankEntriesByCharacteristics() {
  const EntryTable& entries = db_.entries;
  const Keys field = CurrentEntries();
  for (const int entry : field) entries.ranks.Reset(entry, kRankings);
  int ranking = 0;
  // The order of the calls below decides which slot a quality gets, and their number has to match
  // kRankings. Entries that are equal still get different ranks.
  const auto rankBy = [&](const auto& quality) {
    int rank = 0;
    for (const int entry : SortedBy(field, quality, SortOrder::Descending)) entries.ranks.Set(entry, ranking, ++rank);
    ++ranking;
  };
  rankBy(entries.horsePower);
  rankBy(entries.horseEndurance);
  rankBy(entries.horseAcceleration);
  rankBy(entries.horseSeasonGains);
  rankBy(entries.jockeySeasonGains);
}

// The earlier the phase, the further its odds are from the final ones.
int GameServer::InitBetting() {
  const EntryTable& entries = db_.entries;
  for (const int entry : CurrentEntries()) {
    const double last = RandScaled(0.0000012207, 0.98) * entries.finalOdds[entry];
    const double middle = RandWithinATenth() * last;
    const double first = DrawWithinAQuarter() * middle;
    entries.phaseOdds.Reset(entry, kBettingPhases);
    // Slot 0 takes the last centre, because the phase counts down to 0.
    int phase = 0;
    for (const double odds : {last, middle, first}) entries.phaseOdds.Set(entry, phase++, odds);
  }

  std::vector<int>& times = oddsSchedule_.bookmakerTimes;
  const auto drawInterval = [] { return RandFromTo(15, 135); };
  times.clear();
  // The first interval is at most 135 and the limit is 170, so at least one time is stored and the
  // result is not negative.
  for (int time = drawInterval(); time <= kBettingSeconds - kSecondsBetweenUpdates; time += drawInterval()) {
    times.push_back(time);
  }
  return std::ssize(times) - 1;
}

int GameServer::UpdateOdds(int secondsLeft) {
  const EntryTable& entries = db_.entries;
  const Keys field = CurrentEntries();
  bool bookmakersFollow = secondsLeft == kBettingSeconds;
  if (StartsPhase(secondsLeft)) {
    StartPhase(oddsSchedule_, secondsLeft);
  } else if (secondsLeft > 0) {
    bookmakersFollow = TakeBookmakerTime(oddsSchedule_, secondsLeft);
  }

  for (const int entry : field) {
    const float before = entries.mutuelOdds[entry];
    // Rounded to float like the old value, so that the unchanged odds at zero seconds give a trend
    // of 0.
    const float odds = DrawOdds(entries, entry, oddsSchedule_, secondsLeft);
    entries.mutuelOdds.Set(entry, odds);
    entries.oddsTrend.Set(entry, (odds > before) - (odds < before));
    if (bookmakersFollow) entries.bookmakerOdds.Set(entry, odds);
  }
  // Called more often than every ten seconds, the steps would run below zero and the swings widen without end, until
  // odds turned negative; they stop at the phase's centre instead.
  oddsSchedule_.steps = std::max(0, oddsSchedule_.steps - 1);
  return field.size();
}

/*
 * Turns the places of a finished race into prizes, tallies and the result kept in the calendar.
 * ApplyRaceResults expects the places to be set, clears the previous result and pays each placed
 * entry its share of the purse. The season gains are later recomputed from the calendar result.
 */
#include "game/race_results.h"

#include "game/game_server.h"

namespace {

void AwardPlace(const GameJoins& db, int race, int entry, int placeIndex) {
  const EntryTable& entries = db.entries;
  const int horse = entries.horse[entry];
  const int jockey = entries.jockey[entry];
  const int prize = PrizeFor(placeIndex, db.calendar.purse[race]);
  entries.gains.Set(entry, prize);
  db.horses.placeCounts[placeIndex].Add(horse, 1);
  db.horses.gains.Add(horse, prize);
  db.jockeys.gains.Add(jockey, prize);
  // A filler's horse and jockey keep their prize, but the calendar place stays 0, so it earns no
  // season gains.
  if (entries.filler[entry]) return;

  db.stables.totalGains.Add(entries.stable[entry], prize);
  db.calendar.placedHorses[placeIndex].Set(race, horse);
  db.calendar.placedStables[placeIndex].Set(race, entries.stable[entry]);
  db.calendar.placedJockeys[placeIndex].Set(race, jockey);
}

}  // namespace

int PrizeFor(int placeIndex, int purse) { return RoundToInt(double{GameServer::GetPurseShare(placeIndex)} * purse); }

float GameServer::GetPurseShare(int placeIndex) {
  // The shares add up to the whole purse; a purse of 10000 pays 5000 to the winner and 400 to the
  // sixth.
  constexpr float kShares[kPaidPlaces] = {0.5f, 0.2f, 0.12f, 0.08f, 0.06f, 0.04f};
  return IsIndexOf(placeIndex, kShares) ? kShares[placeIndex] : 0;
}

Keys GameServer::CurrentEntries() {
  const int race = GetCurrentRaceId();
  return race != 0 ? db_.FilterEntriesByRace(race) : Keys();
}

void GameServer::ApplyRaceResults() {
  const CalendarTable& calendar = db_.calendar;
  const int race = GetCurrentRaceId();
  // Places that are not awarded this time would otherwise still show the previous winners.
  for (const FieldSeries<int>* placed : {&calendar.placedHorses, &calendar.placedStables, &calendar.placedJockeys}) {
    for (const Field<int>& column : *placed) column.Set(race, 0);
  }
  for (const int entry : FirstOf(CurrentEntries(), db_.meetingRaces.fieldSize[GetCurrentRaceIndex()])) {
    db_.horses.weeksSinceRace.Set(db_.entries.horse[entry], 0);
    db_.horses.racesRun.Add(db_.entries.horse[entry], 1);
    const int place = db_.entries.place[entry];
    // Place 0 and places beyond the paid ones earn nothing, though the run itself has been
    // counted.
    if (place >= 1 && place <= kPaidPlaces) AwardPlace(db_, race, entry, place - 1);
  }
  db_.meetingRaces.done.Set(GetCurrentRaceIndex(), true);
}

void GameServer::UpdateTrackRecord(int racecourse, float kilometreTime) {
  // A lower time is better, so a stored record of 0 cannot be beaten.
  if (db_.racecourses.record[racecourse] > kilometreTime) db_.racecourses.record.Set(racecourse, kilometreTime);
}

/*
 * Prepares the races of a meeting with their entries, clears them away, and settles by statistics
 * the week's races whose meetings are not on the agenda. The work passes through two shared
 * tables: meetingRaces, whose slots count from 1, and entries. What a previous meeting left there
 * has to be purged before the slots are used for another.
 */
#include "core/log.h"
#include "database/database.h"
#include "game/common_rules.h"
#include "game/game_server.h"

namespace {

constexpr int kFirstRace = 1;

int MeetingOf(const GameJoins& db, int agendaRow) { return db.calendar.meeting[db.agenda.event[agendaRow]]; }

// Removes only the first matching agenda row, and leaves the loop with the deletion.
void UseInvitation(const GameJoins& db, int meeting) {
  for (const int row : db.agenda.All()) {
    const EventType type = db.agenda.type[row];
    if ((type == EventType::Meeting || type == EventType::Invitation) && MeetingOf(db, row) == meeting) {
      return db.agenda.Delete(row);
    }
  }
}

// Empty slots are kept as zeros, so a race's position in the list still matches its slot.
Keys CupRaces(const GameJoins& db) {
  Keys races;
  for (const int meetingRace : db.meetingRaces.All()) races.push_back(db.meetingRaces.race[meetingRace]);
  return races;
}

// In a cup without money, each player rides the same horse in every race.
void EnterPlayersInEveryRace(const GameJoins& db, const Keys& races) {
  const EntryTable& entries = db.entries;
  for (const int entry : entries.All()) {
    const int player = entries.player[entry];
    for (const int race : races) {
      // Skips entries without a player, empty slots and races the player is already in, so no pair
      // is entered twice. A player entered in race 5, with slots 5, 6 and 0, gets one copy, for
      // race 6.
      if (player == 0 || race == 0 ||
          !Where(Where(entries.All(), entries.race, race), entries.player, player).empty()) {
        continue;
      }
      entries.race.Set(entries.AddCopyOf(entry), race);
    }
  }
}

}  // namespace

// Meeting, group and breed choose the races only in a career; a cup takes the races already in its
// slots.
void GameServer::CreateEntryList(int meeting, int group, Breed breed, bool withFillers) {
  const GameType type = db_.info.type.Get();
  Keys races;
  if (type == GameType::Career) {
    races = db_.FilterCalendar(
        {.type = EventType::Race, .week = db_.info.week.Get(), .breed = breed, .group = group, .meeting = meeting});
    UseInvitation(db_, meeting);
  } else {
    races = CupRaces(db_);
    if (type == GameType::RacesOnly) EnterPlayersInEveryRace(db_, races);
  }

  int meetingRace = kFirstRace;
  // Races beyond the number of slots are dropped. A zero still takes up its slot but gets no
  // field.
  for (const int race : FirstOf(races, db_.meetingRaces.Count())) {
    if (race != 0) FillRace(race, meetingRace, withFillers, false);
    db_.meetingRaces.done.Set(meetingRace, false);
    db_.meetingRaces.race.Set(meetingRace, race);
    ++meetingRace;
  }
  if (Database* database = db_.GameDatabase()) database->SendSynchronization();
}

void GameServer::PurgeEntryList() {
  constexpr int kRacesCleared = 12;
  // Outside a career the slots hold the cup's programme, which CupRaces reads back, so they must
  // survive.
  if (db_.info.type.Get() == GameType::Career) {
    for (const int meetingRace : FirstOf(db_.meetingRaces.All(), kRacesCleared)) db_.meetingRaces.Reset(meetingRace);
  }

  const EntryTable& entries = db_.entries;
  // Collected before the entries are cleared, since only the entries tell which horses and jockeys
  // were fillers. A filler horse from the player's own stable is not deleted.
  Keys fillerHorses;
  Keys fillerJockeys;
  for (const int entry : Where(entries.All(), entries.filler, true)) {
    if (db_.horses.stable[entries.horse[entry]] != kPlayerStable) fillerHorses.push_back(entries.horse[entry]);
    fillerJockeys.push_back(entries.jockey[entry]);
  }
  entries.Clear();
  DeleteHorses(db_, fillerHorses);
  db_.jockeys.Delete(fillerJockeys);
  SetCurrentRaceIndex(kFirstRace);
}

void GameServer::SimulateUnplayedRaces() {
  Keys races = db_.FilterCalendar({.type = EventType::Race, .week = db_.info.week.Get()});
  LogPrintf("Num courses %i\n", static_cast<int>(races.size()));
  for (const int row : db_.agenda.All()) {
    std::erase_if(races, [&](int race) { return db_.calendar.meeting[race] == MeetingOf(db_, row); });
  }
  for (const int race : races) {
    // Every race reuses the first slot. The purge has to come before the slot is set, because in a
    // career it resets the slots, and the results must be applied before the next purge removes
    // the entries.
    PurgeEntryList();
    db_.meetingRaces.race.Set(kFirstRace, race);
    FillRace(race, kFirstRace, false, true);
    SimulateRaceByStatistics();
    ApplyRaceResults();
  }
  LogPrintf("Num courses simulees %i\n", static_cast<int>(races.size()));
}

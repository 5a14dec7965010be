/*
 * Writes a horse's places, times and outcome into the database tables at the checkpoints, at a
 * gait break, at arrival and after the race. The tables are reached through the horse's own world
 * and game, the rows through the keys in horse.entry. The values come from horse.standing, so that
 * must be settled before a call.
 */
#include "race/simulation/race_results.h"

#include "race/simulation/race_game.h"
#include "race/simulation/race_world.h"
#include "schema/game_joins.h"

namespace {

const GameJoins& JoinsOf(const RaceHorse& horse) { return horse.World().Game().Joins(); }

// The database keeps its times in milliseconds.
float KilometreTime(const RaceHorse& horse) {
  // Seconds per metre times a million is milliseconds per kilometre: 150 s over 2000 m gives
  // 75000.
  return horse.standing.finishTime / horse.World().Track().Length() * 1000000.0f;
}

void RecordPlaceAndTime(const RaceHorse& horse) {
  const EntryTable& entries = JoinsOf(horse).entries;
  entries.place.Set(horse.entry.key, horse.standing.finishPlace);
  entries.time.Set(horse.entry.key, horse.standing.finishTime * 1000.0f);
}

}  // namespace

void RecordCheckpoint(const RaceHorse& horse, int checkpoint) {
  // The leader's class is 0, below eJP_Tete, so a leader is stored as part of the head group.
  JoinsOf(horse).entries.checkpointPlaces[checkpoint].Set(horse.entry.key,
                                                          std::max(eJP_Tete, horse.standing.positionClass));
}

void RecordGaitBreak(const RaceHorse& horse) {
  RecordPlaceAndTime(horse);
  JoinsOf(horse).entries.outcome.Set(horse.entry.key, RaceOutcome::BrokeGait);
}

void RecordArrival(const RaceHorse& horse) {
  RecordPlaceAndTime(horse);
  JoinsOf(horse).entries.kmTime.Set(horse.entry.key, KilometreTime(horse));
}

void RecordBestTimes(const RaceHorse& horse) {
  const RaceWorld& world = horse.World();
  const Field<float>& records = JoinsOf(horse).horses.KmRecordFor(world.Type());
  const float record = records[horse.entry.horse];
  const float time = KilometreTime(horse);
  // A record of 0 means none yet. A time that only equals the horse's record stops here too,
  // before the racecourse's record is tried.
  if (record != 0 && record <= time) return;
  records.Set(horse.entry.horse, time);
  world.Game().UpdateTrackRecord(world.Track().RacecourseKey(), time);
}

void RecordRaceRun(RaceHorse& horse) {
  const RaceWorld& world = horse.World();
  const GameJoins& joins = JoinsOf(horse);
  joins.horses.lastPlace.Set(horse.entry.horse, horse.standing.finishPlace);
  joins.horses.lastFieldSize.Set(horse.entry.horse, world.HorseCount());
  // Clearing the flag as it is read keeps a second call from adding the same news twice.
  if (!std::exchange(horse.entry.wasPlayerControlled, false)) return;

  const InformationTable& informations = joins.informations;
  const int information = world.Game().AddInformation(InformationType::Results, FormattedText::RaceResult);
  informations.horse.Set(information, horse.entry.horse);
  informations.fresh.Set(information, true);
  informations.racecourse.Set(information, world.Track().RacecourseKey());
  informations.number.Set(information, horse.standing.finishPlace);
}

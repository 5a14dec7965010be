#pragma once

class RaceHorse;

// What a race writes into the game database about each horse as it goes.
void RecordCheckpoint(const RaceHorse& horse, int checkpoint);
void RecordGaitBreak(const RaceHorse& horse);
void RecordArrival(const RaceHorse& horse);
// The horse's own record, and with it the racecourse's.
void RecordBestTimes(const RaceHorse& horse);
// Once the race is over: the horse's last result, and word of it to the player who rode it.
void RecordRaceRun(RaceHorse& horse);

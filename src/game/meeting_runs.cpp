#include <array>

#include "core/log.h"
#include "game/chance.h"
#include "game/game_server.h"
#include "game/odds.h"

namespace {

// Tipsters only need a rough idea.
constexpr float kTrialStep = 0.2f;
constexpr int kTipsters = 5;
// The others name only a winner.
constexpr int kTipstersWithSixPicks = 3;

// What a run writes into an entry even when it records nothing else.
class EntryResult {
 public:
  EntryResult(const EntryTable& entries, int entry)
      : entry_(entry),
        place_(entries.place[entry]),
        time_(entries.time[entry]),
        kmTime_(entries.kmTime[entry]),
        outcome_(entries.outcome[entry]) {
    for (int i = 0; i < std::ssize(checkpointPlaces_); ++i) checkpointPlaces_[i] = entries.checkpointPlaces[i][entry];
  }

  void Restore(const EntryTable& entries) const {
    entries.place.Set(entry_, place_);
    entries.time.Set(entry_, time_);
    entries.kmTime.Set(entry_, kmTime_);
    entries.outcome.Set(entry_, outcome_);
    for (int i = 0; i < std::ssize(checkpointPlaces_); ++i) {
      entries.checkpointPlaces[i].Set(entry_, checkpointPlaces_[i]);
    }
  }

 private:
  int entry_;
  int place_;
  float time_;
  float kmTime_;
  RaceOutcome outcome_;
  std::array<int, 3> checkpointPlaces_{};
};

// A horse that does not finish counts as last.
void RunTrial(GameServer& server, const Keys& field) {
  for (const int entry : field) server.Joins().entries.place.Set(entry, field.size());
  server.CreateLiveRace(true);
  server.SimulateRace(false, kTrialStep, false);
  server.DestroyLiveRace();
}

void PublishTips(const GameJoins& db, int tipster, const Keys& finishingOrder) {
  const TipTable& tips = db.tips;
  const bool inFull = tipster <= kTipstersWithSixPicks;
  int rank = 0;
  for (const int entry : FirstOf(finishingOrder, inFull ? kPaidPlaces : 1)) {
    const int tip = tips.Add();
    tips.meetingRace.Set(tip, db.info.meetingRace.Get());
    tips.tipster.Set(tip, tipster);
    tips.entry.Set(tip, entry);
    tips.rank.Set(tip, ++rank);
    if (inFull) tips.comment.Set(tip, RandFromTo(FormattedText::FirstTipComment, FormattedText::LastTipComment));
  }
}

// On entry the final odds hold the sum of each horse's places in the trials.
void TurnPlacesIntoOdds(const EntryTable& entries, const Keys& field) {
  const auto meanPlace = [&](int entry) { return double{entries.finalOdds[entry]} / kTipsters; };
  const double shift = RandHalf() + 1 - meanPlace(SortedBy(field, entries.finalOdds).front());
  for (const int entry : field) {
    entries.finalOdds.Set(entry, OddsForStanding((shift + meanPlace(entry)) / (field.size() + shift) * 100));
  }
}

}  // namespace

void GameServer::PlayMeetingRace(bool finish) {
  // The script that hears of the finish may move on to the next race.
  const int meetingRace = GetCurrentRaceIndex();
  CurrentEntries();
  LogPrintf("Debut de la course\n");
  SimulateRace(finish, kRaceStep, true);
  LogPrintf("Fin de la course\n");
  db_.meetingRaces.done.Set(meetingRace, true);
}

void GameServer::PlayMeetingRaces(MeetingRun run) {
  const MeetingRaceTable& races = db_.meetingRaces;
  for (int meetingRace = GetCurrentRaceIndex(); races.race[meetingRace] != 0; ++meetingRace) {
    if (races.done[meetingRace]) continue;
    SetCurrentRaceIndex(meetingRace);
    if (run == MeetingRun::UpToPlayersRace && races.playerEntered[meetingRace]) return;
    CreateLiveRace(true);
    PlayMeetingRace(false);
    SettleRace();
    DestroyLiveRace();
  }
}

// Each tipster has watched one trial run of the race, and the odds follow from all five.
void GameServer::MakeTips() {
  const EntryTable& entries = db_.entries;
  db_.tips.Clear();
  const Keys field = CurrentEntries();
  if (field.empty()) return;

  std::vector<EntryResult> results;
  for (const int entry : field) {
    results.emplace_back(entries, entry);
    entries.finalOdds.Set(entry, 0);
  }
  for (int tipster = 1; tipster <= kTipsters; ++tipster) {
    RunTrial(*this, field);
    for (const int entry : field) entries.finalOdds.Add(entry, entries.place[entry]);
    PublishTips(db_, tipster, SortedBy(field, entries.place));
    for (const EntryResult& result : results) result.Restore(entries);
  }
  TurnPlacesIntoOdds(entries, field);
}

int GameServer::GetHorseIndexOfPlayer(int player) {
  const Keys grid = SortedBy(CurrentEntries(), db_.entries.gridSlot);
  const auto found =
      std::find_if(grid.begin(), grid.end(), [&](int entry) { return db_.entries.player[entry] == player; });
  return found == grid.end() ? -1 : found - grid.begin();
}

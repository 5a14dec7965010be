#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/memory_block.h"
#include "game/auction.h"
#include "game/live_race.h"
#include "game/odds_schedule.h"
#include "race/simulation/race_game.h"
#include "schema/game_joins.h"

class EnvironmentLib;
class Net_CClient;
class RaceHorse;
class VM_CMessage;

// Seconds.
constexpr float kRaceStep = 0.02f;

enum class MeetingRun { UpToPlayersRace = 2, All = 3 };

// The rules of the stable game. A career lives entirely in the game database; the server holds only what passes: the
// live race, the running auction and the odds schedule. Rows are named by key throughout. Each group of operations
// below is defined in the file that its comment names.
class GameServer final : public RaceGame {
 public:
  // Takes the named messages that are meant for the root of the GUI. Their handlers may call back into the server.
  using RootMessenger = std::function<void(const VM_CMessage&)>;

  GameServer(DatabaseManager& databases, EnvironmentLib& environment, RootMessenger sendToRoot);
  ~GameServer() override;

  // game_server.cpp
  GameJoins& Joins() override { return db_; }
  void BindGameDatabase(int handle) { db_.BindGameDatabase(handle); }
  void CreateClientJoins(int handle) { BindGameDatabase(handle); }
  void SetLanguage(std::string_view language) { db_.SetLanguage(language); }
  void SendToRoot(const VM_CMessage& message) const { sendToRoot_(message); }
  int GetPlayerCount() override;
  // The race being run: its key in CurrentRace_Desc, and its key in the calendar.
  int GetCurrentRaceIndex() override;
  void SetCurrentRaceIndex(int meetingRace);
  int GetCurrentRaceId() override;
  // These return the new row.
  int AddInformation(InformationType type, FormattedText text) override;
  int AddAd(AdType type, FormattedText text);
  int AddNews(NewsType type, FormattedText text);
  void UnlockMultiplayerReward(Objective objective);

  // live_race.cpp. An operation does nothing when the world or the actor that it needs is absent.
  void SetNetwork(Net_CSystem& network, const ActorSettings& settings = {});
  void SetBauds(int bauds) { live_.bauds = bauds; }
  // The UDP port on which a host's race listens for its guests.
  uint16_t GetRacePort() const { return live_.actorSettings.serverPort; }
  void SetClientRaceWorld(RaceClient& world) { live_.clientWorld = &world; }
  void ClearClientRaceWorld();
  // For the current race. A race that is being hosted is kept as it is.
  void CreateLiveRace(bool host);
  void DestroyLiveRace();
  // A joining machine needs its connection to the host, for the address.
  void ConnectPlayer(int player, const Net_CClient* connection);
  void RemoveClient(int player);
  void StepRace(float dt, int steps);
  // Runs the hosted race headless to its end. Without `record` only the entries' times and places are written.
  void SimulateRace(bool finish, float dt, bool record);
  bool IsHostedRaceOver() const;
  // Pays the purses and the bets of the hosted race, unless it could not be run.
  void SettleRace();
  // Settles the race, sends "RaceFinished" and destroys it.
  void FinishRace();
  void SetGameSpeed(float factor);
  float GetGameSpeed() const;
  bool IsHost() const { return live_.hosting; }
  RaceSetup& GetRaceSetup() { return live_.setup; }
  // These may be null.
  WorldServer* GetServerWorld() override { return live_.serverWorld.get(); }
  RaceClient* GetClientRaceWorld() override { return live_.clientWorld.Get(); }
  RaceClientActor* GetClientActor() const { return live_.clientActor.get(); }
  RaceHorse* GetHostedHorse(int index) const;

  // new_career.cpp
  void GenerateNewGame(int gameDatabase, int cup);
  void SimulateHistoryYear();

  // weekly_turn.cpp
  void NextWeek();

  // calendar.cpp
  void AdvanceCalendar();
  void WrapCalendarWeeks();
  void PurgeAgenda();

  // rankings.cpp
  void RecomputeSeasonGains();
  void UpdateTop10(bool report);
  void UpdateStableValues();

  // horse_creation.cpp. A newcomer has not raced in its first year at racing age.
  int CreateHorse(int age, Breed breed, int level, bool newcomer = false);
  void MakeHorseName(int horse);
  void RevealPreferences(int horse);
  void UpdateHorseLevel(int horse, bool report);

  // breeding.cpp. The foal is 0 unless both parents exist.
  int CreateFoal(int dam, int sire);
  void AssignParents(int horse);
  void UpdateOutsideStallions(Breed breed);

  // horse_value.cpp
  int EstimateHorseValue(int horse);

  // market.cpp
  void BuyHorse(int horse);
  void SellHorse(int horse);
  int PickStableForHorse(bool national);
  void UpdateSaleCalendar(int week);

  // auction.cpp. Those that return an int without saying otherwise return the amount bid.
  void InitAuction();
  int InitAuctionAmount(int horse);
  int GetBidStep();
  int PlaceBid(int bidder);
  int AdvanceAuctionTime(int milliseconds);
  // Returns the buyer.
  int EndAuction(int horse);
  AuctionResult EndAuctionEarly(int horse);
  void CloseAuctionSale();

  // ads.cpp
  void AnswerAd(int ad);
  void UpdateAds(bool refill);

  // people.cpp
  std::string MakeHumanName();
  int CreateJockey(int level, bool rich, bool filler);
  int CreateStaffMember(StaffType type);

  // staff.cpp. Only a departure needs the member.
  void UpdateStaffOccupationAndMorale(MoraleEvent event, int member = 0);

  // training_plan.cpp
  void InitHorsePlanning(int horse);
  void ResetHorseActivity(int planningRow);
  void PlanStaffTraining();
  Activity ChooseActivity(int horse, TrainingStyle style);

  // budget.cpp
  void MoveMoney(int amount, const Field<int>* budgetLine, int player);
  void ClearBudget();
  // Forecasts the week's accounts: what the end of the week will charge, but for what chance adds then.
  void UpdateBudget(int player);
  // What the forecast's training line would come to if the trainer drew the dearest work for every horse.
  int TrainingCostsAtMost(int player);
  // The week's accounts with the fees of the week's farriers, osteopaths and vets given. Before the week, it looks
  // ahead to what the weekly plan and the horses' week will settle before the week is charged.
  void DrawUpBudget(int player, int64_t visitFees, bool beforeTheWeek = false);

  // buildings.cpp
  // 0 when nothing can be built.
  int PickBuildableBuilding();
  float SumTrainingBonus(BuildingType type);
  float SumUpkeepBonus();
  // The first plot on which a building of this type stands.
  std::optional<int> FindBuildingOfType(BuildingType type);
  // A level of 0 is any.
  bool IsBuildingUnderConstruction(BuildingType type, int level);
  bool IsBuildingUsable(int plot);
  int GetFreeBoxPlaces();

  // owner_planning.cpp
  void UpdateOwnerPlanning(int player);
  bool IsHorseInOwnerSlots(OwnerTask task, int key);
  void RemoveFromOwnerSlots(OwnerTask task, int key);

  // meetings.cpp
  void CreateEntryList(int meeting, int group, Breed breed, bool withFillers = true);
  void PurgeEntryList();
  void SimulateUnplayedRaces();

  // meeting_runs.cpp. Races run headless, under computer jockeys.
  // The current race, which must be hosted.
  void PlayMeetingRace(bool finish);
  // From the current race on; those already run are passed over.
  void PlayMeetingRaces(MeetingRun run);
  void MakeTips();
  // The position on the grid, from 0; -1 when the player has no horse in the current race.
  int GetHorseIndexOfPlayer(int player);

  // race_field.cpp
  void FillRace(int race, int meetingRace, bool withFillers, bool simulated);
  int RateHorseForRace(int race, int horse, RaceType type);
  int AddRaceEntry(int race, int horse, int jockey, bool filler);

  // race_statistics.cpp
  void SimulateRaceByStatistics();
  float EstimateKmTime(int horse, RaceType type);

  // race_results.cpp. Places count from 0 here.
  static float GetPurseShare(int placeIndex);
  // In row order; none while there is no current race.
  Keys CurrentEntries();
  void ApplyRaceResults();
  void UpdateTrackRecord(int racecourse, float kilometreTime) override;

  // odds.cpp
  void RankEntriesByCharacteristics();
  // Returns the index of the last time at which the bookmakers move their odds.
  int InitBetting();
  // Returns the number of entries.
  int UpdateOdds(int secondsLeft);

  // bets.cpp
  void ComputeBetGains();

 private:
  Mem_CBlock block_{"VL serveur", 0x100000};
  BlockPtr<GameJoins> joins_;
  GameJoins& db_;
  DatabaseManager& databases_;
  EnvironmentLib& environment_;
  RootMessenger sendToRoot_;
  AuctionState auction_;
  OddsSchedule oddsSchedule_;
  LiveRace live_;
};

#pragma once

#include <memory>
#include <string>

#include "core/random.h"
#include "database/database_manager.h"
#include "race/replication/world_server.h"
#include "race/simulation/race_game.h"
#include "race/simulation/race_setup.h"
#include "schema/game_joins.h"
#include "tests/support/scratch_directory.h"
#include "tools/courses/course.h"

struct RaceTerms {
  RaceType type = RaceType::Flat;
  Hand hand = Hand::Right;
  int runners = 8;
  int distance = 2400;
  // Of the horses, from 1 to 5.
  int level = 3;
  uint32_t seed = 1;
  // A key of Pistes, for a race among the built game's tables and files. With 0 it is run on a bare oval.
  int track = 0;
  float weather = 0;
};

// Adds every table and column that the joins bind, without rows, and binds them. Gives the database's handle.
int BindEmptyGameDatabase(DatabaseManager& databases, GameJoins& joins);

// Makes a race the current one, on an oval of 1,800 m whose spline is written below the working directory. Its horses
// are drawn as a career draws them. Horse, jockey, entry and grid slot n belong together, and n counts from 1.
void EnterRace(GameJoins& joins, const RaceTerms& terms);

// A game that holds one race and nothing else.
class TestRace final : public RaceGame {
 public:
  explicit TestRace(const RaceTerms& terms = {});

  // Gives the player's key.
  int AddPlayer(const std::string& login, int entry);
  // Builds the host's world anew, from the database as it is now, with the horses on the grid.
  WorldServer& Host();

  GameJoins& Joins() override { return joins; }
  int GetCurrentRaceIndex() override { return joins.info.meetingRace.Get(); }
  int GetCurrentRaceId() override { return joins.meetingRaces.race[GetCurrentRaceIndex()]; }
  int GetPlayerCount() override { return joins.players.Count(); }
  void UpdateTrackRecord(int racecourse, float time) override;
  int AddInformation(InformationType type, FormattedText text) override;
  WorldServer* GetServerWorld() override { return world.get(); }
  RaceClient* GetClientRaceWorld() override { return client; }

  ScratchDirectory directory;
  DatabaseManager databases;
  GameJoins joins{databases};
  RaceSetup setup;
  std::unique_ptr<WorldServer> world;
  RaceClient* client = nullptr;
};

#pragma once

#include "schema/game_codes.h"
#include "schema/text_ids.h"

class GameJoins;
class RaceClient;
class WorldServer;

// The few things a race asks of the game.
class RaceGame {
 public:
  virtual ~RaceGame() = default;

  virtual GameJoins& Joins() = 0;
  // The race being run: its key in CurrentRace_Desc, and its key in Planning_Annee.
  virtual int GetCurrentRaceIndex() = 0;
  virtual int GetCurrentRaceId() = 0;
  virtual int GetPlayerCount() = 0;
  virtual void UpdateTrackRecord(int racecourse, float kilometreTime) = 0;
  // Gives the key of the new Informations row.
  virtual int AddInformation(InformationType type, FormattedText text) = 0;

  // The worlds of the live race on this machine. Either may be null.
  virtual WorldServer* GetServerWorld() = 0;
  virtual RaceClient* GetClientRaceWorld() = 0;
};

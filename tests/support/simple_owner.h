#pragma once

#include "game/game_server.h"

// Plays a career as the screens would let a sensible but unimaginative player: buys, breeds, hires, builds and races.
// It keeps nothing outside the game database.
class SimpleOwner {
 public:
  enum class Races { ByStatistics, OnTheTrack };

  explicit SimpleOwner(GameServer& server, Races races = Races::ByStatistics)
      : server_(server), db_(server.Joins()), races_(races) {}

  // Everything that it does in a week, its races included.
  void ManageStable();
  void EndWeek();

  void BuyHorses();
  void Hire(StaffType type);

 private:
  void EnterRaces();
  bool CanSpare(int price) const;
  void Pay(int amount, const Field<int>& line);
  void LookAfterHorses();
  void BreedAFoal();
  void Build();
  bool IsEligible(int horse, int race) const;
  void HoldRace(int agendaRow);

  GameServer& server_;
  GameJoins& db_;
  Races races_;
};

/*
 * Fills a runner from the game tables before the race. The entry row leads to the horse and jockey
 * rows, those give the abilities, and the abilities with the race rules give the energy and whip
 * reserve. A player entered with several horses keeps only the first, and the entry table is
 * changed to match.
 */
#include <cmath>

#include "race/simulation/race_game.h"
#include "race/simulation/race_horse.h"
#include "race/simulation/race_world.h"
#include "schema/game_joins.h"
#include "schema/level_class.h"

namespace {

float ComputerEnergyFactor(Difficulty difficulty) {
  switch (difficulty) {
    case Difficulty::Easy: return 0.98f;
    case Difficulty::Normal: return 1.01f;
    case Difficulty::Hard: return 1.04f;
  }
  return 1.0f;
}

// Each match counts 1, so the result runs from 0 to 5 and the bonus made from it from 0 to 0.125.
int MatchedPreferences(const HorseTable& horses, int horse, const RaceTrack& track) {
  return (horses.preferredSurface[horse] == track.SurfaceType()) +
         (horses.preferredDistance[horse] == track.DistanceClass()) +
         (horses.preferredRail[horse] == ToInt(track.Direction())) +
         (horses.preferredCompanion[horse] == horses.companion[horse]) +
         (horses.preferredEarplugs[horse] == horses.earplugs[horse]);
}

}  // namespace

// The order matters: ReadAbilities needs the horse key found by ReadEntry, and FillEnergy needs
// both the endurance and who is riding.
void RaceHorse::SetupFromEntry(int entryKey, int index) {
  entry = {.index = index, .key = entryKey};
  ReadEntry();
  ReadAbilities();
  FillEnergy();

  const JockeyTable& jockeys = world_.Game().Joins().jockeys;
  jockey.temperament = jockeys.temperament[entry.jockey];
  jockey.experience = jockeys.experience[entry.jockey];
  whip = {};
  // The reserve shrinks as the two temperaments differ. Temperaments of 60 and 50 with form 10 and
  // acceleration 40 give 100 - 10 + 50 = 140.
  whip.reserve = whip.reserveMaximum =
      100.0f - std::abs(abilities.temperament - jockey.temperament) + abilities.form + abilities.acceleration;
  SampleTangent();
}

void RaceHorse::ReadEntry() {
  const GameJoins& joins = world_.Game().Joins();
  const EntryTable& entries = joins.entries;
  // An entry that names no horse falls back on the row numbered one above its index.
  entry.horse = entries.horse[entry.key] != 0 ? entries.horse[entry.key] : entry.index + 1;
  entry.jockey = entries.jockey[entry.key];
  entry.gridSlot = std::clamp(entries.gridSlot[entry.key], 0, kMaxRunners);
  entry.name = joins.horses.name[entry.horse];

  // A player rides only the first of their horses, but still hears how the others did.
  const int player = entries.player[entry.key];
  const int ridden = world_.FindHorseOfPlayer(player);
  SetController(player);
  if (player != 0 && ridden >= 0 && ridden < entry.index) {
    // The player was set first and is taken off only now, so wasPlayerControlled stays true for
    // this horse.
    SetController(0);
    entries.player.Set(entry.key, 0);
  }
}

void RaceHorse::ReadAbilities() {
  const GameJoins& joins = world_.Game().Joins();
  const HorseTable& horses = joins.horses;
  const int horse = entry.horse;
  abilities.Reset();
  // A horse whose row is missing keeps the usual mass, since forces are divided by it.
  if (horses.mass[horse] > 0) abilities.mass = horses.mass[horse];
  abilities.groundSensitivity = horses.groundSensitivity[horse];
  abilities.power = horses.power[horse];
  abilities.endurance = horses.endurance[horse];
  abilities.acceleration = horses.acceleration[horse];
  abilities.form = horses.form[horse];
  abilities.temperament = horses.temperament[horse];
  abilities.technique = horses.technique[horse];
  abilities.preferredPlace = static_cast<Placement>(horses.preferredPlace[horse]);
  abilities.levelClass =
      GetLevelClass((abilities.power + horses.currentEndurance[horse] + abilities.acceleration) * 0.33333334f);
  abilities.preferenceBonus = 0.025f * static_cast<float>(MatchedPreferences(horses, horse, track_));
  // In a harness trot the handicap stays as Reset left it.
  if (world_.Type() != RaceType::HarnessTrot) {
    abilities.handicap = static_cast<float>(joins.entries.handicap[entry.key]);
  }
}

// Endurance 0 gives two thirds of the base and endurance 100 the whole of it, before the distance
// energy is added. With a base of 900 that is 600 or 900. The difficulty then scales the total for
// computer horses alone.
void RaceHorse::FillEnergy() {
  const auto base = static_cast<float>(rules_.baseEnergy);
  float energy =
      base * abilities.endurance * 0.0033333334f + static_cast<float>(world_.DistanceEnergy()) + base * 0.6666667f;
  if (!IsPlayerControlled()) energy *= ComputerEnergyFactor(world_.Game().Joins().info.difficulty.Get());
  abilities.energy = abilities.startingEnergy = energy;
}

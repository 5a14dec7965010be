#pragma once

#include <string>

#include "schema/game_joins.h"

class GameServer;

// Small rules and look-ups that several topics share.

// 0 when there is nothing to divide by, so that no NaN or infinity reaches the database.
constexpr double Ratio(double dividend, double divisor) { return divisor == 0 ? 0 : dividend / divisor; }

// Form, strain, morale and skills all run from 1 to 99.
constexpr float ClampToScale(double value) { return static_cast<float>(std::clamp(value, 1.0, 99.0)); }

constexpr int RacingAge(Breed breed) { return breed == Breed::Trot ? 3 : 2; }

// Ill, injured, in foal or in light work: nothing is planned for the horse and it needs no lad.
constexpr bool IsOutOfTraining(Activity activity) {
  return activity == Activity::LightWork || (activity >= Activity::Ill && activity <= Activity::InFoal);
}

constexpr int kPlacesPerBoxBuilding = 2;
constexpr int kUnbornAge = -1;
// A younger horse is neither trained nor visited.
constexpr int kFirstTrainingAge = 2;
// Every horse in the game, also one on sale or not yet born.
constexpr HorseFilter kEveryHorse{.boarding = Boarding::Included, .inAStable = false};
constexpr HorseFilter kOwnHorses{.stable = kPlayerStable};
constexpr HorseFilter kOwnAndBoardedHorses{.stable = kPlayerStable, .boarding = Boarding::Included};
constexpr HorseFilter kHorsesAtAuction{
    .boarding = Boarding::Included, .saleType = SaleType::Auction, .inAStable = false};

double MeanAbility(const HorseTable& horses, int horse);
// The level, 1 to kTopLevel, at which a horse of this mean ability belongs.
int AbilityLevel(double meanAbility);
// How far into that level's band the ability reaches. The top band is wider.
double FractionOfBand(double meanAbility, int level);
double StrainRatio(const HorseTable& horses, int horse);
// Gives the horse the companion, blinkers and earplugs it prefers, as far as it is known well enough.
void FitKnownEquipment(const HorseTable& horses, int horse);
// Deletes the horses, and what would otherwise name the next horse to be given one of their keys.
void DeleteHorses(GameJoins& db, const Keys& horses);

// 0 to 51: an event of a past week is next year's.
int WeeksUntil(const GameJoins& db, int event);
Keys RaceEntriesInAgenda(const GameJoins& db, int horse);
// Gives the races given up.
Keys CancelRaceEntries(GameJoins& db, int horse, int firstWeekAhead = 0, int lastWeekAhead = kWeeksPerYear);
int RacecourseOf(const GameJoins& db, int race);

// The first player's; games without one are held at a default location.
int HomeLocation(const GameJoins& db);
int HomeCountry(const GameJoins& db);
Keys BuiltPlots(const GameJoins& db);
// The last of the player's staff of this type, or 0.
int FindStaffMember(GameJoins& db, StaffType type);
// A lad's skill at one of the activities from Rest to TechniqueWork.
const Field<float>& SkillAt(const StaffTable& staff, Activity activity);
// What a member of staff gets done, relative to one of middling morale.
constexpr double MoraleFactor(double morale) { return (morale - 50) * 0.01 + 1; }

// These return the new Informations row.
int InformOfHorse(GameServer& server, FormattedText text, int horse);
int InformOfName(GameServer& server, InformationType type, FormattedText text, const std::string& name);
// Returns the new News row.
int AnnounceName(GameServer& server, NewsType type, FormattedText text, const std::string& name);

#pragma once

// The numbers that the game database stores for kinds of things. Saves and scripts know them too.

// A career has one player, who owns the first stable.
constexpr int kCareerPlayer = 1;
constexpr int kPlayerStable = 1;

// Given to a filter, it leaves that condition open.
constexpr int kAnyValue = 0x7FFFFFFE;

constexpr int kWeeksPerYear = 52;
// Each of the player's horses has a ring of this many Planning rows.
constexpr int kPlanningWeeks = 70;
constexpr int kTopLevel = 5;
constexpr int kPaidPlaces = 6;
constexpr int kMaxRunners = 20;
constexpr int kFeedCount = 8;

enum class GameType { Career = 0, RacesOnly = 1, RacesWithBets = 2 };
enum class Difficulty { Easy = 0, Normal = 1, Hard = 2 };

enum class Breed { Gallop = 1, Trot = 2 };
enum class Sex { Male = 1, Female = 2 };
enum class RaceType { Flat = 1, Obstacles = 2, MountedTrot = 3, HarnessTrot = 4 };
enum class RaceOutcome { Won = 0, Placed = 1, Unplaced = 2, BrokeGait = 3 };
enum class RaceConditions { Handicap = 1, Featured = 5 };
// A national course keeps its own town and country; the others are moved to the player's country.
enum class RacecourseKind { Gallop = 1, Trot = 2, National = 3 };

enum class EventType { Sale = 1, Race = 2, Meeting = 3, Invitation = 10 };

enum class HorseStatus { Active = 0, Retiring = 1, Retired = 2, BoardingEnded = 3 };
enum class SaleType { None = 0, Auction = 1, Private = 2 };
enum class FeedAdvice { ChangeRation = 1, RationIsRight = 2, NotAskedYet = 3 };

enum class Activity {
  // Every code from the first lesson to the last is a lesson.
  Lesson = 1,
  LastLesson = 9,
  LightWork = 10,
  Rest = 11,
  ReturnToForm = 12,
  MaintenanceCanter = 13,
  SpeedCanter = 14,
  EnduranceCanter = 15,
  AccelerationCanter = 16,
  BehaviourWork = 17,
  TechniqueWork = 18,
  Ill = 19,
  Injured = 20,
  InFoal = 21,
};
enum class TrainerType { Outside = 1, OwnTrainer = 2, Owner = 3 };
// How an outside trainer, or a computer stable, picks the week's work.
enum class TrainingStyle { Varied = 1, Strengths = 2, Weaknesses = 3 };

enum class StaffType { Lad = 1, Trainer = 2, Secretary = 3, Maintenance = 4, Manager = 5, HeadLad = 6 };
enum class OutsideStaffType { Farrier = 1, Osteopath = 2, Vet = 3 };
enum class MoraleEvent { Departure = 1, Arrival = 2, NewWeek = 3, None = 4 };
// What the owner can spend his own time on, three things of each.
enum class OwnerTask { Feeding = 0, Training = 1, Managing = 2, Upkeep = 3 };

enum class BuildingType {
  FeedStore = 2,
  Boxes = 4,
  Paddock = 5,
  SchoolingRing = 6,
  Treadmill = 7,
  Lodge = 8,
  Pasture = 10,
  Pool = 11,
  Infirmary = 12,
  Walker = 13,
  Gallops = 14,
  Arena = 15,
  CanterTrack = 16,
  BoardingYard = 18,
};
enum class Surroundings { Plain = 1, Prestigious = 2, Restful = 3 };
enum class Terrain { Ordinary = 1, Sheltered = 2, Exposed = 3 };
enum class FinancialState { Sound = 1, Shrinking = 2, Overdrawn = 3 };

enum class InformationType { Horses = 0, Staff = 1, Results = 2, Estate = 3 };
enum class NewsType { Ranking = 0, Retirement = 1, Promotion = 3 };
enum class AdType { Boarding = 0, HorseForSale = 1, BuildingWork = 2, Applicant = 3, SaleInvitation = 4 };

enum class BetType {
  Win = 1,
  TopTwo = 2,
  TopThree = 3,
  Pair = 4,
  WeightedPair = 5,
  PairInOrder = 6,
  Trio = 7,
  TrioInOrder = 8,
};
enum class OddsKind { Bookmaker = 1, PariMutuel = 2 };

enum class Objective {
  GreatRenown = 1,
  Renown = 2,
  GreatFortune = 3,
  Fortune = 4,
  GallopRecord = 9,
  TrotRecord = 10,
};

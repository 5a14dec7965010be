/*
 * Declares the columns of the tables about horses: the animals, their weekly work, feeding,
 * prices, names and coats. Each struct passes its table name to GameTable, which enters it in the
 * shared list, and each field receives its struct and a column path. GameTable::Bind later finds
 * the table and joins the paths, so a misspelt name shows up only at run time. Rules then read and
 * write cells by row key through the fields.
 */
#pragma once

#include "schema/field.h"
#include "schema/game_codes.h"
#include "schema/text_ids.h"

// These are column endings as well as an order: with the prefix "Alim_" the first gives
// "Alim_Herbe". Both rations and preferredRations are built from this list, so the same position
// means the same feed in both. Reordering it would attach every position to another feed, and a
// ninth name won't compile while kFeedCount is 8.
inline constexpr const char* kFeedNames[kFeedCount] = {"Herbe",   "Foin",   "Paille", "Betterave",
                                                       "Carotte", "Avoine", "Son",    "Tourteau"};

// One row per horse, whoever owns it. FilterHorses selects from this table, and the entries of a
// race reach into it through their horse key.
struct HorseTable : GameTable {
  explicit HorseTable(TableList& list) : GameTable(list, "Chevaux") {}

  // Flat and HarnessTrot share the first record, Obstacles and MountedTrot the second. The result
  // is the column itself and not a time, so the caller still gives a horse key and can use the
  // same reference to write a new record.
  const Field<float>& KmRecordFor(RaceType type) const {
    return type == RaceType::Obstacles || type == RaceType::MountedTrot ? secondKmRecord : kmRecord;
  }

  Field<int> id{*this, "Cheval_ID"};
  // 0 means that no stable has the horse. Such horses are left out of the horse view unless the
  // filter switches inAStable off.
  Field<int> stable{*this, "fkIDEcurie"};
  Field<std::string> name{*this, "Nom"};
  Field<Sex> sex{*this, "fkIDSexe"};
  Field<Breed> breed{*this, "fkIDRace"};
  Field<int> coat{*this, "Robe"};
  // FilterHorses takes a dam or sire of 0 as no condition, so it can't be used to find horses
  // whose parent is 0.
  Field<int> dam{*this, "fkIDMere"};
  Field<int> sire{*this, "fkIDPere"};
  // A filter with ageBelow 3 and no lower bound lets the -1 of an unborn foal through; ageAbove -1
  // keeps it out.
  Field<int> age{*this, "Age"};  // -1 until a foal is born
  Field<int> weeksSinceBirthday{*this, "Age_Semaine"};
  Field<int> ageInWeeks{*this, "AgeTotal_Semaine"};
  // Holds four codes, although the column is named like a flag. Read as a bool, it would merge
  // Retiring, Retired and BoardingEnded. A default HorseFilter keeps Active alone.
  Field<HorseStatus> status{*this, "bFantome"};
  Field<bool> locked{*this, "bLocked"};
  // Working space for whichever rule is scoring horses. A filter with scored set takes each horse
  // whose value is not 0, so scores left from an earlier pass would count again unless they are
  // cleared first.
  Field<float> scratchScore{*this, "fScoreTemp"};

  Field<float> mass{*this, "Masse"};
  Field<float> groundSensitivity{*this, "SensibLourdeur"};
  Field<float> power{*this, "PuissanceCarac"};
  Field<float> initialPower{*this, "PuissanceCaracInitiale"};
  Field<float> endurance{*this, "Endurance"};
  Field<float> initialEndurance{*this, "EnduranceInitiale"};
  // EntryTable::horseEndurance reads this column and not endurance, so a change to endurance alone
  // doesn't show there.
  Field<float> currentEndurance{*this, "EnduranceActuelle"};
  Field<float> acceleration{*this, "Acceleration"};
  Field<float> initialAcceleration{*this, "AccelerationInitiale"};
  Field<float> technique{*this, "Technique"};
  Field<float> resistance{*this, "Resistance"};
  Field<float> initialResistance{*this, "ResistanceInitiale"};
  Field<float> discipline{*this, "Discipline"};
  Field<float> progression{*this, "Progression"};
  Field<float> transmission{*this, "Transmission"};
  Field<float> temperament{*this, "Comportement"};
  Field<float> adaptability{*this, "Adaptabilite"};
  Field<float> form{*this, "Forme"};
  Field<int> knowledge{*this, "Connaissance"};
  Field<int> lessonsTaken{*this, "Connaissance_Cumul"};

  Field<int> preferredPlace{*this, "PrefPlace"};
  Field<int> preferredRail{*this, "PrefCorde"};
  Field<int> preferredSurface{*this, "Pref_eSurface"};
  Field<int> preferredDistance{*this, "Pref_eDistance"};
  Field<int> companion{*this, "Familier"};
  Field<int> earplugs{*this, "Bouchons"};
  Field<int> blinkers{*this, "Oeilleres"};
  Field<int> preferredCompanion{*this, "PrefFamilier"};
  Field<int> preferredEarplugs{*this, "PrefBouchons"};
  Field<int> preferredBlinkers{*this, "PrefOeilleres"};

  Field<int> level{*this, "fkIDNiveauCourse"};
  // The gains bounds of the horse filter are strict: with gainsAbove 1000, a horse at exactly 1000
  // is turned away and one at 1001 passes.
  Field<int> gains{*this, "Gains"};
  Field<int> seasonGains{*this, "GainsAnnee"};
  Field<int> racesRun{*this, "NbrdeCourses"};
  // The endings complete the prefix, as in "NbrPremier", and run from first place to sixth, as
  // many as kPaidPlaces.
  FieldSeries<int> placeCounts{*this, "Nbr", {"Premier", "Deuxieme", "Troisieme", "Quatrieme", "Cinquieme", "Sixieme"}};
  Field<int> lastPlace{*this, "PlaceDerniereCourse"};
  Field<int> lastFieldSize{*this, "NbChevauxDerniereCourse"};
  // Compared strictly as well: weeksSinceRaceAbove 3 takes horses from the fourth week on.
  Field<int> weeksSinceRace{*this, "DernCrs_Sem"};
  Field<float> kmRecord{*this, "RecordKm"};         // milliseconds, on the flat or in harness
  Field<float> secondKmRecord{*this, "RecordKm2"};  // over obstacles or in mounted trot

  FieldSeries<int> rations{*this, "Alim_", kFeedNames};
  FieldSeries<int> preferredRations{*this, "PrefAlim_", kFeedNames};
  ListField<int> knownRations{*this, "Alim_Found_ilist"};
  FieldSeries<int> dietVerdicts{*this, "fkScoreAlim", 5};
  Field<FeedAdvice> feedAdvice{*this, "fkIDConseilAlim"};
  Field<int> advisedFeed{*this, "fkIDAlimentAModif"};
  Field<int> advisedRation{*this, "iAlimAModifQuantite"};

  Field<float> strain{*this, "Blessure"};  // an injury threatens once it exceeds the resistance
  Field<int> weeksInjured{*this, "Blesse"};
  Field<int> weeksIll{*this, "Malade"};
  Field<int> medicalCosts{*this, "FraisMaladie"};
  Field<int> vet{*this, "fkIDVeto"};
  Field<int> farrier{*this, "fkIDMF"};
  Field<int> osteopath{*this, "fkIDOsteo"};
  Field<int> lastOsteopath{*this, "LastfkIDOsteo"};
  Field<int> visitsOfLastOsteopath{*this, "CumulPassagesLastOsteo"};
  Field<bool> farrierCalled{*this, "Soin_MF"};
  Field<bool> vetCalled{*this, "Soin_Veto"};
  Field<bool> osteopathCalled{*this, "Soin_Osteo"};
  Field<int> farrierVisits{*this, "NbPassages_MF"};
  Field<int> weeksUntilOsteopath{*this, "NbSemainesAvantPassage_Osteo"};
  Field<int> weeksUntilVet{*this, "NbSemainesAvantPassage_Veto"};
  Field<float> hoofQuality{*this, "QualiteSabots"};
  Field<int> hoofWeeksLeft{*this, "AgeSabots"};

  Field<int> value{*this, "ValeurPrix"};
  Field<int> highestValue{*this, "RecordValeurPrix"};
  // None is a code of its own. A filter without a saleType takes horses on sale too; only None
  // leaves them out.
  Field<SaleType> saleType{*this, "fkIDVente_Type"};
  Field<int> salePrice{*this, "Vente_Prix"};
  // A number of weeks despite the flag-like column name. Boarding::Only accepts any value but 0,
  // and Boarding::Excluded accepts 0 alone.
  Field<int> boardingWeeks{*this, "bEnPension"};  // 0 for the stable's own horses
  Field<int> boardingFee{*this, "PrixPension"};
  Field<bool> pregnant{*this, "bGrosse"};
  Field<bool> heavilyPregnant{*this, "bGrosse2ePeriode"};
  Field<int> heavyFromWeek{*this, "DateDebut2ePeriode"};
  Field<bool> topStallion{*this, "bTopEtalon"};
};

// A ring of kPlanningWeeks rows for each of the player's horses; GameInfo says which row is this week.
struct PlanningTable : GameTable {
  explicit PlanningTable(TableList& list) : GameTable(list, "Planning") {}

  Field<int> id{*this, "Planning_ID"};
  // FilterPlanningByHorse returns a horse's rows in row order, which need not start at this week.
  // Counting ahead has to wrap: from position 68 of 70, three weeks on is (68 + 3) % 70 = 1.
  Field<int> horse{*this, "fkIDCheval"};
  // A lesson is a range of codes, from Lesson to LastLesson. Code 4 has no name in the enum but is
  // still a lesson, so comparing with Lesson alone would miss it.
  Field<Activity> activity{*this, "Activite"};

  // Only a horse's first row holds these.
  Field<Activity> previousActivity{*this, "Activite_Precedente"};
  Field<int> weeksInActivity{*this, "Duree_Activite"};
  Field<TrainerType> trainer{*this, "TypeEntraineur"};
  Field<int> lad{*this, "fkIDLad"};
  Field<TrainingStyle> outsideStyle{*this, "TrainCentre_Type"};
  Field<int> enduranceWeight{*this, "TrainEntraineur_Endurance"};
  Field<int> speedWeight{*this, "TrainEntraineur_Vitesse"};
  Field<int> accelerationWeight{*this, "TrainEntraineur_Acceleration"};
  Field<int> lessonWeight{*this, "TrainEntraineur_Connaissance"};
  Field<int> techniqueWeight{*this, "TrainEntraineur_Technique"};
  Field<int> behaviourWeight{*this, "TrainEntraineur_Comportement"};
  Field<bool> recoveringFromStrain{*this, "bRecoverBlessure"};
  Field<bool> recoveringForm{*this, "bRecoverForme"};
};

struct KnowledgeTable : GameTable {
  explicit KnowledgeTable(TableList& list) : GameTable(list, "Connaissance") {}

  Field<int> lessonsNeeded{*this, "Duree"};
  Field<int> lessonsInAll{*this, "DureeCumul"};
};

// A row per feed.
struct FeedScoreTable : GameTable {
  explicit FeedScoreTable(TableList& list) : GameTable(list, "ScoreAlimentation") {}

  FieldSeries<int> effects{*this, "", {"Poids", "Appetit", "RecupForme", "HumeurNervo", "Metabolisme"}};
};

struct LevelTable : GameTable {
  explicit LevelTable(TableList& list) : GameTable(list, "NiveauCourse") {}

  // An id and not the words. GameJoins::Text turns it into the chosen language.
  Field<LocalText> name{*this, "fkszIDNiveau"};
};

struct LevelCeilingTable : GameTable {
  explicit LevelCeilingTable(TableList& list) : GameTable(list, "GainsMaxGrp") {}

  Field<int> maxGains{*this, "GainsMax"};
};

// Two rows per level: the lowest price and the highest.
struct HorsePriceTable : GameTable {
  explicit HorsePriceTable(TableList& list) : GameTable(list, "Prix_Cheval") {}

  // The column settles breed and age group, the row settles level and which end of the range.
  Field<int> youngTrot{*this, "Trot_14"};
  Field<int> olderTrot{*this, "Trot_5min"};
  Field<int> youngGallop{*this, "Gallop_15"};
  Field<int> olderGallop{*this, "Gallop_5min"};
};

// Ready-made names, taken before any is made up.
struct HorseNameTable : GameTable {
  explicit HorseNameTable(TableList& list) : GameTable(list, "Chevaux_Names") {}

  Field<std::string> name{*this, "Name"};
  // Names stay in the table after use; this flag alone takes one out of FilterHorseNames.
  Field<bool> used{*this, "bUsed"};
  Field<Sex> sex{*this, "Sexe"};
  Field<Breed> breed{*this, "Race"};
  Field<int> age{*this, "Age"};
};

struct NamePartTable : GameTable {
  explicit NamePartTable(TableList& list) : GameTable(list, "Gen_NomChevaux") {}

  Field<std::string> text{*this, "Nom"};
  // Not the codes of Sex, where Male is 1: here 1 means female. A Sex value must be converted
  // first, as FilterNameParts does.
  Field<int> sex{*this, "Sexe"};  // 0 male, 1 female, anything else either
  // FilterNameParts takes language 2 as no condition, so rows stored with 2 can't be asked for by
  // themselves.
  Field<int> language{*this, "Langue"};
  Field<int> component{*this, "Composant"};
};

struct CoatTable : GameTable {
  explicit CoatTable(TableList& list) : GameTable(list, "TGA_Robe") {}

  Field<int> texture{*this, "fkIDTGA_Robe"};
  Field<int> spotsTexture{*this, "fkIDTGA_Tache"};
};

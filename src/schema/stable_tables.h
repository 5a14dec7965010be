/*
 * Binds the stable side of the game database to C++: stables, players, staff, buildings, loans,
 * and the messages and ads a player receives. Each struct gives its table's name to GameTable, and
 * its members then attach themselves to that table through *this with a column name. This works
 * because a base class is constructed before the members. Links between tables are plain int keys,
 * so nothing here stops a key from being used on the wrong table. The strings must match the
 * database, while the member names are free to change.
 */
#pragma once

#include "schema/field.h"
#include "schema/game_codes.h"
#include "schema/text_ids.h"

struct StableTable : GameTable {
  explicit StableTable(TableList& list) : GameTable(list, "Ecurie") {}

  Field<int> id{*this, "Ecurie_ID"};
  Field<std::string> name{*this, "Nom"};
  Field<std::string> owner{*this, "NomProprietaire"};
  // The link is held on both sides, here and in PlayerTable::stable, so code that changes one has
  // to keep the other in step.
  Field<int> player{*this, "fkIDPlayer"};
  Field<bool> national{*this, "bNationale"};
  Field<int> renown{*this, "Renom"};
  Field<int> seasonGains{*this, "GainsAnnee"};
  Field<int> totalGains{*this, "GainsTotaux"};
  Field<int> horseCount{*this, "NbChevaux"};
  Field<float> scratchScore{*this, "fScoreTemp"};
  // The silks: jacket, sleeves and cap.
  FieldSeries<int> patterns{*this, "fkIDDessin", 3};
  // The three series run in parallel: the same index in each gives the pattern, background and
  // pattern colour of one part of the silks.
  FieldSeries<int> backgroundColors{*this, "fkIDCouleurFond", 3};
  FieldSeries<int> patternColors{*this, "fkIDCouleurDessin", 3};
};

struct PlayerTable : GameTable {
  explicit PlayerTable(TableList& list) : GameTable(list, "Joueurs") {}

  Field<int> id{*this, "Joueur_ID"};
  Field<std::string> login{*this, "Login"};
  Field<std::string> address{*this, "Address"};
  Field<int> stable{*this, "fkIDEcurie"};
  Field<int> location{*this, "fkIDLieu"};
  // A float here but an int in StableTable, so a plain conversion to the stable's value drops the
  // fraction: 12.7 becomes 12.
  Field<float> renown{*this, "Renom"};
  Field<int> treasury{*this, "Tresorerie"};
  Field<int> loan{*this, "fkIDEmprunt"};
  Field<int> loanWeeksLeft{*this, "Emprunt_DureeRest"};
  Field<int> buildingsValue{*this, "ValeurBatiments"};
  Field<int> horsesValue{*this, "ValeurChevaux"};

  // The totals come first, then the items by source of income and kind of expense. All are stored
  // columns and nothing in this struct adds them up, so booking an item does not by itself move a
  // total.
  Field<int> weekResult{*this, "BudgetCourant"};
  Field<int> forecast{*this, "BudgetPrevisionnel"};
  Field<int> income{*this, "BudgetEntrees"};
  Field<int> expenses{*this, "BudgetSorties"};
  Field<int> prizeIncome{*this, "Budget_GainCourse"};
  Field<int> betIncome{*this, "Budget_GainPari"};
  Field<int> saleIncome{*this, "Budget_VenteChevaux"};
  Field<int> boardingIncome{*this, "Budget_Pension"};
  Field<int> loanIncome{*this, "Budget_Emprunt"};
  Field<int> feedCosts{*this, "Budget_AlimChevaux"};
  Field<int> careCosts{*this, "Budget_IntervChevaux"};
  Field<int> trainingCosts{*this, "Budget_TrainChevaux"};
  Field<int> raceCosts{*this, "Budget_FraisCourse"};
  Field<int> salaries{*this, "Budget_Salaire"};
  Field<int> maintenanceSalaries{*this, "Budget_Salaire_Entretien"};
  Field<int> upkeepCosts{*this, "Budget_EntretienBat"};
  Field<int> purchases{*this, "Budget_Achat"};
  Field<int> outsideHelpCosts{*this, "Budget_Externe"};
  Field<int> sundryCosts{*this, "Budget_Divers"};

  Field<int> paperworkLeft{*this, "Solde_OccupationSecretaire"};
  Field<int> upkeepLeft{*this, "Solde_OccupationEntretien"};
  Field<int> horsesWithoutLad{*this, "Solde_OccupationLads"};

  Field<FinancialState> financialState{*this, "Situation_Financiere"};
  // LocalText keys belong to Local_Strings and FormattedText keys to Formated_Strings, and their
  // numbers overlap: 217 is Lad in the first but lies among the tip comments, 199 to 231, in the
  // second. The field's type therefore has to fit its column.
  Field<LocalText> analysis{*this, "fkszID_AnalyseFin"};
  // The text chosen decides which number is shown with it: TreasuryLasts uses weeksOfReserve,
  // TreasuryOverdrawn uses allowedOverdraft. Write the number along with the key.
  Field<FormattedText> treasuryAnalysis{*this, "fkIDformatted_AF_Treso"};
  Field<int> weeksOfReserve{*this, "AF_Xsemaines"};
  Field<FormattedText> loanAnalysis{*this, "fkIDformatted_AF_Emprunt"};
  Field<int> allowedOverdraft{*this, "AF_DecouvertAutorise"};
  Field<LocalText> overdraftWarning{*this, "fkszID_AF_Warning_Decouvert"};
  // Holds a string, not a text key like the analysis columns around it.
  Field<std::string> buildingAdvice{*this, "AF_ConseilHA"};
  Field<LocalText> boxAdvice{*this, "fkszID_AF_PlaceBox"};

  Field<int> totalStakes{*this, "Paris_Enjeux"};
  Field<int> betBalance{*this, "Paris_RapportEnjeuxGains"};
  Field<int> raceBetBalance{*this, "Paris_RapportEnjeuxGains_UneCourse"};
  Field<int> betWinnings{*this, "Paris_Gains"};
};

// The horses, staff and building plots that a player looks after in person.
struct OwnerPlanningTable : GameTable {
  explicit OwnerPlanningTable(TableList& list) : GameTable(list, "Planning_Proprio") {}

  // Sets the width of each entry in slots, so four tasks give 4 x 3 = 12 columns. A higher number
  // needs matching columns in the database.
  static constexpr int kSlotsPerTask = 3;

  Field<int> tokensLeft{*this, "BudgetJeton"};
  // These go by OwnerTask.
  FieldSeries<int> minimumTimes{*this, "TpsMini_", {"Alim", "Train", "Manage", "Bat"}};
  // The order of the suffixes is the order of the indices, so it has to follow OwnerTask and agree
  // with minimumTimes and slots.
  FieldSeries<int> tokensUsed{*this, "Jetons_", {"Alim", "Train", "Manage", "Bat"}};
  // The outer index is the task, the inner one the slot. Every prefix says fkIDCheval, yet the
  // table also covers staff and plots, so look at the task before looking up a key.
  FieldSeries<int> slots[4] = {{*this, "fkIDCheval_Alim", kSlotsPerTask},
                               {*this, "fkIDCheval_Train", kSlotsPerTask},
                               {*this, "fkIDCheval_Manage", kSlotsPerTask},
                               {*this, "fkIDCheval_Bat", kSlotsPerTask}};
};

struct StaffTable : GameTable {
  explicit StaffTable(TableList& list) : GameTable(list, "Personnel_Int") {}

  Field<int> id{*this, "Personnel_Int_ID"};
  Field<int> player{*this, "fkIDJoueur"};  // 0 while looking for work
  Field<StaffType> type{*this, "Type"};
  Field<std::string> name{*this, "Nom"};
  Field<int> salary{*this, "Salaire"};
  Field<bool> dismissed{*this, "A_Virer"};
  Field<float> capacity{*this, "Organisation"};
  // Kept apart from capacity, so that the current value can change without losing the one it
  // started from. Morale is split in the same way.
  Field<float> baseCapacity{*this, "OrganisationDeBase"};
  Field<float> workload{*this, "Occupation"};
  Field<float> spareCapacity{*this, "OccupationDispo"};
  Field<float> stability{*this, "Stabilite"};
  Field<float> morale{*this, "Moral"};
  Field<float> baseMorale{*this, "MoralDeBase"};
  Field<float> previousMorale{*this, "Moral_Precedent"};
  Field<float> moraleBonus{*this, "Moral_Bonus"};
  Field<int> preferredManagement{*this, "eManagementType"};
  // A lad's skills, for the activities from Rest to TechniqueWork.
  ListField<float> baseSkills{*this, "TrainingInit_flist"};
  // Eight columns, where baseSkills is a single list column. An activity's position counted from
  // Rest picks the entry in both, so the suffixes must stay in the order of the activities.
  FieldSeries<float> skills{*this,
                            "Training_",
                            {"Repos", "RemiseEnForme", "CanterEntretien", "CanterVitesse", "CanterEndurance",
                             "CanterAccel", "Comportement", "Technique"}};
};

struct StaffTypeTable : GameTable {
  explicit StaffTypeTable(TableList& list) : GameTable(list, "eTypePerso_Int") {}

  Field<LocalText> name{*this, "fkszIDDesc"};
};

struct OutsideStaffTable : GameTable {
  explicit OutsideStaffTable(TableList& list) : GameTable(list, "Personnel_Ext") {}

  Field<OutsideStaffType> type{*this, "Type"};
  Field<int> fee{*this, "Tarif"};
  Field<float> injurySkill{*this, "Soin_Blessures"};
  Field<float> illnessSkill{*this, "Soin_Maladies"};
};

// The places on the player's ground, each for one type of building.
struct PlotTable : GameTable {
  explicit PlotTable(TableList& list) : GameTable(list, "Batiments") {}

  Field<int> id{*this, "Batiments_ID"};
  Field<LocalText> name{*this, "fkszIDstring"};
  Field<int> building{*this, "fkIDBatiment"};
  // The row in BuildingTable where this plot's type begins. The levels follow one another there,
  // so with a first level of 7 they are rows 7, 8 and 9.
  Field<int> firstLevel{*this, "fkIDBatimentBase"};
  // The dotted path follows fkIDBatimentBase into Batiments_DB and reads Type there. The type thus
  // depends on firstLevel, not on what is built.
  Field<BuildingType> type{*this, "fkIDBatimentBase.Batiments_DB.Type"};
  Field<int> requiredPlot{*this, "fkIDPreRequis"};
  // A building key, not a flag. It is separate from building, so the present building and the
  // coming one can both be recorded, with weeksToBuild for the time left.
  Field<int> underConstruction{*this, "fkIDBatenConstr"};
  Field<int> weeksToBuild{*this, "BuildTimeLeft"};
  Field<bool> weatherSensitive{*this, "bSensiblePluie"};
  Field<bool> buildable{*this, "Dyn_Achetable"};
};

// Three rows in a row for each type: its levels.
struct BuildingTable : GameTable {
  explicit BuildingTable(TableList& list) : GameTable(list, "Batiments_DB") {}

  Field<BuildingType> type{*this, "Type"};
  Field<int> level{*this, "Niveau"};
  Field<int> price{*this, "PrixAchat"};
  Field<int> upkeep{*this, "EntretienParSem"};
  Field<float> renownBonus{*this, "BonusRenom"};
  Field<float> trainingBonus{*this, "BonusTrain"};
  Field<float> upkeepBonus{*this, "BonusEntretien"};
  Field<FormattedText> description{*this, "fkIDformated_Desc"};
};

struct LoanTable : GameTable {
  explicit LoanTable(TableList& list) : GameTable(list, "Emprunt") {}

  Field<int> amount{*this, "Valeur"};
  Field<int> years{*this, "Duree"};
  // Stored, not worked out from amount and years, so changing either leaves it as it was. The term
  // here is in years, while PlayerTable::loanWeeksLeft counts weeks.
  Field<int> weeklyPayment{*this, "Remb_Hebdo"};
};

// A row per difficulty.
struct StartingMoneyTable : GameTable {
  explicit StartingMoneyTable(TableList& list) : GameTable(list, "Ecurie_TuneDeDepart") {}

  Field<int> bettingMoney{*this, "Tune_Paris"};
};

// The events of the calendar that the player means to attend.
struct AgendaTable : GameTable {
  explicit AgendaTable(TableList& list) : GameTable(list, "Agenda") {}

  Field<int> week{*this, "Semaine"};
  Field<EventType> type{*this, "eEvenementType"};
  Field<int> event{*this, "fkIDPlanningAnnee"};
  Field<int> horse{*this, "fkIDCheval"};
  Field<int> jockey{*this, "fkIDJockey"};
  Field<int> restWeeks{*this, "Train_SemainesRepos"};
  // The sale texts are not numbered in calendar order: weeks 10, 26, 38 and 50 use 315, 195, 196
  // and 316. Choose them by name, not by adding to the first.
  Field<FormattedText> text{*this, "fkIDformated"};
};

// The text decides which columns count. FoalBorn, for one, has the dam in horse and the foal in
// secondHorse, while SpringComing needs none of them.
struct InformationTable : GameTable {
  explicit InformationTable(TableList& list) : GameTable(list, "Informations") {}

  Field<InformationType> type{*this, "eType"};
  Field<FormattedText> text{*this, "fkIDformated_Text"};
  Field<int> horse{*this, "fkIDCheval"};
  Field<int> secondHorse{*this, "fkIDCheval2"};
  Field<int> plot{*this, "fkIDBatiment"};
  Field<int> racecourse{*this, "fkIDHippodrome"};
  // Its meaning changes with the text: a level, a cost, a debt, a place, a horse's value or a
  // Planning_Annee key.
  Field<int> number{*this, "DataInt1"};
  Field<std::string> name{*this, "DataString1"};
  Field<bool> read{*this, "DejaLue"};
  Field<bool> fresh{*this, "bToutNeuf"};  // survives the next turn
};

struct NewsTable : GameTable {
  explicit NewsTable(TableList& list) : GameTable(list, "News") {}

  Field<NewsType> type{*this, "eType"};
  Field<FormattedText> text{*this, "fkIDformated_Text"};
  // Columns DataInt1 to DataInt5. For ClimbsRanking the first number is the rank and the first
  // string the name.
  FieldSeries<int> numbers{*this, "DataInt", 5};
  FieldSeries<std::string> strings{*this, "DataString", 5};
};

struct AdTable : GameTable {
  explicit AdTable(TableList& list) : GameTable(list, "Annonces") {}

  Field<AdType> type{*this, "eType"};
  Field<FormattedText> text{*this, "fkIDformated_Text"};
  Field<bool> answered{*this, "DejaRepondue"};
  Field<int> horse{*this, "fkIDCheval"};
  Field<LocalText> magazine{*this, "fkszIDTitreMagazine"};
  // The same column means different things in different ads. The box number is in DataInt4 for a
  // boarding offer, DataInt3 for building work, DataInt5 for an applicant and DataInt1 for a horse
  // for sale, so check the text before reading it.
  FieldSeries<int> numbers{*this, "DataInt", 5};
  FieldSeries<std::string> strings{*this, "DataString", 7};
};

struct BidderTable : GameTable {
  explicit BidderTable(TableList& list) : GameTable(list, "AcheteursEnchere") {}

  Field<std::string> name{*this, "Name"};
};

struct ObjectiveTable : GameTable {
  explicit ObjectiveTable(TableList& list) : GameTable(list, "Objectifs") {}

  // The prize is a horse or a jockey, and the name of the one won goes into the ObjectiveReached
  // message.
  Field<int> rewardHorse{*this, "fkIDCheval"};
  Field<int> rewardJockey{*this, "fkIDJockey"};
  Field<bool> reached{*this, "bReachedNormal"};
};

#pragma once

// Every text that the rules name. The game database stores these keys, and "Local DB" holds the texts in each language.

// Keys of Formated_Strings. The comment lists what the row that carries the text is given, for the text's variables.
enum class FormattedText {
  None = 0,

  // Informations.
  TrainingUnbalanced = 86,  // fkIDCheval
  SpringComing = 129,
  AutumnComing = 130,
  BuildingFinished = 131,      // fkIDBatiment: the slot; DataInt1: the level
  VetChangesRation = 132,      // fkIDCheval
  VetApprovesRation = 133,     // fkIDCheval
  FoalBorn = 134,              // fkIDCheval: the dam; fkIDCheval2: the foal
  HorseInjured = 135,          // fkIDCheval; DataInt1: the costs
  HorseIll = 136,              // fkIDCheval; DataInt1: the costs
  HorseRecovered = 137,        // fkIDCheval
  InDebt = 138,                // DataInt1: the debt
  StaffDelighted = 139,        // DataString1: the name
  StaffMiserable = 140,        // DataString1: the name
  ManagerWarnsOfMorale = 141,  // DataString1: the name
  OutsideHelpHired = 142,      // DataString1: the kind of staff
  SaleReminder = 151,
  FrostClosesAll = 169,
  RainClosesAll = 170,
  TracksReopen = 171,
  OwnHorsePromoted = 173,  // fkIDCheval
  BoardingEnded = 184,     // DataString1: the horse's name
  HorseSold = 186,         // DataString1: the horse's name; DataInt1: its value
  HorseNotSold = 187,      // DataString1: the horse's name
  ObjectiveReached = 310,  // DataString1: the name of the horse or jockey won
  RaceResult = 323,        // fkIDCheval; fkIDHippodrome; DataInt1: the place
  OwnHorseRetired = 343,   // DataString1: the horse's name
  FrostClosesGallops = 357,
  FrostClosesCanterTrack = 358,
  RainClosesGallops = 359,
  RainClosesCanterTrack = 360,
  EntryWithdrawn = 361,  // fkIDCheval; fkIDHippodrome; DataInt1: the race's Planning_Annee key

  // News.
  HorsePromoted = 174,  // DataString1: the name
  HorseRetires = 175,   // DataString1: the name
  ClimbsRanking = 176,  // DataString1: a horse, jockey or stable; DataInt1: the rank

  // Annonces. Boarding offers: DataInt1 the weekly fee, DataInt3 the weeks, DataInt4 a box number.
  BoardingOfferA = 143,
  BoardingOfferB = 146,
  BoardingOfferC = 147,
  BoardingOfferD = 148,
  // DataString1 the building, 2 the builder, 3 the level; DataInt1 the price, 3 a box number.
  BuildingWorkAd = 144,
  // DataString1 the name, 2 a quality, 3 the experience, 4 the job, 5 a closing line; DataInt2 the organisation, 3 the
  // morale, 4 the salary, 5 a box number.
  ApplicantAd = 145,
  // DataString1 an opening, 2 the breed, 3 praise, 4 the name, 5 the level, 6 the owner; DataInt1 a box number, 2 the
  // age, 3 the price.
  HorseForSaleAd = 149,
  SaleInvitationAd = 150,  // DataInt1: the sale's Planning_Annee key

  // The financial analysis in Joueurs.
  TreasuryLasts = 152,      // AF_Xsemaines weeks
  TreasuryOverdrawn = 153,  // AF_DecouvertAutorise is allowed
  OverdraftExceeded = 154,
  NoLoan = 155,
  LoanRunning = 156,
  BuildingAdvice = 157,  // DATASTRING1: the building

  // Auctions.
  FirstOpeningBid = 163,
  LastOpeningBid = 166,
  HigherBid = 167,

  // Agenda: the sales of weeks 10, 26, 38 and 50.
  SpringSale = 315,
  SummerSale = 195,
  AutumnSale = 196,
  WinterSale = 316,

  // Race day.
  FirstTipComment = 199,
  LastTipComment = 231,
  JockeyBrokeGait = 355,
};

// Keys of Local_Strings. A First and a Last enclose texts of which one is drawn.
enum class LocalText {
  None = 0,
  Lad = 217,
  GallopHorse = 233,
  TrotHorse = 234,
  Secretary = 947,
  MaintenanceWorker = 948,
  FirstApplicantQuality = 1455,
  LastApplicantQuality = 1457,
  FirstApplicantExperience = 1458,
  LastApplicantExperience = 1459,
  FirstApplicantClosing = 1460,
  LastApplicantClosing = 1462,
  FirstBuilder = 1465,
  LastBuilder = 1467,
  ThirdLevelWork = 1468,
  SecondLevelWork = 1469,
  FirstLevelWork = 1470,
  FirstSaleOpening = 1471,
  LastSaleOpening = 1476,
  FirstHorsePraise = 1490,
  LastHorsePraise = 1495,
  NoReserveLeft = 1524,
  OverdrawnWithLoan = 1525,
  OverdrawnWithoutLoan = 1526,
  AmpleReserve = 1527,
  FairReserve = 1528,
  ThinReserve = 1529,
  OverdraftWarning = 1530,
  BuildMoreBoxes = 1531,
  CreatingCareer = 1751,
  FirstMagazine = 1830,
  LastMagazine = 1833,
};

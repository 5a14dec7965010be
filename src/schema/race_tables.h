/*
 * Declares the columns behind racing: the season's calendar, the meeting in progress with its
 * entries, bets and tips, and the reference tables for categories, purses, courses and tracks. A
 * calendar row describes a race and keeps its last result, while the meeting and entry rows hold
 * the running itself. Most links between tables are plain keys that the caller follows, but a few
 * fields have a path through a link and read the other table directly.
 */
#pragma once

#include "schema/field.h"
#include "schema/game_codes.h"
#include "schema/text_ids.h"

// The races and sales of the season.
struct CalendarTable : GameTable {
  // Sales and races share this table and are told apart by type, so a rule that wants races should
  // filter on it.
  explicit CalendarTable(TableList& list) : GameTable(list, "Planning_Annee") {}

  Field<int> id{*this, "Planning_ID"};
  Field<EventType> type{*this, "eEvenementType"};
  Field<std::string> name{*this, "NomEvt"};
  Field<int> week{*this, "Semaine"};
  Field<int> weekFromNow{*this, "SemaineReportee"};  // past weeks count as next year's
  Field<int> saleNumber{*this, "Vente_Num"};
  Field<int> nextSale{*this, "fkIDNextVente"};

  Field<int> meeting{*this, "IndexReunion"};
  // The name and its prefix are ids from two different text tables, so each goes through its own
  // overload of GameJoins::Text.
  Field<LocalText> raceName{*this, "fkszIDNomCrs"};
  Field<FormattedText> raceNamePrefix{*this, "fkIDformated_NomCrsPre"};
  Field<RaceType> raceType{*this, "eTypeCrs"};
  // The enum names only 1 and 5. Another stored code would still be a valid value without a name,
  // so a switch on this needs a default.
  Field<RaceConditions> conditions{*this, "fkIDTypeJournee_Crs"};
  Field<int> group{*this, "eGroupe"};
  Field<int> category{*this, "fkIDCategorie"};
  // Follows the race's category to that category's breed. The cell belongs to the category, so
  // races that share a category share it too, and changing a race's category changes its breed.
  Field<Breed> breed{*this, "fkIDCategorie.Categorie.Race"};
  Field<int> distanceClass{*this, "Distance_Crs"};
  Field<int> distance{*this, "Distance_Reelle"};
  Field<int> surface{*this, "eSurface"};
  Field<float> heaviness{*this, "Surface_Lourdeur"};
  Field<int> track{*this, "fkIDPiste"};
  FieldSeries<int> trotTracks{*this, "fkIDTrotPistePoss", 3};
  FieldSeries<int> gallopTracks{*this, "fkIDTrotGallopPoss", 3};

  Field<int> purse{*this, "Crs_Gain"};
  Field<int> prestige{*this, "Crs_GainRate"};  // 0 to 100
  Field<float> purseVariation{*this, "Crs_Variation"};
  // The career gains between which a horse may enter.
  Field<int> minGains{*this, "Crs_GainMin"};
  Field<int> maxGains{*this, "Crs_GainMax"};

  // The result of the last running.
  FieldSeries<int> placedHorses{*this, "fkIDChev_", kPaidPlaces};
  // The three series run in step: one position gives the horse, stable and jockey of the same
  // place. The stable is stored here because the horse's own stable can change after the race.
  FieldSeries<int> placedStables{*this, "fkIDEcurie_", kPaidPlaces};
  FieldSeries<int> placedJockeys{*this, "fkIDJockey_", kPaidPlaces};
};

// The races of the meeting in progress, in running order.
struct MeetingRaceTable : GameTable {
  explicit MeetingRaceTable(TableList& list) : GameTable(list, "CurrentRace_Desc") {}

  Field<int> race{*this, "fkIDCourse"};
  Field<bool> done{*this, "bDone"};
  Field<int> fieldSize{*this, "NbInsc"};
  Field<bool> playerEntered{*this, "bInscriptionCourse"};
  Field<float> weather{*this, "Meteo"};
  Field<float> windX{*this, "Vent_X"};
  Field<float> windZ{*this, "Vent_Z"};
};

// One row per runner. FilterEntriesByRace gathers the field of a race, and the last group of
// fields looks through the row's horse and jockey keys.
struct EntryTable : GameTable {
  explicit EntryTable(TableList& list) : GameTable(list, "CurrentRace_Inscriptions") {}

  Field<int> id{*this, "CurrentRace_Inscriptions_ID"};
  Field<int> race{*this, "fkIDCourse"};
  Field<int> horse{*this, "fkIDCheval"};
  Field<int> stable{*this, "fkIDEcurie"};
  Field<int> jockey{*this, "fkIDJockey"};
  Field<int> player{*this, "fkIDJoueur"};
  Field<bool> filler{*this, "bBidon"};  // made up for this race alone
  Field<int> gridSlot{*this, "ClassementGrille"};
  Field<int> handicap{*this, "Handicap"};

  Field<int> place{*this, "Classement"};
  Field<float> time{*this, "Temps"};
  Field<float> kmTime{*this, "AuKm"};
  Field<int> gains{*this, "Gains"};
  // Won is code 0, so a row that has just been reset reads as won until a real outcome is written.
  Field<RaceOutcome> outcome{*this, "Resultat_Course"};
  // Has the same three checkpoints as JockeyCommentTable, so these places can be handed to
  // FilterJockeyComments. It takes a 4 as no condition, not as fourth place.
  FieldSeries<int> checkpointPlaces{*this, "Place", 3};
  Field<FormattedText> firstComment{*this, "fkIDformatedCommentaire1"};
  Field<FormattedText> secondComment{*this, "fkIDformatedCommentaire2"};
  Field<float> temperamentGap{*this, "DifferenceComportement"};

  Field<float> mutuelOdds{*this, "Cote_ParisMutuel"};
  Field<float> bookmakerOdds{*this, "Cote_ParisBookmaker"};
  Field<float> finalOdds{*this, "Cote_Finale"};
  ListField<float> phaseOdds{*this, "Cote_Temporaire_flist"};
  Field<int> oddsTrend{*this, "Variation_CotePariMutuel"};
  ListField<int> ranks{*this, "Classements_Caracs_ilist"};

  // The path names the link column, the table it leads to and the column there. No copy is kept in
  // the entry: the value is the horse's own, and it follows the horse key if that changes.
  Field<float> horsePower{*this, "fkIDCheval.Chevaux.PuissanceCarac"};
  Field<float> horseEndurance{*this, "fkIDCheval.Chevaux.EnduranceActuelle"};
  Field<float> horseAcceleration{*this, "fkIDCheval.Chevaux.Acceleration"};
  Field<float> horseTemperament{*this, "fkIDCheval.Chevaux.Comportement"};
  Field<int> horseSeasonGains{*this, "fkIDCheval.Chevaux.GainsAnnee"};
  Field<float> jockeyTemperament{*this, "fkIDJockey.Jockeys.Comportement"};
  Field<int> jockeySeasonGains{*this, "fkIDJockey.Jockeys.GainsAnnee"};
};

struct JockeyTable : GameTable {
  explicit JockeyTable(TableList& list) : GameTable(list, "Jockeys") {}

  Field<int> id{*this, "Jockeys_ID"};
  Field<std::string> name{*this, "Nom"};
  Field<float> renown{*this, "Renom"};
  // The last letter is written as the single byte E9, é in Latin-1. Typed as é in a UTF-8 source
  // file, it would become two bytes and no longer be the same column name.
  Field<float> lucidity{*this, "Lucidit\xE9"};
  Field<float> temperament{*this, "Comportement"};
  Field<float> experience{*this, "Experience"};
  Field<int> gains{*this, "Gains"};
  Field<int> seasonGains{*this, "GainsAnnee"};
  Field<int> salary{*this, "Salaire"};
  Field<bool> locked{*this, "bLocked"};
  // FilterFreeJockeys wants this set and filler clear, so a free filler is never offered.
  Field<bool> free{*this, "bLibre"};
  Field<bool> filler{*this, "bBidon"};
};

struct JockeyCommentTable : GameTable {
  explicit JockeyCommentTable(TableList& list) : GameTable(list, "CommentaireJockey") {}

  Field<FormattedText> text{*this, "fkIDformatedCommentaire"};
  Field<RaceOutcome> outcome{*this, "Resultat_Course"};
  // A row with 4 here comes up only when that checkpoint is left open, since FilterJockeyComments
  // drops the condition when it is asked for 4.
  FieldSeries<int> checkpointPlaces{*this, "Place", 3};
};

struct BetTable : GameTable {
  explicit BetTable(TableList& list) : GameTable(list, "Paris") {}

  Field<int> player{*this, "fkIDJoueur"};
  Field<int> stake{*this, "Montant"};
  // Tells which kind of odds the bet was made at. The column has the same name as its table.
  Field<OddsKind> oddsKind{*this, "Paris"};
  Field<BetType> type{*this, "TypeParis"};
  // Runners are named by grid slot and not by entry key, so finding a runner takes the race's
  // entries and their gridSlot.
  ListField<int> gridSlots{*this, "Numeros_ilist"};
  // Kept with the bet, apart from the odds in the entry, so later changes to an entry don't alter
  // it.
  FieldSeries<float> bookmakerOdds{*this, "Cote_Bookmaker", {"", "2", "3"}};
  Field<int> payout{*this, "Gains"};
  Field<int> balance{*this, "RapportGains"};
};

struct TipTable : GameTable {
  explicit TipTable(TableList& list) : GameTable(list, "Pronostiques") {}

  // Points to a row of the meeting's own race table. An entry holds the fkIDCourse of its race
  // instead, so the two keys can't be swapped.
  Field<int> meetingRace{*this, "fkIDCurrentRace_Desc"};
  Field<int> tipster{*this, "Type"};
  Field<int> entry{*this, "fkIDCurrentRace_Inscription"};
  Field<int> rank{*this, "Rang"};
  Field<FormattedText> comment{*this, "fkIDformated"};
};

struct CategoryTable : GameTable {
  explicit CategoryTable(TableList& list) : GameTable(list, "Categorie") {}

  Field<LocalText> name{*this, "fkszIDCategorie"};
  Field<Breed> breed{*this, "Race"};
  Field<int> minAge{*this, "AgeMini"};
  Field<int> maxAge{*this, "AgeMaxi"};
  // In metres, by distance class.
  FieldSeries<int> distances{*this, "Dist_", {"TC", "C", "M", "L", "TL"}};
};

// A row per group.
struct PurseTable : GameTable {
  explicit PurseTable(TableList& list) : GameTable(list, "Gain_Course") {}

  Field<int> lowest{*this, "GainMin"};
  Field<int> highest{*this, "GainMax"};
};

struct PlaceChanceTable : GameTable {
  explicit PlaceChanceTable(TableList& list) : GameTable(list, "ChancesDePlace") {}

  Field<float> classDifference{*this, "Difference"};
  Field<float> chance{*this, "Rate"};
};

struct SurfaceTable : GameTable {
  explicit SurfaceTable(TableList& list) : GameTable(list, "Surface_PreProcess") {}

  // One row gives two surface codes, and the breed of the race decides which column applies.
  Field<int> gallop{*this, "eSurface_Galop"};
  Field<int> trot{*this, "eSurface_Trot"};
};

struct RacecourseTable : GameTable {
  explicit RacecourseTable(TableList& list) : GameTable(list, "Hippodromes") {}

  Field<LocalText> town{*this, "fkszID_Ville"};
  // Not a constant: courses of kind Gallop or Trot are moved to the player's country, and only
  // National ones keep theirs.
  Field<int> country{*this, "fkIDPays"};
  Field<RacecourseKind> kind{*this, "eHippo_Race"};
  Field<int> rail{*this, "fkIDCorde"};
  Field<std::string> mesh{*this, "MshName"};
  Field<float> record{*this, "Record"};
  // The link is stored on both sides, here and in TrackTable::racecourse, so a change to one has
  // to be made in the other.
  FieldSeries<int> tracks{*this, "fkIDPiste", 3};
};

struct TrackTable : GameTable {
  explicit TrackTable(TableList& list) : GameTable(list, "Pistes") {}

  Field<int> racecourse{*this, "fkIDHippodrome"};
  Field<int> surface{*this, "eSurface"};
  Field<std::string> mesh{*this, "MshName"};
  Field<std::string> minimap{*this, "TgaName"};
  Field<float> cameraDistance{*this, "Distance_Camera"};
  Field<float> minX{*this, "MinX"};
  Field<float> maxX{*this, "MaxX"};
  Field<float> minZ{*this, "MinZ"};
  Field<float> maxZ{*this, "MaxZ"};
  Field<float> minimapWidthRatio{*this, "RatioLargeurPisteMinimap_Original"};
};

struct CupRaceTable : GameTable {
  explicit CupRaceTable(TableList& list) : GameTable(list, "Coupe") {}

  // Rows with the same number make up one cup. The row's key identifies a single race of it, not
  // the cup.
  Field<int> cup{*this, "NumeroDeCoupe"};
  Field<int> race{*this, "fkIDCourse"};
};

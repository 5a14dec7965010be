/*
 * Ties the table structs, the working views and the texts of "Local DB" to one game database at a
 * time. A bind builds fresh views, binds each registered table and then sets the opening
 * selections. A filter chains conditions on its own view and executes it, and an empty optional
 * leaves its condition open. Texts take another path, through a column named after the chosen
 * language.
 */
#include "schema/game_joins.h"

#include "database/database.h"
#include "schema/working_view.h"

using enum QueryOperator;

namespace {

// The handle used from construction until the first bind, and again after a release.
constexpr int kNoDatabase = 0;

// Turns a caller's "no condition" number into an empty optional: Unless(0, 0) is empty, Unless(0,
// 7) is 7. A value that is already empty stays empty.
std::optional<int> Unless(int wildcard, std::optional<int> value) { return value == wildcard ? std::nullopt : value; }

}  // namespace

// The handle is fixed when a view is built, so another database needs a whole new set. The entries
// view also lists its links to the horse and the jockey, which EntryTable's joined fields read.
struct GameJoins::Views {
  Views(DatabaseManager& manager, int game)
      : planning(manager, game, "SubsetPlanning", 24, {"Planning"}),
        staff(manager, game, "SubsetPersoInt", 25, {"Personnel_Int"}),
        horses(manager, game, "Subset Chevaux", 26, {"Chevaux"}),
        entries(manager, game, "Subset Insc", 27,
                {"CurrentRace_Inscriptions", "CurrentRace_Inscriptions.fkIDCheval.Chevaux",
                 "CurrentRace_Inscriptions.fkIDJockey.Jockeys"}),
        calendar(manager, game, "Subset Planning annee", 28, {"Planning_Annee"}),
        nameParts(manager, game, "Subset Gen nom chevaux", 29, {"Gen_NomChevaux"}),
        jockeyComments(manager, game, "Subset Commentaire jockey", 30, {"CommentaireJockey"}),
        freeJockeys(manager, game, "Subset Jockey Insc", 31, {"Jockeys"}),
        horseNames(manager, game, "Subset Chevaux noms", 32, {"Chevaux_Names"}) {}

  WorkingView planning, staff, horses, entries, calendar, nameParts, jockeyComments, freeJockeys, horseNames;
};

GameJoins::GameJoins(DatabaseManager& manager)
    : manager_(manager), views_(std::make_unique<Views>(manager, kNoDatabase)) {}

// Defined here because destroying the unique_ptr needs the complete Views, which the header only
// declares.
GameJoins::~GameJoins() = default;

void GameJoins::BindGameDatabase(int handle) {
  // The old views go first. Assignment alone would build the new set while the old one, with the
  // same names and numbers, still existed.
  views_.reset();
  views_ = std::make_unique<Views>(manager_, handle);
  gameDatabase_ = manager_.GetConcreteDatabase(handle);
  // Looked up again at each bind, so the texts stay empty before the first one, even if "Local DB"
  // is already loaded.
  localDatabase_ = manager_.GetConcreteDatabase(manager_.FindDatabase("Local DB"));
  for (GameTable* table : tables_) table->Bind(GameDatabase());

  // These selections leave planning, staff, entries and calendar open. The horse call also
  // overwrites horseFilter, so conditions set before a bind are lost.
  FilterPlanningByHorse(0);
  FilterStaffByPlayer(0);
  FilterHorses({.boarding = Boarding::Included});
  FilterEntriesByRace(0);
  FilterCalendar({});
}

// Runs the whole bind on the empty handle, so the views are rebuilt and the horse filter is
// replaced here too.
void GameJoins::ReleaseGameDatabase() { BindGameDatabase(kNoDatabase); }

Database* GameJoins::GameDatabase() const { return gameDatabase_.Get(); }

void GameJoins::SetLanguage(std::string_view language) { language_ = language; }

std::string GameJoins::Text(LocalText id) const { return LocalDatabaseText("Local_Strings.", CodeOf(id)); }

std::string GameJoins::Text(FormattedText id) const { return LocalDatabaseText("Formated_Strings.", CodeOf(id)); }

// The table name comes with its dot, and the language completes the path to the column. The row is
// found by key, not by position.
std::string GameJoins::LocalDatabaseText(std::string_view table, int key) const {
  if (!localDatabase_) return {};
  return localDatabase_.Get()->GetStringData(std::string(table) + language_, RowRefMode::Key, key);
}

// Works backwards from the words to their row, then reads that row in the chosen column. A text
// found at row 12 of another language returns row 12 of the chosen one. The match is exact and the
// first one wins.
std::string GameJoins::InChosenLanguage(const std::string& text) const {
  const Table* texts = localDatabase_ && !text.empty() ? localDatabase_.Get()->FindTable("Local_Strings") : nullptr;
  const Column* chosen = texts ? texts->GetColumnByName(language_) : nullptr;
  if (!chosen) return text;
  // The chosen language first, since another may use the same words for a different text.
  std::vector<const Column*> languages = {chosen};
  // Column 0 is not searched. The chosen column comes round a second time, which costs time on a
  // miss but can't change the result.
  for (int column = 1; column < texts->GetNumColumns(); ++column) languages.push_back(texts->GetColumn(column));
  for (const Column* language : languages) {
    for (int row = 0; row < texts->GetNumRows(); ++row) {
      if (language->GetString(row) == text) return chosen->GetString(row);
    }
  }
  return text;
}

std::optional<int> GameJoins::LanguageKey() const {
  if (!localDatabase_) return std::nullopt;
  return localDatabase_.Get()->GetIntData("Options.fkIDLanguage", RowRefMode::Index, 0);
}

Keys GameJoins::FilterPlanningByHorse(int horse) {
  return views_->planning.Where(planning.horse, Equal, Unless(0, horse)).Execute();
}

Keys GameJoins::FilterStaffByPlayer(int player) {
  return views_->staff.Where(staff.player, Equal, Unless(0, player)).Execute();
}

Keys GameJoins::FilterHorses(const HorseFilter& filter) {
  // Kept, so that a later ApplyHorseFilter repeats these conditions until they are changed or
  // reset.
  horseFilter = filter;
  return ApplyHorseFilter();
}

// The conditions that turn most horses away come first.
Keys GameJoins::ApplyHorseFilter() {
  const HorseFilter& filter = horseFilter;
  WorkingView& view = views_->horses;
  // A sire, dam or gainsAbove of 0 is dropped here, but a stable or level of 0 is a real
  // condition. Bounds are strict: ageAbove 2 with ageBelow 5 leaves ages 3 and 4.
  view.Where(horses.stable, Equal, filter.stable)
      .Where(horses.sire, Equal, Unless(0, filter.sire))
      .Where(horses.dam, Equal, Unless(0, filter.dam))
      .Where(horses.level, Equal, filter.level)
      .Where(horses.age, LessThan, filter.ageBelow)
      .Where(horses.age, GreaterThan, filter.ageAbove)
      .Where(horses.breed, Equal, filter.breed)
      .Where(horses.sex, Equal, filter.sex)
      .Where(horses.saleType, Equal, filter.saleType)
      .Where(horses.gains, GreaterThan, Unless(0, filter.gainsAbove))
      .Where(horses.gains, LessThan, filter.gainsBelow)
      .Where(horses.weeksSinceRace, GreaterThan, filter.weeksSinceRaceAbove)
      .Where(horses.status, Equal, filter.status)
      .Where(horses.stable, Different, filter.notOfStable);
  if (filter.boarding != Boarding::Included) {
    view.Where(horses.boardingWeeks, filter.boarding == Boarding::Only ? Different : Equal, 0);
  }
  if (filter.inAStable) view.Where(horses.stable, Different, 0);
  if (filter.scored) view.WhereNotZero(horses.scratchScore);
  return view.Execute();
}

Keys GameJoins::FilterEntriesByRace(int race) {
  return views_->entries.Where(entries.race, Equal, Unless(0, race)).Execute();
}

Keys GameJoins::FilterCalendar(const CalendarFilter& filter) {
  return views_->calendar.Where(calendar.week, Equal, filter.week)
      .Where(calendar.type, Equal, filter.type)
      .Where(calendar.breed, Equal, filter.breed)
      .Where(calendar.group, Equal, filter.group)
      .Where(calendar.meeting, Equal, filter.meeting)
      .Execute();
}

Keys GameJoins::FilterNameParts(Sex sex, int language, int component) {
  // Turns away the other sex instead of asking for the given one, so that parts fit for either sex
  // stay in. Male excludes code 1 and Female excludes code 0.
  const int otherSex = CodeOf(sex) == kAnyValue ? kAnyValue : sex == Sex::Male ? 1 : 0;
  return views_->nameParts.Where(nameParts.sex, Different, otherSex)
      .Where(nameParts.language, Equal, Unless(kAnyNameLanguage, language))
      .Where(nameParts.component, Equal, component)
      .Execute();
}

Keys GameJoins::FilterJockeyComments(const std::array<int, 3>& places, RaceOutcome outcome) {
  WorkingView& view = views_->jockeyComments;
  // One condition per checkpoint. Places {1, 4, 2} ask for first at the first checkpoint and
  // second at the third, and leave the middle one open.
  for (int i = 0; i < jockeyComments.checkpointPlaces.size(); ++i) {
    view.Where(jockeyComments.checkpointPlaces[i], Equal, Unless(kAnyPlace, places[i]));
  }
  return view.Where(jockeyComments.outcome, Equal, outcome).Execute();
}

// With refresh false, the keys can include a jockey who has stopped being free since the last
// refresh.
Keys GameJoins::FilterFreeJockeys(bool refresh) {
  return views_->freeJockeys.Where(jockeys.filler, Equal, false).Where(jockeys.free, Equal, true).Execute(refresh);
}

// Selecting a name does not mark it as used. Until the caller sets that flag, the same names come
// back.
Keys GameJoins::FilterHorseNames(int age, Breed breed, Sex sex) {
  return views_->horseNames.Where(horseNames.used, Equal, false)
      .Where(horseNames.sex, Equal, sex)
      .Where(horseNames.breed, Equal, breed)
      .Where(horseNames.age, Equal, age)
      .Execute();
}

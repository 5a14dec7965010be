/*
 * Builds a race for tests, either on an oval in an empty database or on a track of the built game.
 * The constructor binds one of the two databases, and EnterRace then fills in the race, its
 * meeting and one horse and jockey for each runner. Host creates the world from that setup and
 * passes the fixture itself, whose last two methods write results back to the tables.
 */
#include "tests/support/race_fixture.h"

#include <filesystem>
#include <stdexcept>

#include "actors/actor_world.h"
#include "schema/level_class.h"
#include "tests/support/project_paths.h"
#include "tools/courses/course_layout.h"
#include "tools/courses/course_spline.h"
#include "tools/mesh/scene_writer.h"

namespace {

constexpr const char* kOvalMesh = "oval.msh";

ColumnType ColumnTypeOf(CellType type) {
  constexpr ColumnType kTypes[] = {ColumnType::Int, ColumnType::Float, ColumnType::String, ColumnType::IntList,
                                   ColumnType::FloatList};
  // The code of the cell type is the index, so the table must keep the order of that enum.
  return kTypes[CodeOf(type)];
}

int AddOval(GameJoins& joins, Hand hand) {
  // The sign swaps the two bend centres, so the same oval is run the other way round.
  const float x = hand == Hand::Right ? 230.0f : -230.0f;
  MshScene scene;
  scene.path = BuildCourseSpline(CourseLayout({.hand = hand, .runIn = 350, .bends = {{-x, 0, 140}, {x, 0, 140}}}));
  // The path is relative, so the spline lands in the current working directory.
  if (!WriteScene(scene, std::string("msh/hippo/splines/") + kOvalMesh)) throw std::runtime_error("no spline");

  const int racecourse = joins.racecourses.Add();
  joins.racecourses.rail.Set(racecourse, hand == Hand::Left ? 1 : 2);
  // Any time below this becomes the record in UpdateTrackRecord.
  joins.racecourses.record.Set(racecourse, 200000);
  const int track = joins.tracks.Add();
  joins.tracks.racecourse.Set(track, racecourse);
  joins.tracks.surface.Set(track, CodeOf(CourseSurface::Sand));
  joins.tracks.mesh.Set(track, kOvalMesh);
  return track;
}

void DrawBetween(const Field<float>& field, int key, float lowest, float highest) {
  field.Set(key, Lerp(lowest, highest, RandUnit()));
}

int AddHorse(const HorseTable& horses, int level) {
  const int horse = horses.Add();
  // Level 1 starts at kLowestBandStart and level 3 two widths above it; the three abilities are
  // drawn from within that band.
  const float band = kLowestBandStart + kBandWidth * static_cast<float>(level - 1);
  for (const Field<float>* ability : {&horses.power, &horses.endurance, &horses.acceleration}) {
    DrawBetween(*ability, horse, band, band + kBandWidth);
  }
  // Has to follow the loop, which draws the endurance that is copied here.
  horses.currentEndurance.Set(horse, horses.endurance[horse]);
  DrawBetween(horses.mass, horse, 580, 620);
  DrawBetween(horses.groundSensitivity, horse, 1, 99);
  DrawBetween(horses.temperament, horse, 1, 99);
  DrawBetween(horses.technique, horse, 0, 60);
  DrawBetween(horses.form, horse, 80, 95);
  horses.preferredPlace.Set(horse, RandBelow(kPlacementCount));
  horses.preferredCompanion.Set(horse, RandBelow(2));
  horses.preferredEarplugs.Set(horse, RandBelow(2));
  horses.preferredDistance.Set(horse, RandBelow(5) + 1);
  return horse;
}

// Its files are linked into the working directory.
void BindBuiltGame(DatabaseManager& databases, GameJoins& joins) {
  for (const auto& entry : std::filesystem::directory_iterator(GamePath(""))) {
    // Throws if the name exists already, so the working directory must not be the installation
    // folder itself.
    std::filesystem::create_symlink(entry.path(), entry.path().filename());
  }
  const int handle = databases.CreateDatabase(kGameDatabaseName);
  if (databases.GetConcreteDatabase(handle)->Load("Database/Career.zdb") != FileStatus::Ok) {
    throw std::runtime_error("the game has not been built");
  }
  joins.BindGameDatabase(handle);
}

}  // namespace

int BindEmptyGameDatabase(DatabaseManager& databases, GameJoins& joins) {
  const int handle = databases.CreateDatabase(kGameDatabaseName);
  for (const GameTable* gameTable : joins.Tables()) {
    Table& table = databases.GetConcreteDatabase(handle)->AddTable(gameTable->Name());
    // When the first path ends in _ID, the loop below adds that column; otherwise the table gets
    // an ID column here. The list of paths must not be empty.
    if (!gameTable->Paths().front()->Path().ends_with("_ID")) table.AddColumn("ID", ColumnType::Int);
    for (const BoundPath* path : gameTable->Paths()) {
      // A path A.B gives the column B. A.B.C leaves B.C, whose dot shows that it leads on through
      // another table, so no column is added.
      const std::string column = path->Path().substr(path->Path().find('.') + 1);
      if (column.find('.') == std::string::npos) table.AddColumn(column, ColumnTypeOf(path->Type()));
    }
  }
  joins.BindGameDatabase(handle);
  return handle;
}

void EnterRace(GameJoins& joins, const RaceTerms& terms) {
  // Seeding comes first, and the draws follow in a fixed order: wind, then jockey and horse for
  // each runner. An extra draw in between would change the later values for the same seed.
  SeedRandom(terms.seed);
  const int race = joins.calendar.Add();
  joins.calendar.raceType.Set(race, terms.type);
  joins.calendar.group.Set(race, terms.level);
  joins.calendar.distance.Set(race, terms.distance);
  joins.calendar.distanceClass.Set(race, 2);
  joins.calendar.track.Set(race, terms.track != 0 ? terms.track : AddOval(joins, terms.hand));

  const int meetingRace = joins.meetingRaces.Add();
  joins.meetingRaces.race.Set(meetingRace, race);
  joins.meetingRaces.fieldSize.Set(meetingRace, terms.runners);
  DrawBetween(joins.meetingRaces.windX, meetingRace, -2.8f, 2.8f);
  DrawBetween(joins.meetingRaces.windZ, meetingRace, -2.8f, 2.8f);
  joins.meetingRaces.weather.Set(meetingRace, terms.weather);
  // The info table is used as a single row, so one that a loaded game brings along is kept.
  if (joins.info.Count() == 0) joins.info.Add();
  joins.info.meetingRace.Set(meetingRace);
  joins.info.difficulty.Set(Difficulty::Normal);

  for (int slot = 1; slot <= terms.runners; ++slot) {
    const int jockey = joins.jockeys.Add();
    DrawBetween(joins.jockeys.temperament, jockey, 1, 99);
    joins.jockeys.experience.Set(jockey, 50);
    const int entry = joins.entries.Add();
    joins.entries.race.Set(entry, race);
    joins.entries.horse.Set(entry, AddHorse(joins.horses, terms.level));
    joins.entries.jockey.Set(entry, jockey);
    joins.entries.gridSlot.Set(entry, slot);
  }
}

TestRace::TestRace(const RaceTerms& terms) {
  // Tables must be bound before EnterRace adds rows. With a given track no oval is written, so
  // nothing goes through the links into the built game's msh folder.
  if (terms.track != 0) {
    BindBuiltGame(databases, joins);
  } else {
    BindEmptyGameDatabase(databases, joins);
  }
  EnterRace(joins, terms);
  // Points at a member, so the fixture must stay in place while the setup is used.
  setup.databases = &databases;
  setup.horseCount = terms.runners;
}

int TestRace::AddPlayer(const std::string& login, int entry) {
  const int player = joins.players.Add();
  joins.players.login.Set(player, login);
  joins.entries.player.Set(entry, player);
  return player;
}

WorldServer& TestRace::Host() {
  // The world is handed this fixture and must not outlive it. A second call builds the new world
  // before the old one is destroyed.
  world = std::make_unique<WorldServer>(setup, *this);
  world->PlaceHorsesAtStart();
  return *world;
}

void TestRace::UpdateTrackRecord(int racecourse, float time) {
  // Only a faster time counts: with 200000 stored, 61500 replaces it, and a later 62000 changes
  // nothing.
  joins.racecourses.record.Set(racecourse, std::min(joins.racecourses.record[racecourse], time));
}

int TestRace::AddInformation(InformationType type, FormattedText text) {
  const int information = joins.informations.Add();
  joins.informations.type.Set(information, type);
  joins.informations.text.Set(information, text);
  return information;
}

/*
 * Builds a small game in a scratch folder, with tables, one mesh and a course of actors, and
 * checks what the actor world draws and plays from it. Each test first adds its actors to the
 * course and then calls Init, which creates the sound world and the actor world on top of it.
 * Recording drivers stand in for graphics and sound, so the results are read from their lists of
 * draws and plays.
 */
#include "actors/actor_world.h"

#include <gmock/gmock.h>

#include "actors/sound_world.h"
#include "core/random.h"
#include "database/database_manager.h"
#include "scene/camera.h"
#include "tests/support/log_capture.h"
#include "tests/support/recording_driver.h"
#include "tests/support/recording_sound.h"
#include "tests/support/scratch_directory.h"
#include "tools/mesh/scene_builder.h"
#include "tools/mesh/scene_writer.h"
#include "tools/tables/table_reader.h"
#include "tools/tables/text_catalog.h"

namespace {

// Some rows are bad on purpose: directory 2 climbs out of the game's folder and takes the thief's
// mesh with it, sound 6 does the same by its file name, and category 3 has no sounds.
constexpr char kTables[] = R"(
[directory]
IDdirectory:int | szDirectory:string
1 | props
2 | props/../..

[MSH]
IDmsh:int | fkIDdirectory:int | szMSH:string
1 | 1 | crate.msh
2 | 2 | crate.msh

[STA_actors]
IDactor:int | actor_sz_enum:string | fkIDbehavior:int | fkIDMSH:int | fkIDsoundgroup:int
1 | crate | 1 | 1 | 0
2 | birds | 1 | 0 | 7
3 | crowd | 1 | 0 | 8
4 | thief | 1 | 2 | 0
5 | mill  | 2 | 1 | 0

[STA_soundgroups]
IDsoundgroup:int | soundgroup_sz_description:string | soundgroup_f_minradiusfactor:float | soundgroup_f_maxradiusfactor:float
7 | BIRDS | 3 | 10
8 | CROWD | 3 | 10

[STA_soundcategories]
IDsoundcategory:int | soundcategory_sz_description:string | soundcategory_i_silence:int | fkIDsoundgroup:int
1 | song   | 4 | 7
2 | murmur | 0 | 8
3 | empty  | 1 | 8

[STA_sounds]
IDsound:int | sound_sz_description:string | sound_sz_filename:string | sound_i_priority:int | fkIDsoundcategory:int
1 | a | lark.wav      | 1 | 1
2 | b | wren.wav      | 1 | 1
3 | c | crow.wav      | 2 | 1
4 | d | murmur.wav    | 1 | 2
5 | e | missing.wav   | 9 | 2
6 | f | ../secret.wav | 1 | 2
)";

class ActorWorldTest : public testing::Test {
 protected:
  ActorWorldTest() {
    directory.Write("scenery.tbl", kTables);
    ReadTableFile("scenery.tbl", TextCatalog(),
                  *databases.GetConcreteDatabase(databases.CreateDatabase(kGameDatabaseName)));
    SceneBuilder crate;
    crate.AddClip({.name = "turn", .frameCount = 24}, [material = crate.AddMaterial({})](int, int) {
      return Model{{material, BoxShape({-1, 0, -1}, {1, 1, 1})}};
    });
    EXPECT_TRUE(WriteScene(crate.Scene(), "props/crate.msh"));
  }

  ActorWorld& Init() {
    // The world holds a pointer to the sound world, so this one is made first and, being declared
    // first, is destroyed last.
    sounds.emplace(sound);
    world.emplace(driver, &*sounds, course.Scene(), databases);
    world->InitFromScene();
    return *world;
  }

  // The sound world needs several updates to react to a new position, so the number of them is
  // part of what a test checks.
  void Listen(const Vector3& position, int updates, float elapsed = 0.1f) {
    world->SetListenerPosition(position);
    while (updates-- > 0) sounds->Update(elapsed, 1);
  }

  ScratchDirectory directory;
  LogCapture log;
  DatabaseManager databases;
  RecordingDriver driver;
  RecordingSound sound;
  SceneBuilder course;
  std::optional<SoundWorld> sounds;
  std::optional<ActorWorld> world;
};

TEST_F(ActorWorldTest, KnownActorsStandWhereTheSceneSaysAndOnlyAnimatedOnesPlay) {
  course.AddActor("yard", "crate", {2, 0, 20});
  course.AddActor("yard", "unicorn", {900, 0, 0});
  course.AddActor("yard", "mill", {-4, 0, 30});
  course.AddActor("yard", "crate", {0, 0, -50});
  course.Scene().propertySets[0].items.push_back({.valueA = 99});
  // Reading the scene a second time must replace the groups, not add to them.
  Init().InitFromScene();

  ASSERT_EQ(world->Groups().size(), 1U);
  const ActorGroup& yard = world->Groups()[0];
  EXPECT_EQ(yard.Get(1), nullptr);
  EXPECT_EQ(yard.Get(4), nullptr);
  // The known actors span x from -4 to 2 and z from -50 to 30, so the middle is (-1, 0, -10) and
  // the radius is half the longer side, 80 / 2 = 40. The unicorn at x 900 is unknown and does not
  // count.
  EXPECT_EQ(yard.centre, (Vector3{-1, 0, -10}));
  EXPECT_EQ(yard.radius, 40);

  world->Update(0.125f, 2);
  EXPECT_EQ(yard.Get(0)->Mesh()->Time(), 0);
  // Two steps of 0.125 make 0.25. The crate uses the same mesh but has another behavior, and its
  // time stays at 0.
  EXPECT_EQ(yard.Get(2)->Mesh()->Time(), 0.25f);

  const MshCamera camera(kMshDefaultFieldOfView, 1, 1, 100);
  world->SetCamera(&camera);
  world->SubmitMeshes();
  // The crate at z -50 is outside the camera's view, which leaves two of the three meshes.
  ASSERT_EQ(driver.draws.size(), 2U);
  EXPECT_EQ(driver.draws[0].world.Position(), (Vector3{2, 0, 20}));
  EXPECT_EQ(driver.draws[1].world.Position(), (Vector3{-4, 0, 30}));
}

TEST_F(ActorWorldTest, PathsFromTheDatabaseStayInTheGamesFolder) {
  course.AddActor("yard", "thief", {});
  // The actor itself still exists; it merely has no mesh.
  EXPECT_EQ(Init().Groups()[0].Get(0)->Mesh(), nullptr);
  EXPECT_THAT(sound.files, testing::Not(testing::Contains("../secret.wav")));
  EXPECT_TRUE(log.Contains("props/../../crate.msh lies outside"));
  EXPECT_TRUE(log.Contains("../secret.wav lies outside"));
}

TEST_F(ActorWorldTest, ALoopStartsOnceEachTimeTheListenerComesWithinReach) {
  // The last argument scales the sound group's factors: 3 * 2 = 6 is the near distance and 10 * 2
  // = 20 the reach. A listener at x 80 is exactly 20 away and hears nothing, while one at 81 is
  // within reach.
  course.AddActor("stand", "crowd", {100, 0, 0}, 2);
  Init();
  Listen({80, 0, 0}, 9);
  EXPECT_TRUE(sound.plays.empty());

  Listen({81, 0, 0}, 2);
  EXPECT_TRUE(sound.plays.empty()) << "it is switched on only after the second of these updates";
  // Fifty more updates must not start the loop again while the listener stays near.
  Listen({81, 0, 0}, 50);
  ASSERT_EQ(sound.plays.size(), 1U);
  EXPECT_EQ(sound.plays[0].file, "murmur.wav");
  EXPECT_TRUE(sound.plays[0].loop);
  EXPECT_EQ(sound.plays[0].source.minDistance, 6);
  EXPECT_EQ(sound.plays[0].source.position.x, 100);

  Listen({}, 2);
  EXPECT_TRUE(sound.liveSources.empty());
  Listen({100, 0, 0}, 4);
  EXPECT_EQ(sound.plays.size(), 2U);

  world.reset();
  sounds.reset();
  EXPECT_TRUE(sound.liveSources.empty());
  EXPECT_TRUE(sound.liveSamples.empty());
}

TEST_F(ActorWorldTest, SoundsArePickedByPriorityWithSilencesBetween) {
  SeedRandom(1);
  course.AddActor("wood", "birds", {});
  Init();
  Listen({}, 2);
  int updatesSincePlay = 0;
  for (size_t plays = sound.plays.size(); plays < 400; ++updatesSincePlay) {
    Listen({}, 1);
    if (sound.plays.size() == plays) continue;
    // At 0.1 seconds an update, this allows 1.9 to 6.1 seconds between plays, around the
    // category's silence of 4.
    EXPECT_THAT(updatesSincePlay, testing::AllOf(testing::Ge(19), testing::Le(61)));
    updatesSincePlay = 0;
    ++plays;
  }
  // The priorities 1, 1 and 2 act as weights: of 400 plays a quarter go to lark.wav and half to
  // crow.wav.
  EXPECT_NEAR(std::ranges::count(sound.plays, "lark.wav", &RecordingSound::Play::file), 100, 25);
  EXPECT_NEAR(std::ranges::count(sound.plays, "crow.wav", &RecordingSound::Play::file), 200, 25);
}

TEST_F(ActorWorldTest, ActorsBeyondTheLastEmitterSlotAreSilent) {
  // Actors 0 to 511 fill the 512 emitter slots, so number 512 is the first without one.
  for (int i = 0; i < 513; ++i) course.AddActor("wood", "birds", {});
  EXPECT_NE(Init().Groups()[0].Get(511)->Emitter(), nullptr);
  EXPECT_EQ(world->Groups()[0].Get(512)->Emitter(), nullptr);
}

}  // namespace

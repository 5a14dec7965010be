/*
 * Starts the game inside the test with a script that holds the declarations of all natives, and
 * checks that the program binds each of them.
 */
#include <gmock/gmock.h>

#include "app/game_app.h"
#include "core/paths.h"
#include "platform/files.h"
#include "script/parser.h"
#include "tests/play/harness/game.h"

namespace {

TEST(Natives, AllThatTheScriptsDeclareAreBound) {
  Game game({640, 480});
  game.Configure();
  std::string script;
  for (const std::string& file : FileList(game.Path("scripts/natives/*.znd"))) {
    script += game.ReadFile("scripts/natives/" + file);
  }
  int declared = 0;
  for (size_t at = 0; (at = script.find("\nextern func ", at + 1)) != std::string::npos;) ++declared;
  EXPECT_EQ(declared, 506);
  // The constructor quits at once, so Run returns without a game being played.
  game.WriteFile("scripts/game.znd", script +
                                         "export func void VLConstructor() { QuitGame(); }\n"
                                         "export func void VantrelDestructor() {}\n");

  // The working directory belongs to the whole process, so it is put back for the tests that
  // follow.
  const std::string previous = platform::WorkingDirectory();
  ASSERT_TRUE(platform::SetWorkingDirectory(game.Path("")));
  GameApp app(false);
  ASSERT_EQ(app.Run(""), ExitCode::Success);
  EXPECT_THAT(app.Scripts().GetMachine().GetUnboundExterns(), testing::IsEmpty());
  app.Shutdown();
  platform::SetWorkingDirectory(previous);
}

}  // namespace

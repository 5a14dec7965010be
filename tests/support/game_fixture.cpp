/*
 * Loads the local and the game database from the installation folder, then binds the server to the
 * game. Start seeds the generator before it makes the world, so that a seed decides the draws.
 */
#include "tests/support/game_fixture.h"

#include <stdexcept>

#include "core/random.h"
#include "tests/support/project_paths.h"

namespace {

int Load(DatabaseManager& databases, std::string_view name, const std::string& file) {
  const int handle = databases.CreateDatabase(name);
  if (databases.GetConcreteDatabase(handle)->Load(file) != FileStatus::Ok)
    throw std::runtime_error("cannot load " + file);
  return handle;
}

}  // namespace

TestGame::TestGame(const std::string& file) {
  // Must come before the loads, whose paths are relative. previousDirectory_ was filled before
  // this body ran, so the destructor can go back.
  std::filesystem::current_path(GamePath(""));
  Load(databases, "Local DB", "Database/Local.zdb");
  handle = Load(databases, "Game", file);
  server.SetLanguage("English");
  server.BindGameDatabase(handle);
  SeedRandom(1);
}

TestGame::~TestGame() { std::filesystem::current_path(previousDirectory_); }

void TestGame::Start(uint32_t seed, int cup) {
  SeedRandom(seed);
  server.GenerateNewGame(handle, cup);
}

std::vector<VM_CMessage> TestGame::Sent(std::string_view name) const {
  std::vector<VM_CMessage> sent = messages;
  std::erase_if(sent, [&](const VM_CMessage& message) { return message.GetArg(0).GetString() != name; });
  return sent;
}

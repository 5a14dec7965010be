#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "database/database_manager.h"
#include "game/game_server.h"
#include "script/message.h"
#include "script/natives/environment_lib.h"
#include "tests/support/log_capture.h"

// A game server without a GUI, bound to a game database as it comes from a file. It works in the installation folder,
// where the racecourses are.
class TestGame {
 public:
  explicit TestGame(const std::string& file = "Database/Career.zdb");
  ~TestGame();

  // Seeds the generator and makes the world.
  void Start(uint32_t seed, int cup = 0);
  // The messages of this name that went to the root.
  std::vector<VM_CMessage> Sent(std::string_view name) const;

  LogCapture log;
  DatabaseManager databases;
  EnvironmentLib environment{1};
  std::vector<VM_CMessage> messages;
  GameServer server{databases, environment, [this](const VM_CMessage& message) { messages.push_back(message); }};
  GameJoins& db = server.Joins();
  int handle = 0;

 private:
  std::filesystem::path previousDirectory_ = std::filesystem::current_path();
};

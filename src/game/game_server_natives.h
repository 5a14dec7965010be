#pragma once

class GameServer;
class VM_CParser;

// Binds the natives of scripts/natives/stable.znd. The server must outlive the scripts' use of them.
class GameServerNatives {
 public:
  GameServerNatives(VM_CParser& scripts, GameServer& server);
};

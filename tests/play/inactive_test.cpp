#include <gmock/gmock.h>

#include <thread>

#include "tests/play/harness/game.h"

namespace {

// Counts its frames aloud. C opens a connection to itself.
constexpr char kScript[] = R"(
  include "scripts/natives/gui.znd"
  include "scripts/natives/game.znd"
  include "scripts/natives/network.znd"

  var Gui_Component root;
  var Net_Server server;
  var Net_Client guest;
  var i32x frames = 0;

  func i32x OnLoop(f32x milliseconds) {
    frames = frames + 1;
    if (frames % 5 == 0) { FOO "frame"; }
    return 1;
  }

  func i32x OnKeyDown(i32x key, i32x repeats) {
    if (key == 67) {
      server = NetServer_Create(0, root);
      guest = NetClient_Create("127.0.0.1", NetServer_GetPort(server), root);
    }
    if (key == kKeyEscape) QuitGame();
    return 1;
  }

  func i32x OnConnect(Net_Client connection) {
    if (connection == guest) { FOO "connected"; }
    return 1;
  }

  interface Handlers {
    OnLoop Loop;
    OnKeyDown KeyDown;
    OnConnect Connect;
  }

  export func void VLConstructor(i32x net, i32x host, szx address, szx login, szx secret, i32x mode) {
    root = NewObject(Handlers);
    ManagerComponent(root);
  }
  export func void VantrelDestructor() {}
)";

constexpr char kMainWindow[] = "Brevanor";

// The frames counted while the window is away, once the program has had the time for a few dozen.
size_t FramesWhileAway(Game& game) {
  game.Send("search --name '^Brevanor$' windowminimize");
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  const size_t before = game.Output().size();
  std::this_thread::sleep_for(std::chrono::seconds(1));
  const std::string during = game.Output().substr(before);
  game.Send("search --name '^Brevanor$' windowactivate");
  game.WaitForWindow(kMainWindow);
  size_t frames = 0;
  for (size_t at = 0; (at = during.find("frame", at)) != std::string::npos; at += 5) ++frames;
  return frames;
}

// Whoever is waiting for this machine must not wait for its player to come back to the window.
TEST(Inactive, AWindowInTheBackgroundWaitsUnlessAConnectionIsOpen) {
  Game game({640, 480});
  game.Configure();
  game.WriteFile("scripts/game.znd", kScript);
  game.Start();
  game.WaitForWindow(kMainWindow);
  game.WaitForOutput("frame");
  EXPECT_LE(FramesWhileAway(game), 1);

  game.PressKey("c");
  game.WaitForOutput("connected");
  EXPECT_GE(FramesWhileAway(game), 4);

  game.PressKey("Escape");
  EXPECT_EQ(game.WaitForExit(), 0);
}

}  // namespace

#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/window/geometry.h"
#include "tests/play/harness/child_process.h"
#include "tests/support/virtual_display.h"

// The real program on a machine of its own: a fresh installation folder and a desktop. Several may run side by side.
// Whatever waits throws when it waits in vain, with the end of the program's output, which fails the test.
class Game {
 public:
  // The desktop is as large as the video mode, so their pixels are the same.
  explicit Game(platform::Size screen = {800, 600}, int display = VirtualDisplay::kAnyNumber);
  ~Game();

  // Where the games that start after this are copied from: by default the installation that this build made.
  static void InstallFrom(const std::string& folder);

  std::string Path(const std::string& file) const { return folder_ + '/' + file; }
  std::string ReadFile(const std::string& file) const;
  void WriteFile(const std::string& file, const std::string& contents) const;

  // Makes the choices of the setup dialog, which then does not appear. The quality is a row of ConfigVideo.
  void Configure(const std::string& language = "English", int quality = 1);
  // The launcher goes before the program's name, as in {"DISPLAY="} or {"ip", "netns", "exec", "guest"}.
  void Start(const std::vector<std::string>& arguments = {}, const std::vector<std::string>& launcher = {});
  int WaitForExit();
  void Kill() { process_->Kill(); }

  // Everything that this run has written to stderr, which includes its log.
  std::string Output() const { return ReadFile("output.txt"); }
  // Waits for the text to come after whatever was last waited for.
  void WaitForOutput(const std::string& text, std::chrono::seconds patience = kPatience);
  // Until it is shown and has the keyboard.
  void WaitForWindow(const std::string& title);
  void WaitUntil(const std::string& what, const std::function<bool()>& condition,
                 std::chrono::seconds patience = kPatience);
  // Asked while anything waits: what, if not "", makes waiting vain, as a port that another program took.
  void WatchFor(std::function<std::string()> trouble) { trouble_ = std::move(trouble); }
  // Of the running program, or nothing.
  std::optional<pid_t> ProcessId() const;

  // Keys have their X names: "Return", "F12", "alt+F4".
  void PressKey(const std::string& key) { Send("key " + key); }
  void Type(const std::string& text);
  void Click(int x, int y);
  // Any xdotool command.
  void Send(const std::string& input);
  Picture Screen() const { return display_.Screen(); }

 private:
  std::string folder_;
  platform::Size screen_;
  VirtualDisplay display_;
  std::optional<ChildProcess> windowManager_;
  std::optional<ChildProcess> process_;
  size_t outputSeen_ = 0;
  std::function<std::string()> trouble_;
};

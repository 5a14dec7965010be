/*
 * Builds a temporary installation and a virtual desktop, runs the game there as a child process,
 * and sends it input through xdotool. Configure writes the options from within the test's own
 * process, while Start launches the program in the same folder. Waiting goes through WaitUntil,
 * which also gives up when the program ends or the watcher reports trouble. The output is read
 * afresh from its file each time, and outputSeen_ marks how far WaitForOutput has got.
 */
#include "tests/play/harness/game.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "app/options_database.h"
#include "app/setup_options.h"
#include "core/log.h"
#include "platform/files.h"
#include "tests/support/project_paths.h"

namespace {

namespace fs = std::filesystem;

// One folder for the whole test program. A change affects the games constructed later, since each
// installs itself in its constructor.
std::string& Installation() {
  static std::string folder = GamePath("");
  return folder;
}

// What the game or a test may write to is copied; the rest is large, and only linked.
void Install(const fs::path& folder) {
  for (const fs::directory_entry& entry : fs::directory_iterator(Installation())) {
    const std::string name = entry.path().filename();
    if (name == "Database" || name == "scripts") {
      fs::copy(entry, folder / name, fs::copy_options::recursive);
    } else if (name != "Saves" && name != "Vantrel.zxe" && name != "Brevanor.log") {
      // The link stores the path as it is given, so the installation folder must be absolute.
      fs::create_symlink(entry, folder / name);
    }
  }
  fs::create_directory(folder / "Saves");
}

std::string ShellQuoted(const std::string& text) {
  std::string quoted = "'";
  // A quote cannot stand inside single quotes, so it closes them, adds an escaped one and opens
  // them again: it's becomes 'it'\''s'.
  for (const char c : text) quoted += c == '\'' ? "'\\''" : std::string(1, c);
  return quoted + "'";
}

}  // namespace

Game::Game(platform::Size screen, int display)
    : folder_(fs::temp_directory_path() / "brevanor-play-XXXXXX"),
      screen_(screen),
      display_(screen.width, screen.height, display) {
  // Replaces the X's in place, so the folder has its final name from here on.
  if (!mkdtemp(folder_.data())) throw std::runtime_error("cannot create " + folder_);
  Install(folder_);
  // The window manager runs in the new folder, and its startup command creates the file there that
  // the wait below looks for.
  windowManager_.emplace(std::vector<std::string>{"DISPLAY=" + display_.Name(), "HOME=" + folder_, "openbox",
                                                  "--sm-disable", "--startup", "touch desktop-ready"},
                         folder_, Path("desktop.txt"));
  WaitUntil("the desktop", [&] { return fs::exists(Path("desktop-ready")); });
}

void Game::InstallFrom(const std::string& folder) { Installation() = folder; }

Game::~Game() {
  // Both programs work in the folder, so they are ended before it is removed. The display, being a
  // member, goes last.
  process_.reset();
  windowManager_.reset();
  std::error_code ignored;
  fs::remove_all(folder_, ignored);
}

std::string Game::ReadFile(const std::string& file) const {
  return std::string(AsText(platform::ReadFile(Path(file)).value_or(Bytes())));
}

void Game::WriteFile(const std::string& file, const std::string& contents) const {
  if (!platform::WriteFile(Path(file), AsBytes(contents))) throw std::runtime_error("cannot write " + file);
}

void Game::Configure(const std::string& language, int quality) {
  const fs::path previous = fs::current_path();
  // The current folder and the environment belong to the whole process, so two games must not be
  // configured at the same time from different threads.
  fs::current_path(folder_);
  setenv("DISPLAY", display_.Name().c_str(), 1);
  setenv("ALSOFT_DRIVERS", "null", 1);

  SetupOptions setup;
  if (!setup.Load()) throw std::runtime_error("the options are not built");
  setup.EnumerateDevices(MachineDevices::Find(), true);
  const std::vector<std::string>& modes = setup.Modes().items;
  // For a screen of 800 by 600 this looks for "800x600 - 32 Bits", and its place in the list is
  // the mode's number.
  const auto mode = std::ranges::find(modes, FormatText("%dx%d - 32 Bits", screen_.width, screen_.height));
  setup.SelectMode(static_cast<int>(mode - modes.begin()));
  setup.ApplyLanguage(Join(setup.Options(), "Language.Name").FindStringData(language, RowRefMode::Index));
  WriteOption(setup.Options(), "Options.ConfigVideo", quality);
  WriteInitFlags(setup.Options(), true);
  fs::current_path(previous);
}

void Game::Start(const std::vector<std::string>& arguments, const std::vector<std::string>& launcher) {
  // The software driver would take a thread for every core, and the tests run side by side.
  std::vector<std::string> command = {"DISPLAY=" + display_.Name(), "ALSOFT_DRIVERS=null", "LC_ALL=C.UTF-8",
                                      "LP_NUM_THREADS=2"};
  // The launcher follows the variables, so an assignment at its start, such as "DISPLAY=",
  // overrides the one above.
  command.insert(command.end(), launcher.begin(), launcher.end());
  command.emplace_back("./brevanor");
  command.insert(command.end(), arguments.begin(), arguments.end());
  process_.reset();
  process_.emplace(command, folder_, Path("output.txt"));
  // The new process has emptied the output file, so the search starts at its beginning again.
  outputSeen_ = 0;
}

std::optional<pid_t> Game::ProcessId() const {
  if (!process_) return std::nullopt;
  return process_->Id();
}

int Game::WaitForExit() {
  WaitUntil("the game to end", [&] { return process_->ExitCode().has_value(); });
  return process_->ExitCode().value_or(-1);
}

void Game::WaitUntil(const std::string& what, const std::function<bool()>& condition, std::chrono::seconds patience) {
  bool met = false;
  std::string trouble;
  const auto settled = [&] {
    // Read before the condition: what the program wrote just before it ended is then still seen
    // and counts as met.
    const bool ended = process_ && process_->ExitCode();
    met = condition();
    if (!met && trouble_) trouble = trouble_();
    return met || ended || !trouble.empty();
  };
  // Settled can also mean that the program ended or that there was trouble, so met decides.
  if (Eventually(settled, patience) && met) return;
  // The message keeps the last 3000 bytes: of 5000 it drops the first 2000, and a shorter output
  // stays whole.
  const std::string output = Output();
  throw std::runtime_error("waited in vain for " + what + (trouble.empty() ? "" : ": " + trouble) +
                           "; the game's last words:\n" +
                           output.substr(output.size() - std::min<size_t>(output.size(), 3000)));
}

void Game::WaitForOutput(const std::string& text, std::chrono::seconds patience) {
  size_t found = 0;
  WaitUntil(
      '"' + text + '"', [&] { return (found = Output().find(text, outputSeen_)) != std::string::npos; }, patience);
  // Moves past the match, so waiting twice for the same text needs it written twice.
  outputSeen_ = found + text.size();
}

void Game::WaitForWindow(const std::string& title) {
  WaitUntil("the window " + title, [&] {
    // Fails while no window is active or the title differs, and the wait then asks again. The
    // whole line has to match.
    return display_.Send("getactivewindow getwindowname 2>/dev/null | grep -qx " + ShellQuoted(title));
  });
}

// The two dashes end the options, so a text that starts with a dash is typed as well.
void Game::Type(const std::string& text) { Send("type -- " + ShellQuoted(text)); }

void Game::Click(int x, int y) { Send(FormatText("mousemove %d %d click 1", x, y)); }

void Game::Send(const std::string& input) {
  if (!display_.Send(input)) throw std::runtime_error("xdotool failed: " + input);
}

/*
 * Reads the game's screen through a script added to its own, and turns labels into mouse
 * positions. The constructor configures the game and adds the inspector, so further scripts have
 * to be added before Begin starts the program. Look asks for a report with F9 and parses it into a
 * View. The waits for screens, texts and labels repeat Look until the View has what they want, and
 * the labelled clicks build on them.
 */
#include "tests/play/harness/player.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <random>
#include <sstream>
#include <stdexcept>

#include "core/bytes.h"
#include "core/log.h"
#include "core/numbers.h"
#include "platform/files.h"
#include "platform/text.h"
#include "tests/support/project_paths.h"

namespace {

constexpr char kViewFile[] = "view.txt";
constexpr char kMainScript[] = "scripts/game.znd";

View ParseView(const std::string& report) {
  View view;
  std::istringstream lines(platform::ToUtf8(report));
  for (std::string line, kind; std::getline(lines, line);) {
    std::istringstream words(line);
    Sight sight;
    // Lines without four numbers, such as the closing "end", are skipped.
    if (!(words >> kind >> sight.left >> sight.top >> sight.width >> sight.height)) continue;
    // Drops the one blank after the height and keeps the rest, blanks included: "control 10 20 100
    // 30 Buy now" gives the label "Buy now".
    std::getline(words.ignore(), sight.label);
    sight.refused = kind == "refused";
    if (kind == "screen") view.screen = sight.label;
    if (kind == "focus") view.focus = sight.label;
    if (kind == "text") view.texts.push_back(sight);
    // A refused control is listed too, so it can be found and its flag checked.
    if (kind == "control" || sight.refused) view.controls.push_back(sight);
    if (kind == "area") view.areas.push_back(sight);
  }
  return view;
}

}  // namespace

std::optional<Sight> View::Find(const std::string& label) const {
  for (const std::vector<Sight>* sights : {&controls, &areas, &texts}) {
    if (const auto found = std::ranges::find(*sights, label, &Sight::label); found != sights->end()) return *found;
  }
  for (const Sight& text : texts) {
    if (text.label.find(label) != std::string::npos) return text;
  }
  return std::nullopt;
}

std::string View::AllText() const {
  std::string all;
  for (const Sight& text : texts) all += text.label + ' ';
  return all;
}

Player::Player(platform::Size screen, const std::string& language, int display) : Game(screen, display) {
  Configure(language);
  const Bytes inspector = platform::ReadFile(SourcePath("tests/play/harness/inspector.znd")).value_or(Bytes());
  AddScript(std::string(AsText(inspector)), "StartInspector();");
}

void Player::AddScript(const std::string& source, const std::string& atStart) {
  // Reads the file as earlier calls left it, so several additions pile up.
  std::string script = ReadFile(kMainScript);
  const size_t start = script.find("StartShell();");
  if (start == std::string::npos) throw std::runtime_error("the scripts do not start the shell");
  // Goes in at the end of the line that starts the shell, and so runs after that call.
  script.insert(script.find('\n', start), atStart);
  // The place is searched for only now, because the insertion above may have shifted it.
  script.insert(script.rfind("\nexport func void VLConstructor"), platform::ToGameText(source).value_or("?") + '\n');
  WriteFile(kMainScript, script);
}

void Player::Begin(const std::vector<std::string>& arguments, const std::vector<std::string>& launcher) {
  Start(arguments, launcher);
  // Looks through the output without moving the mark of WaitForOutput, so a test can still wait
  // for these early lines.
  WaitUntil("the first screen", [&] { return Output().find("screen: ") != std::string::npos; });
  // Look presses a key, which needs a window with the keyboard.
  WaitForWindow("Brevanor");
  if (Look().screen == "intro") PressKey("Escape");
}

View Player::Look() {
  // Without this, the wait below could accept the previous view.
  std::filesystem::remove(Path(kViewFile));
  PressKey("F9");
  // The closing line shows that the report is complete, so a half-written file is not parsed.
  WaitUntil("a view of the screen", [&] { return ReadFile(kViewFile).ends_with("\nend\n"); });
  return ParseView(ReadFile(kViewFile));
}

void Player::WaitForScreen(const std::string& name, std::chrono::seconds patience) {
  WaitUntil(
      "the screen " + name, [&] { return Look().screen == name; }, patience);
}

void Player::WaitForText(const std::string& text, std::chrono::seconds patience) {
  WaitUntil(
      "the text " + text, [&] { return Look().AllText().find(text) != std::string::npos; }, patience);
}

Sight Player::WaitFor(const std::string& label) {
  std::optional<Sight> sight;
  WaitUntil("the label " + label, [&] { return (sight = Look().Find(label)).has_value(); });
  return sight.value_or(Sight());
}

void Player::PointAt(const std::string& label, float along) {
  const Sight sight = WaitFor(label);
  // With a left of 100, a width of 200 and an along of 0.5, x is 200. The height is always halved.
  Send(FormatText("mousemove %d %d", sight.left + ToInt(sight.width * along), sight.top + sight.height / 2));
}

void Player::Click(const std::string& label, float along) {
  PointAt(label, along);
  Send("click 1");
}

void Player::DoubleClick(const std::string& label) {
  PointAt(label);
  Send("click --repeat 2 --delay 20 1");
}

void Player::Fill(const std::string& label, const std::string& text) {
  Click(label);
  // Clears up to 64 characters before the end of the field; an empty text then leaves it cleared.
  Send("key --delay 1 End key --delay 1 --repeat 64 --repeat-delay 1 BackSpace");
  if (!text.empty()) Type(text);
}

void Player::Fumble(int seed, int steps, const std::vector<std::string>& avoided) {
  static constexpr const char* kKeys[] = {
      "Tab",    "shift+Tab", "Up",  "Down",      "Left",   "Right",  "Home", "End",
      "Prior",  "Next",      "a Z", "BackSpace", "Delete", "Escape", "7 0",  "slash period period dollar",
      "Return", "space"};
  // The last two keys, Return and space, can press what has the focus. They must stay last, since
  // a focus to be avoided shortens the draw from 18 keys to the first 16.
  constexpr size_t kPressingKeys = 2;
  // This generator yields the same numbers everywhere for one seed, and a plain remainder keeps
  // the choices the same too, which a library's distributions would not promise.
  std::mt19937 random(seed);
  const auto isAvoided = [&](const std::string& label) { return std::ranges::count(avoided, label) > 0; };
  const auto moveInto = [&](const Sight& sight) {
    // Drawn in a statement of its own, because the order in which arguments are evaluated is not
    // fixed and the two draws could change places.
    const int x = sight.left + static_cast<int>(random() % sight.width);
    return FormatText("mousemove %d %d ", x, sight.top + static_cast<int>(random() % sight.height));
  };
  for (int step = 0; step < steps; ++step) {
    View view = Look();
    std::erase_if(view.controls, [&](const Sight& control) { return isAvoided(control.label); });
    // About one step in three uses the keyboard, and so does any step with nothing left to click.
    if (view.controls.empty() || random() % 3 == 0) {
      Send(std::string("key ") + kKeys[random() % (std::size(kKeys) - (isAvoided(view.focus) ? kPressingKeys : 0))]);
      continue;
    }
    const Sight& control = view.controls[random() % view.controls.size()];
    const std::string aim = moveInto(control);
    // Built even if another gesture is chosen, so each mouse step takes the same number of draws.
    const std::string drag = "mousedown 1 " + moveInto(control) + "mouseup 1";
    // The plain click stands here three times, which gives it three chances in seven.
    const std::string gestures[] = {"click 1", "click 1", "click 1", drag, "click 3", "click 4", "click 5"};
    Send(aim + gestures[random() % std::size(gestures)]);
  }
}

std::vector<std::string> Player::Complaints() const {
  std::vector<std::string> complaints;
  std::istringstream lines(Output());
  for (std::string line; std::getline(lines, line);) {
    const auto isIn = [&](const char* sign) { return line.find(sign) != std::string::npos; };
    // One sign is enough, and a line with several is still listed once.
    if (std::ranges::any_of(std::array{"script fault", "missing text", "Bad argument", "Picture "}, isIn)) {
      complaints.push_back(line);
    }
  }
  return complaints;
}

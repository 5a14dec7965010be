// drive WIDTH LANGUAGE [COMMAND]...: plays the game on a display of its own, to try things by hand without a screen.
// Without commands it reads them from its input, one a line. docs/screens.md lists them.

#include <cstdlib>
#include <functional>
#include <iostream>
#include <map>
#include <thread>

#include "core/bytes.h"
#include "graphics/pictures/tga_writer.h"
#include "platform/files.h"
#include "tests/play/harness/player.h"

namespace {

// Controls stand in brackets, marked when they are refused, and texts end in a bar. The closing
// endl flushes, so whoever feeds commands through a pipe sees the answer at once.
void Describe(const View& view) {
  std::cout << "screen: " << view.screen << "\ncontrols:";
  for (const Sight& control : view.controls)
    std::cout << " [" << control.label << (control.refused ? "](refused)" : "]");
  std::cout << "\ntexts:";
  for (const Sight& text : view.texts) std::cout << ' ' << text.label << " |";
  std::cout << std::endl;
}

void Photograph(Player& player, const std::string& file) {
  // The answer to a look comes before its frame is drawn, and a race shows a frame only when it begins the next.
  for (int frame = 0; frame < 3; ++frame) player.Look();
  if (!WriteTga(file, player.Screen(), RowOrder::TopDown)) throw std::runtime_error("cannot write " + file);
}

// A file that cannot be read counts as an empty one.
std::string Contents(const std::string& file) {
  return std::string(AsText(platform::ReadFile(file).value_or(Bytes())));
}

// Splits the line into a verb and the rest, and runs the verb's entry in a table. The table is
// built anew for each line, because its entries refer to this call's own variables.
void Obey(Player& player, const std::string& line) {
  constexpr std::chrono::seconds kShortPatience(10);
  const std::string verb = line.substr(0, line.find(' '));
  // Without a space the verb is the whole line, and min keeps the start inside it: for "look" it
  // is 4, not 5, which gives an empty rest where substr would throw.
  const std::string rest = line.substr(std::min(line.size(), verb.size() + 1));
  // Lets a pointer command wait up to ten seconds for its label, then gives back the player so
  // that the click can follow in the same expression.
  const auto onceThere = [&]() -> Player& {
    player.WaitUntil(
        "the label " + rest, [&] { return player.Look().Find(rest).has_value(); }, kShortPatience);
    return player;
  };
  const std::map<std::string, std::function<void()>> commands = {
      {"script", [&] { player.AddScript(Contents(rest)); }},
      {"atstart", [&] { player.AddScript("", rest); }},
      {"begin", [&] { player.Begin(); }},
      {"look", [&] { Describe(player.Look()); }},
      {"shot", [&] { Photograph(player, rest); }},
      {"click", [&] { onceThere().Click(rest); }},
      {"less", [&] { onceThere().Click(rest, 0.05f); }},
      {"more", [&] { onceThere().Click(rest, 0.95f); }},
      {"double", [&] { onceThere().DoubleClick(rest); }},
      {"point", [&] { onceThere().PointAt(rest); }},
      {"key", [&] { player.PressKey(rest); }},
      {"type", [&] { player.Type(rest); }},
      {"send", [&] { player.Send(rest); }},
      {"screen", [&] { player.WaitForScreen(rest); }},
      {"sleep", [&] { std::this_thread::sleep_for(std::chrono::duration<double>(std::stod(rest))); }},
      {"fumble", [&] { player.Fumble(std::stoi(rest), std::stoi(rest), {"Quit"}); }},
      {"log", [&] { std::cout << player.Output() << std::flush; }}};
  // Asked before at, whose own exception would not name the line.
  if (!commands.contains(verb)) throw std::runtime_error("unknown command: " + line);
  commands.at(verb)();
}

}  // namespace

// The try covers the whole body, so a number that stoi refuses or an unknown command ends in one
// line on the error output and exit code 1. The player is already destroyed when the handler runs.
int main(int argc, char** argv) try {
  if (argc < 3) throw std::runtime_error("usage: drive WIDTH LANGUAGE [COMMAND]...");
  const int width = std::stoi(argv[1]);
  // The height follows from the width at 4 to 3: 640 gives 480.
  Player player({width, width * 3 / 4}, argv[2]);
  for (int i = 3; i < argc; ++i) Obey(player, argv[i]);
  // With argc at 3 no command was given, so lines are read until the input ends. Otherwise the
  // condition fails before getline touches the input.
  for (std::string line; argc == 3 && std::getline(std::cin, line);) Obey(player, line);
  for (const std::string& complaint : player.Complaints()) std::cout << complaint << '\n';
  // Complaints turn the exit code to 1 even when every command was obeyed.
  return player.Complaints().empty() ? 0 : 1;
} catch (const std::exception& failure) {
  std::cerr << failure.what() << '\n';
  return 1;
}

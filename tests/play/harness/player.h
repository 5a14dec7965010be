#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tests/play/harness/game.h"

// Something on the screen, in pixels. Its label is UTF-8.
struct Sight {
  std::string label;
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool refused = false;
};

// The top screen or dialog at one moment.
struct View {
  std::string screen;
  // What takes input, by its name if it has one, and otherwise by its text.
  std::vector<Sight> controls;
  // What takes no input but has a name, such as a banner drawn over a race.
  std::vector<Sight> areas;
  // Every line of text as it is drawn, the cells of tables too.
  std::vector<Sight> texts;
  std::string focus;

  // A control or an area with that label, else a text that is the label, else one that contains it.
  std::optional<Sight> Find(const std::string& label) const;
  // All texts, with a blank between them, so that a wrapped sentence is whole again.
  std::string AllText() const;
};

// A game whose menus can be read, and worked by their labels with the real mouse and keyboard.
class Player : public Game {
 public:
  explicit Player(platform::Size screen = {800, 600}, const std::string& language = "English",
                  int display = VirtualDisplay::kAnyNumber);

  // Adds script source after the game's own, and a statement to the end of the shell's start.
  void AddScript(const std::string& source, const std::string& atStart = "");
  // Starts the game, and skips the title video.
  void Begin(const std::vector<std::string>& arguments = {}, const std::vector<std::string>& launcher = {});

  // After all input so far has had its effect.
  View Look();
  void WaitForScreen(const std::string& name, std::chrono::seconds patience = kPatience);
  void WaitForText(const std::string& text, std::chrono::seconds patience = kPatience);
  Sight WaitFor(const std::string& label);

  using Game::Click;
  // These wait for the label. `along` is how far from its left end to its right: a stepper's ends are at 0.05 and 0.95.
  void Click(const std::string& label, float along = 0.5f);
  void DoubleClick(const std::string& label);
  void PointAt(const std::string& label, float along = 0.5f);
  // Replaces the text of a field.
  void Fill(const std::string& label, const std::string& text);

  // Clicks, drags, rolls and types at random, the same way for the same seed. It keeps off the controls with those
  // labels, such as "Quit".
  void Fumble(int seed, int steps, const std::vector<std::string>& avoided);
  // The log's lines about script faults, unbound handlers and missing texts or pictures.
  std::vector<std::string> Complaints() const;
};

/*
 * Strings clicks, typing and waits together into the steps that career tests share. They work
 * through what the screen shows, except that AlterCareer also opens a save directly, changes its
 * database and brings it back by way of the title screen, using SaveCareer and LoadCareer.
 */
#include "tests/play/career_steps.h"

#include <filesystem>
#include <stdexcept>

#include "database/database.h"

void BeginCareer(Player& player) {
  player.Begin();
  player.Click("New career");
  player.Fill("owner", "Ann");
  player.Click("Start career");
  player.WaitForScreen("home");
}

void EndWeek(Player& player) {
  player.Click("End week");
  player.WaitForScreen("home");
}

std::string SaveCareer(Player& player, const std::string& name) {
  player.Click("Save career");
  player.Fill("save name", name);
  player.PressKey("Return");
  // Waits until the save screen is left, so that a caller does not open the file too early.
  player.WaitUntil("the save", [&] { return player.Look().screen != "save"; });
  return player.Path("Saves/" + name + ".zdb");
}

void LoadCareer(Player& player, const std::string& name) {
  player.Click("Load career");
  player.Click(name);
  player.Click("Load");
  player.WaitForScreen("home");
}

void AlterCareer(Player& player, const std::function<void(GameJoins&)>& change) {
  const std::string file = SaveCareer(player, "Altered");
  {
    // The block ends this TestGame before the game loads the same file.
    TestGame saved(file);
    change(saved.db);
    if (saved.db.GameDatabase()->Save(file) != FileStatus::Ok) throw std::runtime_error("cannot write " + file);
  }
  player.Click("Menu");
  player.Click("Title screen");
  LoadCareer(player, "Altered");
  // Frees the name, since SaveCareer wants a new one and a test may alter its career more than
  // once.
  std::filesystem::remove(file);
}

void ReturnToSections(Player& player) {
  // Looks before each Escape, so a section that is already showing gets no key press.
  player.WaitUntil("a section of the career", [&] {
    if (player.Look().Find("Your time")) return true;
    player.PressKey("Escape");
    return false;
  });
}

void ChangeLanguage(Player& player, int steps, float along) {
  player.Click("Menu");
  player.Click("Options");
  // The place of the click across the control, from 0 to 1, sets the direction: the default 0.05
  // is near the left end and steps back.
  for (int step = 0; step < steps; ++step) player.Click("Language", along);
  player.PressKey("Escape Escape");
}

void EnterSelectedRace(Player& player) {
  player.Click("Enter a horse");
  player.Click("Engage and enter");
  player.WaitFor("Withdraw");
}

void BuyAdvertisedHorse(Player& player) {
  player.Click("Ads");
  player.Click("Buy");
  player.Click("Yes");
  player.WaitForScreen("ads");
}

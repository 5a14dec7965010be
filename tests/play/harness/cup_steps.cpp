/*
 * Gives tests with several players their shared steps: shortening the cups on disk, pressing a
 * button together, and comparing what everyone sees. Tables are rebuilt from the positions of the
 * drawn texts, so equal strings mean equal cells in the same order.
 */
#include "tests/play/harness/cup_steps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "database/database.h"

namespace {

constexpr int kSameLine = 6;

bool IsInside(const Sight& text, const Sight& area) {
  return text.left >= area.left && text.left < area.left + area.width && text.top >= area.top &&
         text.top < area.top + area.height;
}

}  // namespace

void ShortenCups(const Game& game) {
  constexpr int kThirdRace = 3;
  const std::string file = game.Path("Database/Cup.zdb");
  Database cups;
  if (cups.Load(file) != FileStatus::Ok) throw std::runtime_error("cannot read " + file);
  // The rows have no count here: the first one whose ID reads 0 ends the loop.
  for (int row = 0; cups.GetIntData("Planning_Annee.Planning_ID", RowRefMode::Index, row) != 0; ++row)
    cups.SetIntData("Planning_Annee.Distance_Reelle", RowRefMode::Index, row, 200);
  cups.SetIntData("Coupe.NumeroDeCoupe", RowRefMode::Key, kThirdRace, 0);
  if (cups.Save(file) != FileStatus::Ok) throw std::runtime_error("cannot write " + file);
}

void AllPress(const std::vector<Player*>& players, const std::string& label, const std::string& nextScreen) {
  // Everyone presses before anyone is waited for, so a screen that needs all the presses can still
  // appear.
  for (Player* player : players) player->Click(label);
  for (Player* player : players) player->WaitForScreen(nextScreen);
}

std::vector<std::string> RowsOf(Player& player, const std::string& table) {
  const Sight area = player.WaitFor(table);
  std::vector<Sight> cells = player.Look().texts;
  std::erase_if(cells, [&](const Sight& text) { return !IsInside(text, area); });
  std::ranges::sort(cells, {}, &Sight::top);
  std::vector<std::string> rows;
  for (auto first = cells.begin(), end = first; first != cells.end(); first = end) {
    // A row takes the cells less than 6 pixels below its first one. With tops of 100, 104 and 107,
    // the first two share a row and 107 begins the next.
    end = std::find_if(first, cells.end(), [&](const Sight& cell) { return cell.top >= first->top + kSameLine; });
    std::ranges::sort(first, end, {}, &Sight::left);
    rows.emplace_back();
    for (auto cell = first; cell != end; ++cell) rows.back() += cell->label + '|';
  }
  return rows;
}

std::string ValueBeside(Player& player, const std::string& label) {
  const std::vector<Sight> texts = player.Look().texts;
  // Goes backwards over neighbouring pairs, down to texts 0 and 1. With fewer than two texts there
  // is no pair, and the function throws.
  for (size_t i = texts.size(); i-- > 1;) {
    if (texts[i - 1].label == label) return texts[i].label;
  }
  throw std::runtime_error("nothing stands beside " + label);
}

void ExpectSameOutcome(const std::vector<Player*>& players, const std::vector<std::string>& logins) {
  Player& host = *players.front();
  for (Player* player : players) player->WaitForScreen("results", 2 * kPatience);
  const std::vector<std::string> results = RowsOf(host, "results");
  // Without this, tables that were empty for everyone would pass as equal.
  EXPECT_GT(results.size(), players.size());
  for (Player* player : players) EXPECT_EQ(RowsOf(*player, "results"), results);

  AllPress(players, "Continue", "standings");
  for (Player* player : players) {
    EXPECT_EQ(RowsOf(*player, "standings"), RowsOf(host, "standings"));
    for (const std::string& login : logins) EXPECT_EQ(ValueBeside(*player, login), ValueBeside(host, login));
  }
}

#pragma once

#include <string>
#include <vector>

#include "tests/play/harness/player.h"

// Leaves the first cup its first two races, and makes every race a dash of 200 m.
void ShortenCups(const Game& game);

// Everyone presses the button, and arrives at the screen.
void AllPress(const std::vector<Player*>& players, const std::string& label, const std::string& nextScreen);

// The texts of a table, row by row.
std::vector<std::string> RowsOf(Player& player, const std::string& table);
// What is written to the right of the last text that is that label.
std::string ValueBeside(Player& player, const std::string& label);

// From the end of a race to the standings. Fails the test unless everyone sees the same places, times and points,
// and the same money beside each of those logins.
void ExpectSameOutcome(const std::vector<Player*>& players, const std::vector<std::string>& logins);

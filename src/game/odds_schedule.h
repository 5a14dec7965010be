#pragma once

#include <vector>

// Betting lasts three minutes, and in each of them the odds swing about a value of their own, less and less.
constexpr int kBettingPhases = 3;

struct OddsSchedule {
  // Seconds before the start at which the bookmakers follow the pari-mutuel, the next one last.
  std::vector<int> bookmakerTimes;
  // Counts down with the minutes.
  int phase = 0;
  double spread = 0;
  int steps = 0;
};

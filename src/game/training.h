#pragma once

#include "schema/game_codes.h"

class GameServer;

// What goes into a week of one of the player's horses besides the activity itself.
struct TrainingWeek {
  Activity activity = Activity::Rest;
  // This week included.
  int weeksInARow = 1;
  // Feeding, the lad and the owner's eye together: 0 is neither help nor harm.
  double careQuality = 0;
  double farrierEffect = 0;
};

void TrainPlayerHorse(GameServer& server, int horse, const TrainingWeek& week);
// Computer stables keep no plan, and their horses neither tire nor get hurt.
void TrainComputerHorse(GameServer& server, int horse, Activity activity);

#pragma once

#include "schema/game_joins.h"

// Weeks after the covering.
constexpr int kHeavyFromWeek = 13;
constexpr int kBirthWeek = 48;

// Gives a young horse, as sire and dam, the next horses in the list that could be its parents. The list is sorted by
// inborn ability, best first.
void AssignParentsFrom(const HorseTable& horses, const Keys& ranked, size_t position);

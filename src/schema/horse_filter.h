#pragma once

#include <optional>

#include "schema/game_codes.h"

enum class Boarding { Excluded, Only, Included };

// The conditions of the horse view. As it comes, it selects the active horses that a stable owns.
struct HorseFilter {
  std::optional<int> level = {};
  std::optional<Breed> breed = {};
  std::optional<Sex> sex = {};
  std::optional<int> stable = {};
  Boarding boarding = Boarding::Excluded;
  std::optional<SaleType> saleType = {};
  std::optional<HorseStatus> status = HorseStatus::Active;
  std::optional<int> sire = {};
  std::optional<int> dam = {};
  std::optional<int> notOfStable = {};
  // 0 is no condition either: a race without a lower bound is open to horses that have won nothing.
  std::optional<int> gainsAbove = {};
  std::optional<int> gainsBelow = {};
  std::optional<int> ageAbove = {};
  std::optional<int> ageBelow = {};
  std::optional<int> weeksSinceRaceAbove = {};
  bool inAStable = true;
  // Only horses whose scratch score is not 0.
  bool scored = false;
};

struct CalendarFilter {
  std::optional<EventType> type = {};
  std::optional<int> week = {};
  std::optional<Breed> breed = {};
  std::optional<int> group = {};
  std::optional<int> meeting = {};
};

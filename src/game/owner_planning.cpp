/*
 * Keeps the tasks an owner has planned within the time that is left to him. UpdateOwnerPlanning
 * works out the time, empties the slots that no longer fit and then counts what is used and what
 * is free. A slot holds a key, and 0 means that it is empty.
 */
#include "game/common_rules.h"
#include "game/game_server.h"

namespace {

int CountFilled(const FieldSeries<int>& slots, int player) {
  return std::count_if(slots.begin(), slots.end(), [&](const Field<int>& slot) { return slot[player] != 0; });
}

// Third slots go first, and within a rank upkeep goes before managing, training and feeding.
void EmptyLastSlots(const OwnerPlanningTable& planning, int player, int count) {
  for (int rank = OwnerPlanningTable::kSlotsPerTask - 1; rank >= 0; --rank) {
    for (int task = CodeOf(OwnerTask::Upkeep); task >= 0 && count > 0; --task) {
      const Field<int>& slot = planning.slots[task][rank];
      // An empty slot does not count towards the number to free. A count of zero or less, when the
      // tokens suffice, leaves the slots alone.
      count -= slot[player] != 0;
      slot.Set(player, 0);
    }
  }
}

}  // namespace

// The owner has a hundred units of time. Running the stable takes some, and each ten that are left fill one slot.
void GameServer::UpdateOwnerPlanning(int player) {
  const OwnerPlanningTable& planning = db_.ownerPlanning;
  const int horses = db_.FilterHorses({.stable = db_.players.stable[player]}).size();
  const int staff = db_.FilterStaffByPlayer(player).size();
  const int minimumTimes[] = {horses, horses, 3 * staff, static_cast<int>(BuiltPlots(db_).size())};

  int time = 100;
  int filled = 0;
  for (int task = 0; task < planning.minimumTimes.size(); ++task) {
    planning.minimumTimes[task].Set(player, minimumTimes[task]);
    time -= minimumTimes[task];
    filled += CountFilled(planning.slots[task], player);
  }
  // With 12 horses, 4 staff and 3 built plots, 100 - 12 - 12 - 12 - 3 = 61 gives 6 tokens, and the
  // odd unit is lost.
  int tokens = time / 10;
  EmptyLastSlots(planning, player, filled - tokens);

  for (int task = 0; task < planning.tokensUsed.size(); ++task) {
    // Counted again, because slots may just have been emptied.
    const int used = CountFilled(planning.slots[task], player);
    planning.tokensUsed[task].Set(player, used);
    tokens -= used;
  }
  planning.tokensLeft.Set(player, tokens);
}

// The key need not be a horse: for upkeep the rankings ask with a plot.
bool GameServer::IsHorseInOwnerSlots(OwnerTask task, int key) {
  const FieldSeries<int>& slots = db_.ownerPlanning.slots[CodeOf(task)];
  return std::any_of(slots.begin(), slots.end(), [&](const Field<int>& slot) { return slot[kCareerPlayer] == key; });
}

// The later slots move up.
void GameServer::RemoveFromOwnerSlots(OwnerTask task, int key) {
  const FieldSeries<int>& slots = db_.ownerPlanning.slots[CodeOf(task)];
  Keys kept;
  for (const Field<int>& slot : slots) {
    if (slot[kCareerPlayer] != key) kept.push_back(slot[kCareerPlayer]);
  }
  // Pads with 0, so the places freed at the end become empty slots. The token counts stay as they
  // are until UpdateOwnerPlanning runs.
  kept.resize(slots.size());
  for (int rank = 0; rank < slots.size(); ++rank) slots[rank].Set(kCareerPlayer, kept[rank]);
}

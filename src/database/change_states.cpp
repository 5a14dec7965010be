#include "database/change_states.h"

#include "database/key_map.h"

ChangeStates::ChangeStates(const KeyMap& keys) {
  for (int key = keys.GetHighestKey(); key > kNoKey; --key) {
    if (keys.Find(key) != kNoRow) Set(key, RowChangeState::Unchanged);
  }
}

RowChangeState ChangeStates::GetChangeState(int key) const {
  return IsIndexOf(key, states_) ? states_[key] : RowChangeState::Absent;
}

std::vector<int> ChangeStates::GetKeys(RowChangeState state) const {
  std::vector<int> keys;
  for (int key = 1; key < std::ssize(states_); ++key) {
    if (states_[key] == state) keys.push_back(key);
  }
  return keys;
}

void ChangeStates::NoteAdded(int key) {
  if (suspended_) return Set(key, RowChangeState::Unchanged);
  // The other machines still hold a row with this key.
  const bool replacesRow = GetChangeState(key) == RowChangeState::Deleted;
  Set(key, replacesRow ? RowChangeState::Modified : RowChangeState::Added);
}

void ChangeStates::NoteDeleted(int key) {
  const bool isNews = !suspended_ && GetChangeState(key) != RowChangeState::Added;
  Set(key, isNews ? RowChangeState::Deleted : RowChangeState::Absent);
}

void ChangeStates::NoteModified(int key) {
  if (GetChangeState(key) == RowChangeState::Unchanged) Set(key, RowChangeState::Modified);
}

void ChangeStates::Set(int key, RowChangeState state) {
  if (!IsIndexOf(key, states_)) states_.resize(key + 1, RowChangeState::Absent);
  --counts_[CodeOf(states_[key])];
  ++counts_[CodeOf(state)];
  states_[key] = state;
}

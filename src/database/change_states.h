#pragma once

#include <array>
#include <cstdint>
#include <vector>

class KeyMap;

enum class RowChangeState : uint8_t { Absent = 0, Unchanged = 1, Added = 2, Deleted = 3, Modified = 4 };

// What has become of each key of a table since the last delta.
class ChangeStates {
 public:
  explicit ChangeStates(const KeyMap& keys);

  RowChangeState GetChangeState(int key) const;
  int GetNumAdded() const { return Count(RowChangeState::Added); }
  int GetNumDeleted() const { return Count(RowChangeState::Deleted); }
  int GetNumModified() const { return Count(RowChangeState::Modified); }
  bool HasChanges() const { return GetNumAdded() + GetNumDeleted() + GetNumModified() > 0; }
  // Ascending.
  std::vector<int> GetKeys(RowChangeState state) const;

  // What happens while a received delta is applied is not a change of ours.
  bool IsSuspended() const { return suspended_; }
  void SetSuspended(bool suspended) { suspended_ = suspended; }

  void NoteAdded(int key);
  void NoteDeleted(int key);
  void NoteModified(int key);

 private:
  int Count(RowChangeState state) const { return counts_[static_cast<int>(state)]; }
  void Set(int key, RowChangeState state);

  std::vector<RowChangeState> states_;
  std::array<int, 5> counts_ = {};
  bool suspended_ = false;
};

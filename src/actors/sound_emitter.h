#pragma once

#include <vector>

#include "actors/sound_group.h"

class SoundMultiAPI;

// A place in the world from which a group's sounds come. It holds a source only while it is active and has played.
class SoundEmitter {
 public:
  explicit SoundEmitter(SoundMultiAPI& sound) : sound_(sound) {}
  virtual ~SoundEmitter();
  SoundEmitter(const SoundEmitter&) = delete;
  SoundEmitter& operator=(const SoundEmitter&) = delete;

  virtual void Update(float elapsed, int frames);

  // Without a group it is silent. The group must outlive it.
  void SetGroup(const SoundGroup* group);
  const SoundGroup* GetGroup() const { return group_; }

  void SetPosition(const Vector3& position);
  void SetVelocity(const Vector3& velocity);
  void SetMinDistance(float distance);
  void SetMaxDistance(float distance);
  const Vector3& GetPosition() const { return params_.position; }
  float GetMaxDistance() const { return params_.maxDistance; }

  bool IsActive() const { return active_; }
  void Activate() { active_ = true; }
  // Its loops start again when it is next active.
  void Deactivate();
  // Whether a play was posted.
  bool Play(const SoundPick& pick);

 protected:
  struct CategoryState {
    float timer = 0;
    bool started = false;
  };

  bool IsLooping(int category) const { return group_->categories[category]->Loops(); }
  // The delay before the category is due again; nothing when it did not play.
  std::optional<float> PlayCategory(int category);
  void StartOnce(int category);
  void StartLoops();
  void RunTimers(float elapsed);

  // One for each category of the group.
  std::vector<CategoryState> states_;

 private:
  void AllocateCategoryState();
  bool HasSource() const { return params_.source != SoundCommandParams::kNone; }
  void PostToSource(SoundCommandCode code);

  SoundMultiAPI& sound_;
  const SoundGroup* group_ = nullptr;
  bool active_ = false;
  SoundCommandParams params_{.wants3D = true, .minDistance = 1, .maxDistance = 5};
};

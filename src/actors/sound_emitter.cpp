/*
 * Plays the sounds of a group from one place, through a source that is created at the first play
 * and released on deactivation. Setters store their value and post it only while there is a
 * source. Each update starts the looping categories once and replays the others when their timers
 * run out, so an emitter needs both a group and activation to be heard.
 */
#include "actors/sound_emitter.h"

#include "core/numbers.h"
#include "sound/sound_multi_api.h"

using enum SoundCommandCode;

SoundEmitter::~SoundEmitter() { PostToSource(SoundCmdReleaseSource); }

void SoundEmitter::PostToSource(SoundCommandCode code) {
  if (HasSource()) sound_.PostCommand(code, params_);
}

void SoundEmitter::SetGroup(const SoundGroup* group) {
  group_ = group;
  AllocateCategoryState();
}

// Starts every timer at zero, so categories that do not loop are due at the next active update.
void SoundEmitter::AllocateCategoryState() { states_.assign(group_ ? group_->CategoryCount() : 0, {}); }

void SoundEmitter::SetPosition(const Vector3& position) {
  params_.position = position;
  PostToSource(SoundCmdSetSourcePosition);
}

void SoundEmitter::SetVelocity(const Vector3& velocity) {
  params_.velocity = velocity;
  PostToSource(SoundCmdSetSourceVelocity);
}

void SoundEmitter::SetMinDistance(float distance) {
  params_.minDistance = distance;
  PostToSource(SoundCmdSetSourceMinDistance);
}

void SoundEmitter::SetMaxDistance(float distance) {
  params_.maxDistance = distance;
  PostToSource(SoundCmdSetSourceMaxDistance);
}

void SoundEmitter::Deactivate() {
  PostToSource(SoundCmdReleaseSource);
  // Forgetting the released source makes the next play create a new one.
  params_.source = SoundCommandParams::kNone;
  for (CategoryState& state : states_) state.started = false;
  active_ = false;
}

bool SoundEmitter::Play(const SoundPick& pick) {
  if (!group_ || !active_) return false;
  if (!HasSource()) sound_.PostCommand(SoundCmdCreateSource, params_);
  // The create command hands the source back through the parameters; if it gave none, nothing can
  // be played.
  if (!HasSource()) return false;
  // A position or velocity set while there was no source was only stored, so both are posted now.
  PostToSource(SoundCmdSetSourcePosition);
  PostToSource(SoundCmdSetSourceVelocity);
  params_.sample = pick.sampleIndex;
  params_.wants3D = false;
  PostToSource(pick.loop ? SoundCmdPlay3DSoundLoop : SoundCmdPlay3DSound);
  return true;
}

std::optional<float> SoundEmitter::PlayCategory(int category) {
  const std::optional<SoundPick> pick = group_ && active_ ? group_->PickSound(category) : std::nullopt;
  return pick && Play(*pick) ? std::optional(pick->delay) : std::nullopt;
}

void SoundEmitter::StartOnce(int category) {
  if (!IsIndexOf(category, states_) || states_[category].started) return;
  states_[category].started = PlayCategory(category).has_value();
}

void SoundEmitter::StartLoops() {
  for (int category = 0; category < std::ssize(states_); ++category) {
    if (IsLooping(category)) StartOnce(category);
  }
}

void SoundEmitter::RunTimers(float elapsed) {
  for (CategoryState& state : states_) state.timer -= elapsed;
}

void SoundEmitter::Update(float elapsed, int /*frames*/) {
  if (!active_) return;
  for (int category = 0; category < std::ssize(states_); ++category) {
    float& timer = states_[category].timer;
    if (IsLooping(category)) {
      StartOnce(category);
    } else if (timer <= 0) {
      // A failed play leaves the timer as it was, so the category is tried again at the next
      // update. A delay of 4 with 0.1 elapsed leaves 3.9, as the timers run below in the same
      // call.
      timer = PlayCategory(category).value_or(timer);
    }
  }
  RunTimers(elapsed);
}

/*
 * Owns a scene's sounds and emitters and decides by distance to the listener which emitters may
 * play. Emitters are put into slots, then listed, and only listed ones are updated. Every few
 * frames the list is sorted and each emitter is switched on or off by its maximum distance.
 */
#include "actors/sound_world.h"

#include <cmath>

#include "core/log.h"
#include "core/paths.h"
#include "sound/sound_multi_api.h"

namespace {

using enum SoundCommandCode;

constexpr int kFramesBetweenSorts = 2;

}  // namespace

SoundWorld::~SoundWorld() {
  // The emitters go first, so that they release their sources before the sounds those play are
  // destroyed.
  emitters_.Clear();
  for (const WorldSound& sound : sounds_) {
    SoundCommandParams params{.sample = sound.sampleIndex};
    sound_.PostCommand(SoundCmdDestroySound, params);
  }
}

WorldSound& SoundWorld::CreateSound(const std::string& fileName) {
  SoundCommandParams params{.text = fileName};
  // On a joining machine the name comes from the host.
  if (IsContainedPath(fileName)) {
    sound_.PostCommand(SoundCmdLoadSound, params);
  } else {
    LogPrintf("Sound %s lies outside the game's folder\n", fileName.c_str());
  }
  // The load command leaves the sample's index in the parameters. A refused file still gets a
  // record, so that callers have a sound to link.
  return sounds_.emplace_back(WorldSound{.sampleIndex = params.sample});
}

const SoundGroup* SoundWorld::FindGroup(std::string_view name) const {
  const auto found = std::ranges::find(groups_, name, &SoundGroup::name);
  return found == groups_.end() ? nullptr : &*found;
}

const SoundGroup* SoundWorld::FindGroup(int id) const {
  const auto found = std::ranges::find(groups_, id, &SoundGroup::id);
  return found == groups_.end() ? nullptr : &*found;
}

void SoundWorld::BuildEmitterList(int count) {
  for (; listedSlots_ < count; ++listedSlots_) {
    // Fill the slots before listing them: an empty one is passed over and not looked at again.
    if (SoundEmitter* emitter = emitters_.Get(listedSlots_)) distanceList_.push_back({emitter});
  }
}

void SoundWorld::Update(float elapsed, int frames) {
  frameCount_ += frames;
  // Emitters begin inactive, so the first call goes straight to sorting and they are first updated
  // in the next one.
  if (!firstUpdate_) {
    for (const ListEntry& entry : distanceList_) entry.emitter->Update(elapsed, frames);
    if (frameCount_ < kFramesBetweenSorts) return;
  }
  SwitchEmitters();
  frameCount_ = 0;
  firstUpdate_ = false;
}

void SoundWorld::SwitchEmitters() {
  for (ListEntry& entry : distanceList_) {
    entry.distance = (entry.emitter->GetPosition() - listener_.position).Length();
    // NaN has no place in an ordering and would break the sort; infinity puts the emitter last.
    if (std::isnan(entry.distance)) entry.distance = INFINITY;
  }
  std::ranges::sort(distanceList_, {}, &ListEntry::distance);
  for (const auto& [emitter, distance] : distanceList_) {
    // Activation takes no source yet. By the next update the distant emitters have released
    // theirs, and the nearest ask first.
    emitter->GetMaxDistance() <= distance ? emitter->Deactivate() : emitter->Activate();
  }
}

void SoundWorld::SetListenerPosition(const Vector3& position) {
  listener_.position = position;
  sound_.PostCommand(SoundCmdSetListenerPosition, listener_);
}

void SoundWorld::SetListenerVelocity(const Vector3& velocity) {
  listener_.velocity = velocity;
  sound_.PostCommand(SoundCmdSetListenerVelocity, listener_);
}

void SoundWorld::SetListenerOrientation(const Vector3& front, const Vector3& top) {
  listener_.front = front;
  listener_.top = top;
  sound_.PostCommand(SoundCmdSetListenerOrientation, listener_);
}

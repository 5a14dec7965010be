#pragma once

#include <deque>
#include <string_view>
#include <vector>

#include "actors/owned_slots.h"
#include "actors/sound_emitter.h"

// The sounds of a scene and its emitters, of which only those within earshot are active.
class SoundWorld {
 public:
  explicit SoundWorld(SoundMultiAPI& sound) : sound_(sound) {}
  virtual ~SoundWorld();

  // What these give lives as long as the world. A file that does not load leaves its sound without a sample.
  WorldSound& CreateSound(const std::string& fileName);
  SoundCategory& CreateCategory() { return categories_.emplace_back(); }
  SoundGroup& CreateGroup() { return groups_.emplace_back(); }
  // These may be null.
  const SoundGroup* FindGroup(std::string_view name) const;
  const SoundGroup* FindGroup(int id) const;

  void ReserveEmitters(int count) { emitters_.Grow(count); }
  // Both give null unless that slot is empty.
  SoundEmitter* CreateEmitter(int slot) { return AddEmitter(slot, block_.Create<SoundEmitter>(sound_)); }
  SoundEmitter* AddEmitter(int slot, BlockPtr<SoundEmitter> emitter) { return emitters_.Put(slot, std::move(emitter)); }
  // The emitters in this many first slots take part from now on.
  void BuildEmitterList(int count);
  int ListedSlots() const { return listedSlots_; }

  void Update(float elapsed, int frames);
  void SetListenerPosition(const Vector3& position);
  void SetListenerVelocity(const Vector3& velocity);
  void SetListenerOrientation(const Vector3& front, const Vector3& top);

  SoundMultiAPI& Sound() const { return sound_; }
  Mem_CBlock& Block() { return block_; }

 private:
  struct ListEntry {
    SoundEmitter* emitter = nullptr;
    float distance = 0;
  };

  void SwitchEmitters();

  Mem_CBlock block_{"Sound World Block", 0x20000};
  SoundMultiAPI& sound_;
  std::deque<WorldSound> sounds_;
  std::deque<SoundCategory> categories_;
  std::deque<SoundGroup> groups_;
  OwnedSlots<SoundEmitter> emitters_;
  // Nearest first, so that the nearest get a source when there are too few.
  std::vector<ListEntry> distanceList_;
  int listedSlots_ = 0;
  SoundListenerState listener_;
  int frameCount_ = 0;
  bool firstUpdate_ = true;
};

#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sound/sound_command.h"

struct WorldSound {
  int sampleIndex = SoundCommandParams::kNone;
  // The chance that this sound or one before it in its category is picked.
  float weight = 0;
};

struct SoundPick {
  int sampleIndex = SoundCommandParams::kNone;
  // Seconds until the category is due again.
  float delay = 0;
  bool loop = false;
};

// Sounds of which one is played now and then; or, without a silence, the first over and over.
struct SoundCategory {
  bool Loops() const { return silence == 0; }
  // Nothing when it has no sounds.
  std::optional<SoundPick> PickSound() const;

  std::string description;
  float silence = 0;
  std::vector<const WorldSound*> sounds;
};

// The categories that an emitter plays side by side.
struct SoundGroup {
  int CategoryCount() const { return static_cast<int>(categories.size()); }
  // -1 when there is none.
  int FindCategory(std::string_view description) const;
  std::optional<SoundPick> PickSound(int category) const;

  int id = 0;
  std::string name;
  std::vector<const SoundCategory*> categories;
};

/*
 * Picks a sound from a category at random by its cumulative weight, or takes the first one if the
 * category loops.
 */
#include "actors/sound_group.h"

#include <algorithm>

#include "core/numbers.h"
#include "core/random.h"

std::optional<SoundPick> SoundCategory::PickSound() const {
  if (sounds.empty()) return std::nullopt;
  auto picked = sounds.begin();
  if (!Loops()) {
    const float draw = RandUnit();
    // With weights 0.25 and 1, a draw of 0.2 picks the first and 0.6 the second. The last sound is
    // left out of the search, so it is the result when no other matches.
    picked = std::find_if(picked, sounds.end() - 1, [draw](const WorldSound* sound) { return sound->weight >= draw; });
  }
  return SoundPick{.sampleIndex = (*picked)->sampleIndex, .delay = (RandUnit() + 0.5f) * silence, .loop = Loops()};
}

int SoundGroup::FindCategory(std::string_view description) const {
  for (int index = 0; index < CategoryCount(); ++index) {
    if (categories[index]->description == description) return index;
  }
  return -1;
}

std::optional<SoundPick> SoundGroup::PickSound(int category) const {
  return IsIndexOf(category, categories) ? categories[category]->PickSound() : std::nullopt;
}

/*
 * Copies the sound tables of the game database into the sound world, from the bottom up: sounds,
 * then the categories that hold them, then the groups that hold the categories. Each row becomes a
 * record owned by the world, and the reader remembers it under its database key. Later steps use
 * these keys to turn foreign keys into pointers between records, so the three reads have to run in
 * this order. The maps live only as long as the reader, while the records stay with the world.
 */
#include "actors/sound_tables.h"

#include <map>

#include "actors/sound_world.h"
#include "core/log.h"
#include "database/join.h"

namespace {

// The keys of the rows whose column holds the value, in the order the join gives them. With a
// foreign key column this finds the children of one parent row.
std::vector<int> KeysWhere(const Join& column, int value) {
  std::vector<int> keys = column.GetKeys();
  std::erase_if(keys, [&](int key) { return column.GetInt(key) != value; });
  return keys;
}

int CountOf(const auto& container) { return static_cast<int>(container.size()); }

class SoundTableReader {
 public:
  SoundTableReader(DatabaseInterface& database, SoundWorld& world) : database_(database), world_(world) {}

  void ReadSounds() {
    const Join file(database_, "STA_sounds.sound_sz_filename");
    const std::vector<int> keys = file.GetKeys();
    LogMessage(kLogWorlds, "<ActorWorld>\t* processing Sounds...\n");
    LogMessage(kLogWorlds, "<SoundWorld>\tMshScene needs %i Sounds\n", CountOf(keys));
    for (const int key : keys) {
      WorldSound& sound = world_.CreateSound(file.GetString(key));
      // Taken before the key is added to the map, so the first sound gets number 1.
      const int number = CountOf(sounds_) + 1;
      sounds_[key] = {&sound, number};
      LogMessage(kLogWorlds, "<SoundWorld>\tSound [%i/%i] created with Sample [%i] - ( desc : %s | id : %i )\n", number,
                 CountOf(keys), sound.sampleIndex, soundDescription_.GetString(key).c_str(), key);
    }
    LogMessage(kLogWorlds, "<ActorWorld>\t* end of Sounds processing !\n-\n");
  }

  void ReadCategories() {
    const Join description(database_, "STA_soundcategories.soundcategory_sz_description");
    const Join silence(database_, "STA_soundcategories.soundcategory_i_silence");
    const Join categoryOfSound(database_, "STA_sounds.fkIDsoundcategory");
    const std::vector<int> keys = description.GetKeys();
    LogMessage(kLogWorlds, "<ActorWorld>\t* processing SoundCategories...\n");
    LogMessage(kLogWorlds, "<SoundWorld>\tMshScene needs %i SoundCategories\n", CountOf(keys));
    for (const int key : keys) {
      SoundCategory& category = world_.CreateCategory();
      category.description = description.GetString(key);
      // A negative silence is raised to 0, which turns the category into a looping one.
      category.silence = static_cast<float>(std::max(silence.GetInt(key), 0));
      const int number = CountOf(categories_) + 1;
      categories_[key] = {&category, number};
      // The link is stored on the child's side, so each category searches all sounds for those
      // that name it.
      const std::vector<int> members = KeysWhere(categoryOfSound, key);
      LogMessage(kLogWorlds,
                 "<SoundWorld>\tSoundCategory [%i/%i] created - ( desc : %s | id : %i ) - and needs %i Sounds\n",
                 number, CountOf(keys), category.description.c_str(), key, CountOf(members));
      FillCategory(category, members);
    }
    LogMessage(kLogWorlds, "<ActorWorld>\t* end of SoundCategoriess processing !\n-\n");
  }

  void ReadGroups() {
    const Join description(database_, "STA_soundgroups.soundgroup_sz_description");
    const Join groupOfCategory(database_, "STA_soundcategories.fkIDsoundgroup");
    const std::vector<int> keys = description.GetKeys();
    LogMessage(kLogWorlds, "<ActorWorld>\t* processing SoundGroups...\n");
    LogMessage(kLogWorlds, "<SoundWorld>\tMshScene needs %i SoundGroups\n", CountOf(keys));
    int number = 0;
    for (const int key : keys) {
      SoundGroup& group = world_.CreateGroup();
      group.id = key;
      group.name = description.GetString(key);
      const std::vector<int> members = KeysWhere(groupOfCategory, key);
      LogMessage(kLogWorlds,
                 "<SoundWorld>\tSoundGroup [%i/%i] created - ( desc : %s | id : %i ) - and needs %i SoundCategories\n",
                 ++number, CountOf(keys), group.name.c_str(), key, CountOf(members));
      FillGroup(group, members);
    }
    LogMessage(kLogWorlds, "<ActorWorld>\t* end of SoundGroups processing !\n-\n");
  }

 private:
  // With its place in the world, from 1, for the log.
  template <typename T>
  struct Numbered {
    // Not owned. The world keeps its records in deques, where adding more at the end does not move
    // the earlier ones, so this pointer stays valid while loading goes on.
    T* record = nullptr;
    int number = 0;
  };

  // Turns priorities into the rising weights that the random pick compares with its draw.
  // Priorities 1 and 3 sum to 4 and give the weights 0.25 and 1. The order of the members matters
  // as well: a looping category plays the first sound added here.
  void FillCategory(SoundCategory& category, const std::vector<int>& members) {
    const Join priority(database_, "STA_sounds.sound_i_priority");
    float sum = 0;
    for (const int key : members) sum += static_cast<float>(priority.GetInt(key));
    float sumSoFar = 0;
    for (const int key : members) {
      // Throws if the key was not read before, which is why the sounds must already be in the map.
      const auto [sound, number] = sounds_.at(key);
      category.sounds.push_back(sound);
      sumSoFar += static_cast<float>(priority.GetInt(key));
      // The weight is kept in the sound itself, which works because a sound row names a single
      // category. If the priorities add up to nothing, each weight is 1, which also avoids
      // dividing by zero.
      sound->weight = sum > 0 ? sumSoFar / sum : 1.0f;
      LogMessage(kLogWorlds, "<SoundWorld>\tSound [%i/%i] <- WorldSound [%i/%i] - ( desc : %s | id : %i )\n",
                 CountOf(category.sounds), CountOf(members), number, CountOf(sounds_),
                 soundDescription_.GetString(key).c_str(), key);
    }
  }

  // Links the categories without any weights, since an emitter plays all categories of its group
  // side by side.
  void FillGroup(SoundGroup& group, const std::vector<int>& members) const {
    for (const int key : members) {
      const auto [category, number] = categories_.at(key);
      group.categories.push_back(category);
      LogMessage(
          kLogWorlds, "<SoundWorld>\tSoundCategory [%i/%i] <- WorldSoundCategory [%i/%i] - ( desc : %s | id : %i )\n",
          group.CategoryCount(), CountOf(members), number, CountOf(categories_), category->description.c_str(), key);
    }
  }

  DatabaseInterface& database_;
  SoundWorld& world_;
  // Kept for the reader's whole life because both the sounds and the categories log these
  // descriptions.
  Join soundDescription_{database_, "STA_sounds.sound_sz_description"};
  std::map<int, Numbered<WorldSound>> sounds_;
  std::map<int, Numbered<SoundCategory>> categories_;
};

}  // namespace

void LoadSoundTables(DatabaseInterface& database, SoundWorld& world) {
  SoundTableReader reader(database, world);
  reader.ReadSounds();
  reader.ReadCategories();
  reader.ReadGroups();
}

/*
 * Renders a table of recipes into 16-bit mono wave files. Each recipe's function makes a signal,
 * which is scaled to the peak in the table and written once per variant. The first file that
 * cannot be written ends the program with exit code 1, and those already written stay.
 */
#include <cmath>
#include <string>

#include "core/log.h"
#include "core/numbers.h"
#include "core/random.h"
#include "platform/files.h"
#include "sound/wave_file.h"
#include "tools/sounds/course_sounds.h"
#include "tools/sounds/crowd_sounds.h"
#include "tools/sounds/cue_sounds.h"
#include "tools/sounds/horse_sounds.h"

namespace {

struct Recipe {
  const char* name;
  Signal (*make)();
  // Relative to full scale: -4 gives a peak of about 0.63 and -13 about 0.22. Keep it at 0 or
  // below, or samples will no longer fit 16 bits.
  float peakDecibels;  // leaves room for all that plays at once
  // With more than one, the files are numbered from 1, as in gallop_1.wav; a single one gets no
  // suffix.
  int variants = 1;
};

// A name may include a folder, but main has to create that folder.
constexpr Recipe kRecipes[] = {
    {"click", Click, -13},
    {"confirm", Confirm, -12},
    {"refuse", Refuse, -10},
    {"coins", Coins, -10},
    {"gavel", Gavel, -4},
    {"fanfare", Fanfare, -5},
    {"whip", Whip, -7},
    {"Race/gallop", GallopStride, -7, 4},
    {"Race/trot", TrotStrides, -7, 3},
    {"Race/steps", RestlessSteps, -12, 2},
    {"Race/snort", Snort, -12, 2},
    {"Race/field_gallop", GallopingField, -9},
    {"Race/field_trot", TrottingField, -11},
    {"Race/bell", StartingBell, -9},
    {"Race/gates", StallGates, -4},
    {"Race/rain", Rain, -12},
    {"Race/murmur", Murmur, -13},
    {"Race/cheer", Cheer, -8, 3},
    {"Race/bird", Birdsong, -19, 4},
};

bool WriteSound(const std::string& name, const Signal& signal) {
  Bytes samples;
  for (const float sample : signal) AppendValue(samples, static_cast<int16_t>(RoundToInt(sample * INT16_MAX)));
  WaveFile file;
  file.Create(name, WaveFormat::Pcm(1, kSampleRate, 16));
  file.Write(samples);
  if (file.Close()) return true;
  LogPrintf("Cannot write %s\n", name.c_str());
  return false;
}

}  // namespace

// Writes every sound effect, below the working directory.
int main() {
  SetLogLevel(kLogEverything);
  platform::CreateDirectory("Sounds");
  platform::CreateDirectory("Sounds/Race");
  for (const Recipe& recipe : kRecipes) {
    // Afresh, so that changing one sound leaves the others as they were.
    SeedRandom(1);
    // The seed is set outside this loop, so the variants differ, and raising the count leaves the
    // earlier ones unchanged.
    for (int variant = 1; variant <= recipe.variants; ++variant) {
      const std::string suffix = recipe.variants > 1 ? "_" + std::to_string(variant) : "";
      const Signal signal = Normalized(recipe.make(), std::pow(10.0f, recipe.peakDecibels / 20));
      if (!WriteSound(std::string("Sounds/") + recipe.name + suffix + ".wav", signal)) return 1;
    }
  }
  return 0;
}

/*
 * Synthesizes a crowd out of single voices. A buzzing, breathy tone goes through three band
 * filters that shape it into a vowel, and many such voices are laid over one another at random
 * moments. Murmur draws on a pool of short syllables and ends as a loop, while Cheer makes every
 * shout afresh and adds short bursts of noise.
 */
#include "tools/sounds/crowd_sounds.h"

#include <utility>

#include "core/random.h"
#include "tools/synth/filters.h"

namespace {

// The two resonances of the mouth that tell one vowel from another.
struct Vowel {
  float low = 0;
  float high = 0;
};
constexpr Vowel kVowels[] = {{760, 1200}, {560, 1750}, {520, 900}, {640, 1350}, {340, 2150}, {360, 850}};
// The first few, which people shout.
constexpr int kOpenVowels = 4;

// The pitch rises by the lift, a fraction, and falls back.
Signal Voice(const Vowel& vowel, float pitch, float lift, float seconds) {
  Phase phase;
  float waver = 0;
  const Signal throat = Generate(seconds, [&](float time) {
    const float hiss = RandBetween(-1, 1);
    // Moves only 1/500 of the way to the noise at each sample, so the pitch drifts instead of
    // jittering.
    waver += 0.002f * (hiss - waver);
    // The phase, stretched to run from -1 to 1, is a sawtooth, rich in overtones for the filters
    // to pick from. The sine covers 0.6 of a turn: the lift peaks at about 42% of the length, is
    // gone at 83% and ends on the other side of the starting pitch.
    return 2 * phase.Advance(pitch * (1 + lift * Sine(0.6f * time / seconds) + waver)) - 1 + 0.6f * hiss;
  });
  // One factor moves all three resonances together, so that voices differ but the vowel survives.
  const float mouth = RandBetween(0.88f, 1.15f);
  Signal voice = BandPass(throat, vowel.low * mouth, 4);
  Mix(voice, BandPass(throat, vowel.high * mouth, 6), 0, 0.8f);
  Mix(voice, BandPass(throat, 2700 * mouth, 7), 0, 0.35f);
  return Faded(std::move(voice), seconds * 0.25f, seconds * 0.6f);
}

Signal Syllable() {
  const Vowel& vowel = kVowels[RandBelow(std::size(kVowels))];
  const float pitch = RandBetween(95, 240);
  const float lift = RandBetween(-0.12f, 0.18f);
  return Voice(vowel, pitch, lift, RandBetween(0.1f, 0.32f));
}

Signal Shout() {
  const Vowel& vowel = kVowels[RandBelow(kOpenVowels)];
  const float pitch = RandBetween(170, 420);
  const float lift = RandBetween(0.1f, 0.3f);
  return Voice(vowel, pitch, lift, RandBetween(0.7f, 1.9f));
}

// Between 0 and that time, and most often in the middle.
float AroundMiddle(float seconds) {
  const float first = RandUnit();
  return (first + RandUnit()) * seconds / 2;
}

}  // namespace

Signal Murmur() {
  constexpr float kSeconds = 12;
  // Each syllable is used about nine times, at other moments and strengths, which is far cheaper
  // than making 1800.
  std::vector<Signal> syllables(200);
  for (Signal& syllable : syllables) syllable = Syllable();

  Signal crowd;
  for (int i = 0; i < 1800; ++i) {
    const Signal& syllable = syllables[RandBelow(std::ssize(syllables))];
    const float start = RandBetween(0, kSeconds);
    const float nearness = RandBetween(0.4f, 1);
    Mix(crowd, syllable, start, nearness * nearness);
  }
  // Looped comes last because the late syllables and the reverberation run past 12 seconds, and
  // that tail has to land on the beginning.
  return Looped(WithReverberation(LowPass(std::move(crowd), 2800), 1.3f, 1), kSeconds);
}

Signal Cheer() {
  Signal crowd;
  for (int i = 0; i < 70; ++i) {
    const float start = AroundMiddle(2.6f);
    const float nearness = RandBetween(0.4f, 1);
    Mix(crowd, Shout(), start, nearness);
  }
  for (int i = 0; i < 420; ++i) {
    const float start = 0.6f + AroundMiddle(4.2f);
    const float hollow = RandBetween(900, 2400);
    const float nearness = RandBetween(0.5f, 2.2f);
    Mix(crowd, BandPass(NoiseBurst(0.006f), hollow, 2), start, nearness);
  }
  return WithReverberation(LowPass(std::move(crowd), 4500), 1.4f, 1);
}

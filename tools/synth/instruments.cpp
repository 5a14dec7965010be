/*
 * Synthesizes single notes in two ways. Plucked and struck sounds add up decaying partials with
 * Ring, while sustained ones read a stored cycle at the speed of the note, with vibrato and
 * breath. Most instruments are just a set of numbers handed to PlayString or PlaySustained. Every
 * note is normalized at the end, so callers set loudness by the gain they mix it with.
 */
#include "tools/synth/instruments.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "core/numbers.h"
#include "core/random.h"
#include "tools/synth/filters.h"

namespace {

// The instruments fill this by position, so reordering the fields would silently change their
// sound.
struct StringVoice {
  float struckAt = 0;    // as a fraction of the length
  float brightness = 0;  // the frequency above which the partials weaken
  float decay = 0;       // of middle C
  float stiffness = 0;   // stretches the partials
  float release = 0;
};

Signal PlayString(const StringVoice& voice, float frequency, float seconds) {
  // Low strings ring longer: an octave below middle C the decay is 2 to the power 0.4, about 1.32
  // times as long.
  const float decay = voice.decay * std::pow(FrequencyOfPitch(60) / frequency, 0.4f);
  std::vector<Partial> partials;
  for (int harmonic = 1; harmonic <= 12; ++harmonic) {
    const auto n = static_cast<float>(harmonic);
    // With a stiffness of 0.0003 the twelfth harmonic comes out about 2% sharp.
    const float overtone = frequency * n * std::sqrt(1 + voice.stiffness * n * n);
    // A harmonic that stands still where the string is struck gets no strength: struck at 0.25,
    // the fourth gives Sine(0.5), which is 0. The last divisor halves a partial that lies right at
    // the brightness.
    const float strength = Sine(n * voice.struckAt / 2) / n / (1 + std::pow(overtone / voice.brightness, 2.0f));
    partials.push_back({overtone, strength, decay / (0.7f + 0.3f * n)});
    // A string also swings sideways, slightly out of tune and for longer, which gives the tone its bloom.
    if (harmonic <= 3) partials.push_back({overtone * 1.0012f, strength * 0.3f, decay * 1.5f / std::sqrt(n)});
  }
  Signal note = Ring(partials);
  // Cuts a long ring short, or pads a short one with silence. The fade over the release then keeps
  // the cut from clicking.
  note.resize(SampleCount(seconds + voice.release));
  return Normalized(Faded(std::move(note), 0.004f, voice.release));
}

struct SustainedVoice {
  std::vector<float> harmonics;
  // Serves twice: as the length of the fade-in, and as the time at which the overtones are halfway
  // in.
  float attack = 0;
  float release = 0;
  float vibrato = 0;  // as a fraction of the frequency
  float breath = 0;
};

// One cycle of a tone, to be read at any speed.
class Waveform {
 public:
  Waveform(const std::vector<float>& harmonics, float frequency) {
    for (size_t h = 0; h < harmonics.size(); ++h) {
      const auto n = static_cast<float>(h + 1);
      // Harmonics above 14400 Hz are dropped, since those past half the sample rate would fold
      // back as false tones. A note of 2000 Hz keeps at most seven.
      if (n * frequency > kSampleRate * 0.45f) break;
      // The extra last entry repeats the first, so At can read index + 1 without wrapping.
      for (size_t i = 0; i <= kSize; ++i) values_[i] += harmonics[h] * Sine(n * static_cast<float>(i) / kSize);
    }
  }

  // The phase must be at least 0 and below 1, as Phase.Advance returns it. For 0.3 the position is
  // 153.6, so the result lies 0.6 of the way from entry 153 to 154.
  float At(float phase) const {
    const int index = ToInt(phase * kSize);
    return Lerp(values_[index], values_[index + 1], phase * kSize - static_cast<float>(index));
  }

 private:
  static constexpr size_t kSize = 512;
  std::array<float, kSize + 1> values_{};
};

Signal PlaySustained(const SustainedVoice& voice, float frequency, float seconds) {
  const Waveform full(voice.harmonics, frequency);
  const Waveform pure({1}, frequency);
  const float vibratoRate = RandBetween(4.7f, 5.5f);
  Phase phase;
  Signal note = Generate(seconds + voice.release, [&](float time) {
    // The overtones speak after the fundamental, and the vibrato only once the note has settled.
    const float wobble = std::clamp(time * 2.5f - 0.4f, 0.0f, 1.0f) * voice.vibrato * Sine(time * vibratoRate);
    // The wobble is zero for the first 0.16 seconds and reaches its full depth at 0.56.
    const float position = phase.Advance(frequency * (1 + wobble));
    // Both waveforms are read at the same position, so their fundamentals stay aligned while the
    // blend shifts.
    const float tone = Lerp(pure.At(position), full.At(position), time / (time + voice.attack));
    // Loudness swells along with the vibrato: at 0.004 it varies by up to 5.6%. The divisor lets a
    // held note sink slowly, to half after 4 seconds.
    return tone * (1 + 14 * wobble) / (1 + 0.25f * time);
  });
  if (voice.breath > 0) Mix(note, BandPass(Noise(Duration(note)), frequency * 2, 2), 0, voice.breath);
  // The fade-out is longer than the release, so it already begins half a release before the held
  // time is over.
  return Normalized(Faded(std::move(note), voice.attack, voice.release * 1.5f));
}

}  // namespace

// Pitch 69 is 440 Hz and every 12 semitones double it, so 60 gives about 261.6 Hz.
float FrequencyOfPitch(int pitch) { return 440 * std::exp2(static_cast<float>(pitch - 69) / 12); }

Signal Piano(float frequency, float seconds) {
  return PlayString({0.13f, 1500, 0.9f, 0.0003f, 0.35f}, frequency, seconds);
}

Signal Harp(float frequency, float seconds) { return PlayString({0.36f, 2200, 0.6f, 0, 0.9f}, frequency, seconds); }

Signal Guitar(float frequency, float seconds) {
  return PlayString({0.19f, 2400, 0.4f, 0.00004f, 0.1f}, frequency, seconds);
}

Signal PluckedBass(float frequency, float seconds) {
  return PlayString({0.21f, 480, 0.3f, 0, 0.15f}, frequency, seconds);
}

Signal Flute(float frequency, float seconds) {
  return PlaySustained({{1, 0.34f, 0.14f, 0.04f, 0.015f}, 0.05f, 0.06f, 0.004f, 0.07f}, frequency, seconds);
}

Signal Clarinet(float frequency, float seconds) {
  return PlaySustained({{1, 0.05f, 0.48f, 0.08f, 0.2f, 0.04f, 0.06f}, 0.025f, 0.04f, 0.001f, 0.03f}, frequency,
                       seconds);
}

Signal Horn(float frequency, float seconds) {
  return PlaySustained({{1, 0.8f, 0.5f, 0.3f, 0.17f, 0.09f, 0.05f, 0.02f}, 0.04f, 0.07f, 0.002f}, frequency, seconds);
}

Signal Strings(float frequency, float seconds) {
  const SustainedVoice violin{{1, 0.5f, 0.36f, 0.2f, 0.16f, 0.1f, 0.07f, 0.05f, 0.03f, 0.02f}, 0.3f, 0.3f, 0.003f};
  Signal section = PlaySustained(violin, frequency, seconds);
  // Two quieter copies, slightly late and out of tune, make one player sound like several. Each
  // call also draws its own vibrato rate.
  Mix(section, PlaySustained(violin, frequency * 0.997f, seconds), 0.013f, 0.5f);
  Mix(section, PlaySustained(violin, frequency * 1.0035f, seconds), 0.021f, 0.4f);
  return Normalized(std::move(section));
}

Signal Chime(float frequency) {
  return Normalized(Ring({{frequency, 1, 0.16f}, {frequency * 2, 0.15f, 0.09f}, {frequency * 4.07f, 0.15f, 0.03f}}));
}

Signal WoodBlock(float frequency) {
  Signal knock = Ring({{frequency, 1, 0.018f}, {frequency * 1.58f, 0.45f, 0.011f}, {frequency * 2.71f, 0.25f, 0.006f}});
  Mix(knock, BandPass(NoiseBurst(0.002f), frequency * 3, 1), 0, 0.6f);
  return Normalized(std::move(knock));
}

Signal Timpani(float frequency) {
  Signal stroke = Ring({{frequency, 1, 0.35f}, {frequency * 1.5f, 0.5f, 0.25f}, {frequency * 1.99f, 0.3f, 0.18f}});
  Mix(stroke, LowPass(NoiseBurst(0.03f), 400), 0, 2);
  return Normalized(std::move(stroke));
}

Signal Shaker() { return Normalized(Faded(BandPass(NoiseBurst(0.025f), 6500, 1.5f), 0.012f, 0)); }

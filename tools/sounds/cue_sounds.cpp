/*
 * Makes the short sounds for the player's actions, largely from one or a few notes, knocks or
 * noises set slightly apart in time. Mix only adds, so the peaks differ from sound to sound and
 * may exceed 1; the caller has to scale them.
 */
#include "tools/sounds/cue_sounds.h"

#include <utility>

#include "core/random.h"
#include "tools/synth/filters.h"
#include "tools/synth/instruments.h"

Signal Click() { return LowPass(WoodBlock(1050), 4000); }

Signal Confirm() {
  Signal rising = Chime(FrequencyOfPitch(79));
  Mix(rising, Chime(FrequencyOfPitch(84)), 0.085f);
  return rising;
}

// Falls by six semitones where Confirm rises by five, and holds the second note four times as long
// as the first.
Signal Refuse() {
  Signal falling = Guitar(FrequencyOfPitch(56), 0.04f);
  Mix(falling, Guitar(FrequencyOfPitch(50), 0.16f), 0.13f);
  return falling;
}

Signal Coins() {
  Signal coins;
  float strength = 1;
  for (const float start : {0.0f, 0.07f, 0.11f, 0.19f, 0.23f, 0.3f, 0.34f, 0.41f}) {
    const float frequency = RandBetween(2500, 3900);
    // The overtones are not whole multiples of the frequency, which makes the ring metallic.
    Mix(coins, Ring({{frequency, 1, 0.06f}, {frequency * 1.73f, 0.6f, 0.05f}, {frequency * 2.33f, 0.5f, 0.03f}}), start,
        strength);
    Mix(coins, HighPass(NoiseBurst(0.002f), 3000), start, strength);
    // The eighth coin is down to about 0.32 of the first.
    strength *= 0.85f;
  }
  return coins;
}

Signal Gavel() {
  Signal knock = WoodBlock(470);
  Mix(knock, WoodBlock(1130), 0, 0.6f);
  Mix(knock, Ring({{165, 0.6f, 0.03f}}));
  return WithReverberation(std::move(knock), 0.7f, 0.35f);
}

Signal Fanfare() {
  struct Chord {
    std::vector<int> pitches;
    float seconds = 0;
  };
  const Chord chords[] = {{{67}, 0.13f},         {{72, 64}, 0.13f},     {{76, 67}, 0.13f},
                          {{79, 76, 60}, 0.39f}, {{77, 69, 53}, 0.26f}, {{81, 72, 65}, 0.13f},
                          {{79, 74, 55}, 0.26f}, {{83, 74, 67}, 0.13f}, {{84, 76, 67, 48}, 1.1f}};
  Signal fanfare;
  float start = 0;
  for (const Chord& chord : chords) {
    for (const int pitch : chord.pitches) {
      // The first pitch of a chord is the melody and sounds loudest. It is found by value, so a
      // chord that listed it twice would play both at full strength.
      Mix(fanfare, Horn(FrequencyOfPitch(pitch), chord.seconds * 0.85f), start, pitch == chord.pitches[0] ? 1 : 0.55f);
    }
    // Comparing addresses works only because chord is a reference into the array; a copy would
    // never match.
    if (&chord == std::end(chords) - 1) Mix(fanfare, Timpani(FrequencyOfPitch(48)), start, 1.2f);
    start += chord.seconds;
  }
  return WithReverberation(std::move(fanfare), 1.2f, 0.3f);
}

Signal Whip() {
  constexpr float kSwing = 0.11f;
  Signal whip = Faded(BandPass(Noise(kSwing), 1700, 2), kSwing, 0.02f);
  // The crack starts 5 ms before the swing ends, so no gap opens between them.
  Mix(whip, BandPass(NoiseBurst(0.009f), 2600, 0.5f), kSwing - 0.005f, 3.5f);
  Mix(whip, BandPass(NoiseBurst(0.02f), 420, 1.5f), kSwing - 0.005f, 3);
  return whip;
}

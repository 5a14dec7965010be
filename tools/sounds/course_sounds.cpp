/*
 * Builds the sounds of a race course by laying many short, randomly varied pieces over one another
 * with Mix, then giving them a room or wrapping them into a loop. The random numbers come from one
 * shared sequence, so adding, removing or reordering a draw changes everything drawn after it.
 */
#include "tools/sounds/course_sounds.h"

#include <utility>

#include "core/numbers.h"
#include "core/random.h"
#include "tools/synth/filters.h"

namespace {

// One low partial gives weight, and ten quieter ones at unrelated frequencies make the sound
// metallic instead of a note.
Signal Clank() {
  std::vector<Partial> partials = {{RandBetween(85, 130), 1.6f, 0.05f}};
  for (int i = 0; i < 10; ++i) {
    const float frequency = RandBetween(250, 2800);
    partials.push_back({frequency, 0.35f, RandBetween(0.02f, 0.09f)});
  }
  Signal clank = Ring(partials);
  Mix(clank, BandPass(NoiseBurst(0.015f), 1500, 0.6f), 0, 2.5f);
  return clank;
}

// The warble is in hertz and swings the gliding pitch 55 times a second. Phase adds up the
// changing frequency, so the wave has no jumps as the pitch moves.
Signal Chirp(float from, float to, float warble, float seconds) {
  Phase phase;
  const Signal chirp = Generate(seconds, [&](float time) {
    const float position = phase.Advance(Lerp(from, to, time / seconds) + warble * Sine(time * 55));
    return Sine(position) + 0.05f * Sine(2 * position);
  });
  return Faded(chirp, seconds * 0.3f, seconds * 0.5f);
}

}  // namespace

Signal StartingBell() {
  // An electric bell: the clapper strikes twenty times a second.
  Signal bell;
  for (int strike = 0; strike < 24; ++strike) {
    const float start = static_cast<float>(strike) * 0.05f + RandBetween(0, 0.002f);
    Mix(bell, Ring({{1175, 1, 0.22f}, {1183, 0.5f, 0.3f}, {2790, 0.7f, 0.1f}, {4610, 0.4f, 0.05f}}), start);
    Mix(bell, BandPass(NoiseBurst(0.002f), 3500, 1), start, 1.5f);
  }
  return WithReverberation(std::move(bell), 0.9f, 0.3f);
}

Signal StallGates() {
  Signal gates = Clank();
  // The latch lets go, the doors hit their stops, and some of them rebound.
  for (int door = 0; door < 14; ++door) {
    // Doors 0 to 8 hit their stops; the last five are the rebounds, later and much quieter.
    const bool rebound = door >= 9;
    const float start = rebound ? RandBetween(0.25f, 0.5f) : RandBetween(0.07f, 0.16f);
    Mix(gates, Clank(), start, rebound ? 0.22f : 0.7f);
  }
  return WithReverberation(std::move(gates), 0.8f, 0.4f);
}

Signal Rain() {
  constexpr float kSeconds = 8;
  constexpr float kOverlap = 1;
  // Both noises last 9 seconds. Looped lays the ninth second over the first, where the fade-out
  // meets the fade-in, and so the hiss keeps an even level across the seam.
  Signal hiss = BandPass(Noise(kSeconds + kOverlap), 3200, 0.45f);
  Mix(hiss, BandPass(Noise(kSeconds + kOverlap), 500, 0.6f), 0, 0.8f);
  Signal rain = Faded(LowPass(std::move(hiss), 7000), kOverlap, kOverlap);
  for (int drop = 0; drop < 1600; ++drop) {
    const float start = RandBetween(0, kSeconds);
    const float frequency = RandBetween(1200, 6000);
    const float nearness = RandUnit();
    // The cube leaves many drops faint and a few close: a nearness of 0.5 gives a gain of 0.625,
    // but 0.9 gives about 3.6.
    Mix(rain, BandPass(NoiseBurst(0.002f), frequency, 3), start, 5 * nearness * nearness * nearness);
  }
  return Looped(rain, kSeconds);
}

Signal Birdsong() {
  // A song is a few motifs, each a chirp repeated: the shorter, the more often.
  Signal song;
  float start = 0;
  for (int motif = 0; motif < 3; ++motif) {
    const float from = RandBetween(2400, 4800);
    const float to = from * RandBetween(0.65f, 1.35f);
    const float seconds = RandBetween(0.04f, 0.2f);
    const float warble = seconds > 0.13f ? 220 : 0;
    // Even the longest chirp, 0.2 seconds, gives 1.75 here, so no motif is left without a chirp.
    for (int repeats = ToInt(0.35f / seconds); repeats > 0; --repeats) {
      const float drift = RandBetween(0.98f, 1.02f);
      Mix(song, Chirp(from * drift, to * drift, warble, seconds), start, RandBetween(0.6f, 1));
      start += seconds * 1.5f;
    }
    start += RandBetween(0.03f, 0.15f);
  }
  return WithReverberation(std::move(song), 0.7f, 0.25f);
}

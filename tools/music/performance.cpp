/*
 * Turns a score into a stereo recording. PlayNotes mixes the notes dry, with SecondsAt placing
 * them in time and Expression shading them; Perform then adds the hall and sets the loudness.
 */
#include "tools/music/performance.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "core/random.h"
#include "tools/music/players.h"
#include "tools/synth/filters.h"
#include "tools/synth/instruments.h"

namespace {

constexpr float kLeadIn = 0.2f;
constexpr float kLoudness = 0.055f;
constexpr float kHallSeconds = 1.7f;
constexpr float kHallAmount = 0.4f;

// The band slows down through the last three bars.
float SecondsAt(const Score& score, int step) {
  const int slowing = 3 * score.stepsPerBar;
  const auto late = static_cast<float>(std::max(step - (score.length - slowing), 0));
  // The delay grows with the square, so the slowing sets in gently. With 6 steps in a bar, the end
  // comes 0.2 * 18 * 18 / 18 = 3.6 steps late.
  return kLeadIn + score.stepSeconds * (static_cast<float>(step) + 0.2f * late * late / static_cast<float>(slowing));
}

// Players lean on the first beat, swell towards the middle of every four bars, and are never quite even.
float Expression(const Score& score, int step) {
  const int line = 4 * score.stepsPerBar;
  const float swell = 0.85f + 0.2f * Sine(0.5f * static_cast<float>(step % line) / static_cast<float>(line));
  const float accent = step % score.stepsPerBar == 0 ? 1.12f : 1;
  return swell * accent * RandBetween(0.92f, 1.05f);
}

Recording PlayNotes(const Score& score) {
  // A piece has few different notes, and making one takes far longer than mixing it in.
  std::map<std::tuple<const Player*, int, size_t>, Signal> sounds;
  Recording dry;
  for (const Note& note : score.notes) {
    const Player& player = *note.player;
    const float start = SecondsAt(score, note.start);
    const float seconds = SecondsAt(score, note.start + note.length) - start;
    // Lengths are told apart by hundredths of a second, so near-equal notes share one sound, while
    // those stretched by the slowing get their own.
    Signal& sound = sounds[{&player, note.pitch, SampleCount(seconds) / SampleCount(0.01f)}];
    if (sound.empty()) sound = player.play(FrequencyOfPitch(note.pitch), seconds * 0.94f);

    const float gain = player.level * note.strength * Expression(score, note.start);
    const float onset = start + RandBetween(0, 0.012f);
    // The two gains are sines of angles that add up to a quarter turn, so a player's power stays
    // the same wherever the seat is. Both channels share one onset.
    Mix(dry.left, sound, onset, gain * Sine((1 - player.pan) / 8));
    Mix(dry.right, sound, onset, gain * Sine((1 + player.pan) / 8));
  }
  return dry;
}

}  // namespace

Recording Perform(const Score& score) {
  Recording recording = PlayNotes(score);
  Mix(recording.left, Reverberation(recording.left, kHallSeconds, 1.3f), 0, kHallAmount);
  Mix(recording.right, Reverberation(recording.right, kHallSeconds, 1.41f), 0, kHallAmount);

  // Brings the mean of the two channels' levels to kLoudness: 0.1 and 0.12 give a gain of 0.5. One
  // gain for both keeps the balance, and the recording must not be silent.
  const float gain = 2 * kLoudness / (RootMeanSquare(recording.left) + RootMeanSquare(recording.right));
  const size_t length = std::min(recording.left.size(), recording.right.size());
  for (Signal* channel : {&recording.left, &recording.right}) {
    channel->resize(length);
    for (float& sample : *channel) sample *= gain;
  }
  return recording;
}

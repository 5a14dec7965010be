#pragma once

#include <optional>
#include <string_view>
#include <vector>

// Pitches are in semitones, with middle C at 60.

// From a name such as "C4", "F#5" or "Bb3".
std::optional<int> ParsePitch(std::string_view name);

class Chord {
 public:
  // From a symbol such as "G", "F#m", "Bb7" or "G/D".
  static std::optional<Chord> Parse(std::string_view symbol);

  int Bass() const;
  // The fifth, for a bass that alternates.
  int OtherBass() const;
  // Counting up from 1, the lowest near the F below middle C. All chords so lie in one register, and lead smoothly.
  int Tone(int number) const;

 private:
  // From C at 0, in any octave.
  int root_ = 0;
  int bass_ = 0;
  std::vector<int> intervals_;
};

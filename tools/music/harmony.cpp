/*
 * Turns note names and chord symbols into pitches. Both parsers take the letter and accidental
 * through TakeNoteName; a chord keeps its root, bass and intervals, and places them in a fixed
 * register when asked.
 */
#include "tools/music/harmony.h"

#include <algorithm>
#include <map>

namespace {

constexpr int kOctave = 12;
constexpr int kFifth = 7;
constexpr int kLowestBass = 40;
constexpr int kLowestTone = 53;

// Takes a letter and its sharp or flat off the front of the text.
std::optional<int> TakeNoteName(std::string_view& text) {
  const size_t semitone = std::string_view("C D EF G A B").find(text.substr(0, 1));
  // Searching for an empty text would succeed at 0, hence the first test.
  if (text.empty() || semitone == std::string_view::npos) return std::nullopt;
  text.remove_prefix(1);
  const int accidental = text.starts_with('#') - text.starts_with('b');
  if (accidental != 0) text.remove_prefix(1);
  return static_cast<int>(semitone) + accidental;
}

// Gives 40 to 51: G, at 7, becomes 43. The added octaves keep the remainder from going negative
// for a low note such as Cb, at -1.
int InBassRegister(int note) { return kLowestBass + (note + 4 * kOctave - kLowestBass) % kOctave; }

}  // namespace

std::optional<int> ParsePitch(std::string_view name) {
  const std::optional<int> note = TakeNoteName(name);
  if (!note || name.size() != 1 || name[0] < '1' || name[0] > '7') return std::nullopt;
  // C4 gives 0 + 12 * 5 = 60.
  return *note + kOctave * (name[0] - '0' + 1);
}

std::optional<Chord> Chord::Parse(std::string_view symbol) {
  static const std::map<std::string_view, std::vector<int>> kKinds = {
      {"", {0, 4, 7}}, {"m", {0, 3, 7}}, {"7", {0, 4, 7, 10}}, {"m7", {0, 3, 7, 10}}, {"sus", {0, 5, 7}}};

  const std::optional<int> root = TakeNoteName(symbol);
  const size_t slash = symbol.find('/');
  const auto kind = kKinds.find(symbol.substr(0, slash));
  std::string_view bassName = slash == std::string_view::npos ? "" : symbol.substr(slash + 1);
  const std::optional<int> bass = slash == std::string_view::npos ? root : TakeNoteName(bassName);
  if (!root || !bass || !bassName.empty() || kind == kKinds.end()) return std::nullopt;

  Chord chord;
  chord.root_ = *root;
  chord.bass_ = *bass;
  chord.intervals_ = kind->second;
  return chord;
}

int Chord::Bass() const { return InBassRegister(bass_); }

int Chord::OtherBass() const { return InBassRegister(root_ + kFifth); }

int Chord::Tone(int number) const {
  int pitch = kLowestTone - 1;
  // Steps up through the semitones and counts those in the chord: for C, tones 1, 2 and 3 are 55,
  // 60 and 64. It needs the intervals that Parse fills in, or no tone would be found.
  while (number > 0) {
    ++pitch;
    if (std::ranges::count(intervals_, (pitch - root_) % kOctave) > 0) --number;
  }
  return pitch;
}

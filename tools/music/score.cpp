/*
 * Reads a score file line by line into a list of timed notes. Figures and phrases are stored by
 * name as they are met, and a play line turns them into notes for its instruments, so they must be
 * defined before it. Problems end the reading with an error. The length of the score so far serves
 * as the position where the next phrase begins.
 */
#include "tools/music/score.h"

#include <iterator>
#include <map>
#include <span>
#include <sstream>

#include "tools/music/harmony.h"
#include "tools/music/players.h"
#include "tools/tables/source_file.h"

namespace {

constexpr float kAccompanimentStrength = 0.45f;

using Words = std::vector<std::string>;

Words SplitWords(const std::string& text) {
  std::istringstream stream(text);
  return {std::istream_iterator<std::string>(stream), {}};
}

// A note, a rest or some tones of a chord, and for how many steps.
struct Stroke {
  std::string what;
  int length = 1;

  bool IsRest() const { return what == "-"; }
};

// The tune's notes have no player yet and start relative to the phrase. There is one chord for
// each step, so their count is also the length.
struct Phrase {
  std::vector<Note> tune;
  std::vector<Chord> chordAtStep;

  int Length() const { return static_cast<int>(chordAtStep.size()); }
};

class ScoreReader {
 public:
  Score Read(const std::string& file) {
    for (const SourceLine& line : ReadSourceLines(file)) {
      // Kept so that the methods below can report an error against the current line.
      line_ = line;
      ReadLine(SplitWords(line.text));
    }
    // Perform needs something to measure its loudness by, and the recording is named after the
    // title.
    if (score_.title.empty() || score_.notes.empty()) throw ContentError(file + ": a score needs a title and notes");
    return score_;
  }

 private:
  void ReadLine(const Words& words) {
    // The code below relies on a second word being there.
    if (words.size() < 2) line_.Fail("the line is incomplete");
    const std::string& keyword = words[0];
    const std::span<const std::string> rest = std::span(words).subspan(2);
    if (keyword == "title") {
      score_.title = Trim(std::string_view(line_.text).substr(keyword.size()));
    } else if (keyword == "bar") {
      ReadMetre(words);
    } else if (score_.stepsPerBar == 0) {
      line_.Fail("the title and the bar come first");
    } else if (keyword == "figure") {
      ReadFigure(figures_[words[1]], rest);
    } else if (keyword == "play") {
      Play(Find(phrases_, words[1]), rest);
    } else {
      // Any other first word names a phrase, and further lines with the same name lengthen it.
      ReadBars(phrases_[keyword], line_.text.substr(keyword.size()));
    }
  }

  void ReadMetre(const Words& words) {
    if (words.size() != 5) line_.Fail("expected a line like: bar 6 steps 1.5 seconds");
    score_.stepsPerBar = line_.ParseInt(words[1]);
    const float seconds = line_.ParseFloat(words[3]);
    if (score_.stepsPerBar <= 0 || seconds <= 0) line_.Fail("a bar cannot be empty");
    // 1.5 seconds over 6 steps make 0.25 seconds a step.
    score_.stepSeconds = seconds / static_cast<float>(score_.stepsPerBar);
  }

  // Reads "C4:3" as C4 for three steps; without a number, the length is one step. Refusing lengths
  // below 1 also keeps Accompany moving forward.
  Stroke ReadStroke(const std::string& word) const {
    const Words parts = Split(word, ':');
    Stroke stroke{parts[0], parts.size() > 1 ? line_.ParseInt(parts[1]) : 1};
    if (stroke.length <= 0) line_.Fail(word + " has no length");
    return stroke;
  }

  void ExpectWholeBar(int steps) const {
    if (steps != score_.stepsPerBar) line_.Fail("a bar has " + std::to_string(steps) + " steps");
  }

  void ReadFigure(std::vector<Stroke>& figure, std::span<const std::string> words) const {
    int steps = 0;
    for (const std::string& word : words) {
      figure.push_back(ReadStroke(word));
      steps += figure.back().length;
    }
    // This also refuses a figure without strokes, on which Accompany would never advance.
    ExpectWholeBar(steps);
  }

  void ReadBars(Phrase& phrase, const std::string& text) const {
    for (const std::string& bar : Split(text, '|')) {
      const int start = phrase.Length();
      // Starts empty in every bar, so each bar must name its chord before its first stroke. A
      // symbol that cannot be parsed leaves it empty too, and the next stroke reports it.
      std::optional<Chord> chord;
      for (const std::string& word : SplitWords(bar)) {
        if (word.starts_with('[') && word.ends_with(']')) {
          chord = Chord::Parse(word.substr(1, word.size() - 2));
          continue;
        }
        if (!chord) line_.Fail("no known chord comes before " + word);
        const Stroke stroke = ReadStroke(word);
        // The length before the stroke's steps are added is its start. In "[G] G4:2 - [C] E4:3",
        // G4 starts at 0 and E4 at 3, and each chord covers three steps.
        if (!stroke.IsRest()) phrase.tune.push_back({nullptr, ReadPitch(stroke.what), phrase.Length(), stroke.length});
        phrase.chordAtStep.insert(phrase.chordAtStep.end(), stroke.length, *chord);
      }
      ExpectWholeBar(phrase.Length() - start);
    }
  }

  int ReadPitch(const std::string& name) const {
    const std::optional<int> pitch = ParsePitch(name);
    if (!pitch) line_.Fail(name + " is no note");
    return *pitch;
  }

  template <typename Value>
  const Value& Find(const std::map<std::string, Value>& values, const std::string& name) const {
    if (!values.contains(name)) line_.Fail(name + " is unknown");
    return values.at(name);
  }

  // All parts start at the same step, so the length moves on only after the last one. A line
  // without parts adds silence as long as the phrase.
  void Play(const Phrase& phrase, std::span<const std::string> parts) {
    static const std::map<std::string, int> kTranspositions = {{"tune", 0}, {"low", -12}, {"high", 12}};
    for (const std::string& part : parts) {
      const Words names = Split(part, ':');
      const Player* player = names.size() == 2 ? FindPlayer(names[0]) : nullptr;
      if (!player) line_.Fail(part + " does not name an instrument and what it plays");
      // These three words come before any figure of the same name.
      if (kTranspositions.contains(names[1])) {
        PlayTune(*player, phrase, kTranspositions.at(names[1]));
      } else {
        Accompany(*player, phrase, Find(figures_, names[1]));
      }
    }
    score_.length += phrase.Length();
  }

  void PlayTune(const Player& player, const Phrase& phrase, int transposition) {
    for (const Note& note : phrase.tune) {
      score_.notes.push_back({&player, note.pitch + transposition, score_.length + note.start, note.length});
    }
  }

  void Accompany(const Player& player, const Phrase& phrase, const std::vector<Stroke>& figure) {
    for (int step = 0; step < phrase.Length();) {
      for (const Stroke& stroke : figure) {
        // The chord is the one at the stroke's first step, and a held stroke keeps it through a
        // change. A figure of one bar begins again at each bar line.
        for (const int pitch : PitchesOf(stroke, phrase.chordAtStep[step])) {
          score_.notes.push_back({&player, pitch, score_.length + step, stroke.length, kAccompanimentStrength});
        }
        step += stroke.length;
      }
    }
  }

  std::vector<int> PitchesOf(const Stroke& stroke, const Chord& chord) const {
    if (stroke.IsRest()) return {};
    // Any other character makes it a fixed pitch, such as "C4". Otherwise the characters sound
    // together: over a C chord, "r13" gives 48, 55 and 64.
    if (stroke.what.find_first_not_of("rf123456789") != std::string::npos) return {ReadPitch(stroke.what)};
    std::vector<int> pitches;
    for (const char tone : stroke.what) {
      pitches.push_back(tone == 'r' ? chord.Bass() : tone == 'f' ? chord.OtherBass() : chord.Tone(tone - '0'));
    }
    return pitches;
  }

  SourceLine line_;
  Score score_;
  std::map<std::string, Phrase> phrases_;
  std::map<std::string, std::vector<Stroke>> figures_;
};

}  // namespace

Score ReadScore(const std::string& file) { return ScoreReader().Read(file); }

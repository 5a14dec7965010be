/*
 * Checks the sounds and music as they were built, and the reader of the scores behind the music.
 * Sounds and decoded music are turned into signals of floating-point samples, on which loudness,
 * ends and seams are measured. The score tests write a few lines to a scratch folder and compare
 * the notes, or the error, that come back.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "database/database_manager.h"
#include "database/join.h"
#include "platform/files.h"
#include "platform/media/audio_decoder.h"
#include "sound/wave_file.h"
#include "tests/support/project_paths.h"
#include "tests/support/scratch_directory.h"
#include "tools/music/score.h"
#include "tools/synth/signal.h"
#include "tools/tables/source_file.h"

namespace {

using testing::AllOf;
using testing::Gt;
using testing::Lt;

// Samples are appended, so a stream can be passed in block by block. Stereo stays interleaved,
// left and right counting as separate samples.
void AppendSamples(Signal& signal, ByteView bytes) {
  for (const int16_t sample : ByteReader(bytes).ReadArray<int16_t>(std::ssize(bytes) / 2)) {
    signal.push_back(static_cast<float>(sample) / INT16_MAX);
  }
}

Signal LoadSound(const std::string& name) {
  WaveFile file;
  EXPECT_TRUE(file.Open(GamePath(name)));
  EXPECT_EQ(file.GetFormat().channels, 1);
  Signal signal;
  AppendSamples(signal, file.Read(file.GetDataSize()));
  // The lower bound catches a silent file, the upper one a sound close to clipping.
  EXPECT_THAT(Peak(signal), AllOf(Gt(0.05f), Lt(0.9f)));
  return signal;
}

// The sound must not be empty, as front and back need a sample; the callers assert this first. The
// start may be louder than the end because a sharp attack is allowed.
void ExpectNoClickAtEitherEnd(const Signal& sound) {
  EXPECT_LT(std::abs(sound.front()), 0.1f);
  EXPECT_LT(std::abs(sound.back()), 0.005f);
}

// The jump from the last sample back to the first is measured against the usual step between
// neighbours. The loudness of the first and last 0.15 seconds is then compared with the whole,
// which catches a fade that a smooth seam would hide. The loop must be at least that long.
void ExpectSeamless(const Signal& loop) {
  Signal steps;
  for (size_t i = 1; i < loop.size(); ++i) steps.push_back(loop[i] - loop[i - 1]);
  EXPECT_LT(std::abs(loop.front() - loop.back()), 4 * RootMeanSquare(steps));

  const auto window = static_cast<ptrdiff_t>(SampleCount(0.15f));
  for (const auto start : {loop.begin(), loop.end() - window}) {
    EXPECT_THAT(RootMeanSquare({start, start + window}) / RootMeanSquare(loop), AllOf(Gt(0.65f), Lt(1.5f)));
  }
}

TEST(BuiltSounds, FillEveryCategoryAndLoopWithoutASeam) {
  DatabaseManager databases;
  Database& database = *databases.GetConcreteDatabase(databases.CreateDatabase("Career"));
  ASSERT_EQ(database.Load(GamePath("Database/Career.zdb")), FileStatus::Ok);
  const Join file(database, "STA_sounds.sound_sz_filename");
  const Join category(database, "STA_sounds.fkIDsoundcategory");
  const Join silence(database, "STA_soundcategories.soundcategory_i_silence");

  std::set<int> filled;
  for (const int key : file.GetKeys()) {
    SCOPED_TRACE(file.GetString(key));
    const Signal sound = LoadSound(file.GetString(key));
    ASSERT_GT(Duration(sound), 0.3f);
    filled.insert(category.GetInt(key));
    // A category with a silence of 0 is played as a loop, so its sounds are judged by their seam
    // instead of their ends.
    if (silence.GetInt(category.GetInt(key)) == 0) {
      ExpectSeamless(sound);
    } else {
      ExpectNoClickAtEitherEnd(sound);
    }
  }
  // The match works both ways: no category may lack a sound, and no sound may name a category that
  // does not exist.
  EXPECT_THAT(filled, AllOf(testing::Not(testing::IsEmpty()), testing::UnorderedElementsAreArray(silence.GetKeys())));
}

TEST(BuiltSounds, IncludeTheCuesOfTheScreens) {
  for (const std::string name : {"click", "confirm", "refuse", "coins", "gavel", "fanfare", "whip"}) {
    SCOPED_TRACE(name);
    const Signal sound = LoadSound("Sounds/" + name + ".wav");
    ASSERT_FALSE(sound.empty());
    ExpectNoClickAtEitherEnd(sound);
  }
}

TEST(BuiltMusic, PlaysEachScoreToItsEndAndLeavesRoomForTheEffects) {
  const std::vector<std::string> files = platform::FindFiles(SourcePath("content/music/*.score"));
  ASSERT_FALSE(files.empty());
  for (const std::string& file : files) {
    SCOPED_TRACE(file);
    const Score score = ReadScore(SourcePath("content/music/" + file));
    const auto decoder = platform::AudioDecoder::Open(GamePath("Mp3/" + score.title + ".mp3"));
    ASSERT_TRUE(decoder);
    Signal stereo;
    for (ByteView bytes; !(bytes = decoder->Read(65536)).empty();) AppendSamples(stereo, bytes);

    // Two samples make one stereo frame, hence the division by 2.
    const float seconds = static_cast<float>(stereo.size()) / 2 / platform::AudioDecoder::kRate;
    // The music runs on for 1 to 8 seconds after the last step, so that the closing notes can die
    // away.
    ASSERT_THAT(seconds - score.stepSeconds * static_cast<float>(score.length), AllOf(Gt(1), Lt(8)));
    EXPECT_THAT(Peak(stereo), AllOf(Gt(0.1f), Lt(0.5f)));
    EXPECT_LT(Peak({stereo.end() - 4000, stereo.end()}), 0.002f);
  }
}

Score ScoreOf(const std::string& lines) {
  const ScratchDirectory scratch;
  scratch.Write("a.score", "title A\nbar 4 steps 2 seconds\n" + lines);
  return ReadScore("a.score");
}

TEST(Score, AccompanimentFollowsTheChordsUnderTheTune) {
  // The first play names no instruments and adds no notes, but still takes 4 steps, so the second
  // starts at step 4. The chord changes to Bbm two steps later: the harp plays 40, an E, under C/E
  // and then 41, an F, which is the fifth of Bbm. The 12 in the figure gives the two notes
  // sounding together at step 7.
  const Score score = ScoreOf("figure f r:2 f 12\na [C/E] C5:2 [Bbm] - F#4\nplay a\nplay a flute:low harp:f\n");
  std::vector<std::array<int, 3>> notes;
  for (const Note& note : score.notes) notes.push_back({note.start, note.pitch, note.length});
  const std::vector<std::array<int, 3>> expected = {{4, 60, 2}, {7, 54, 1}, {4, 40, 2},
                                                    {6, 41, 1}, {7, 53, 1}, {7, 58, 1}};
  EXPECT_EQ(notes, expected);
  EXPECT_EQ(score.length, 8);
}

TEST(Score, MistakesNameTheirLine) {
  // The lengths 5 and -1 add up to a full bar of 4, so checking the sum alone would let that line
  // pass.
  for (const char* line : {"a [C] C5:3", "a C5:4", "a [Cx] C5:4", "a [C] H5:4", "a [C] C5:5 C5:-1", "figure f r:5",
                           "play b flute:tune", "play a kazoo:tune", "play a flute:none"}) {
    EXPECT_THAT([&] { ScoreOf(std::string("a [C] C5:4\n") + line); },
                testing::ThrowsMessage<ContentError>(testing::StartsWith("a.score:4:")))
        << line;
  }
}

}  // namespace

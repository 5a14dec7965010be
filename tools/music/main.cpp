/*
 * Takes a score through reading, performing, encoding and writing. The exit code is 2 for a wrong
 * call and 1 when the score or the output fails.
 */
#include "core/bytes.h"
#include "core/log.h"
#include "core/random.h"
#include "platform/files.h"
#include "platform/media/mp3_encoder.h"
#include "tools/music/performance.h"
#include "tools/tables/source_file.h"

// Records a score into Mp3/, below the working directory.
int main(int argc, char** argv) {
  SetLogLevel(kLogEverything);
  if (argc != 2) {
    LogPrintf("Usage: build_music SCORE\n");
    return 2;
  }
  try {
    // Timing and loudness vary at random; a fixed seed repeats them from run to run.
    SeedRandom(1);
    const Score score = ReadScore(argv[1]);
    const Recording recording = Perform(score);
    const Bytes track = platform::EncodeMp3(recording.left, recording.right, kSampleRate);
    const std::string name = "Mp3/" + score.title + ".mp3";
    platform::CreateDirectory("Mp3");
    if (!track.empty() && platform::WriteFile(name, track)) return 0;
    LogPrintf("Cannot write %s\n", name.c_str());
  } catch (const ContentError& error) {
    LogPrintf("%s\n", error.what());
  }
  return 1;
}

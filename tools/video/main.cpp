/*
 * Prepares the film once, then lets the encoder fetch its frames by number through a callback, and
 * returns 1 with a logged message if the video cannot be written.
 */
#include "core/log.h"
#include "platform/files.h"
#include "platform/media/video_encoder.h"
#include "tools/video/title_film.h"

// Writes the title video, below the working directory.
int main() {
  constexpr char kFile[] = "Video/title.avi";
  SetLogLevel(kLogEverything);
  platform::CreateDirectory("Video");
  const TitleFilm film;
  if (platform::WriteVideo(kFile, {TitleFilm::kWidth, TitleFilm::kHeight}, TitleFilm::kFramesPerSecond,
                           TitleFilm::kFrameCount, [&](int number) { return film.Frame(number); })) {
    return 0;
  }
  LogPrintf("Cannot write %s\n", kFile);
  return 1;
}

#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/music_stream.h"
#include "sound/volume.h"

// The music of a directory, shuffled, one track at a time. The scripts move it on when a track has ended.
class Mp3Player {
 public:
  // Has a place for each file that is there now. No track is loaded before the first Next.
  explicit Mp3Player(std::string_view directory);

  // Puts a file in a random free place, if there is one.
  void Add(const std::string& fileName);
  int Count() const { return count_; }
  int CurrentIndex() const { return current_; }
  // Without directory and extension; empty when there is no such entry.
  std::string TrackName(int index) const;

  // False when the playlist is empty.
  bool Next();
  void Play() { SetPlaying(true); }
  void Pause() { SetPlaying(false); }
  // Goes back to the start of the track.
  void Stop();
  // Also while no track is loaded.
  bool HasEnded() const { return !track_ || track_->HasEnded(); }

  int GetVolume() const { return volume_; }
  // More than full volume is refused.
  void SetVolume(int volume);

 private:
  void PlayMp3Track();
  void Load(const std::string& fileName);
  void SetPlaying(bool playing);

  std::vector<std::string> playlist_;
  int count_ = 0;
  int current_ = 0;
  int volume_ = kFullVolume;
  std::string loadedFile_;
  std::unique_ptr<platform::MusicStream> track_;
};

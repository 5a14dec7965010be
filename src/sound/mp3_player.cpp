/*
 * Shuffles the MP3 files of a directory and plays them in turn. The constructor makes a place for
 * each file found and Add fills the places at random; Next then steps through them, loading and
 * starting one track at a time.
 */
#include "sound/mp3_player.h"

#include <ctime>

#include "core/log.h"
#include "core/paths.h"
#include "core/random.h"

Mp3Player::Mp3Player(std::string_view directory) {
  const std::string folder(directory);
  const FileList files(FormatText("%s/*.mp3", folder.c_str()));
  playlist_.resize(files.Count());
  SeedRandom(static_cast<uint32_t>(std::time(nullptr)));
  for (const std::string& file : files) Add(FormatText("%s/%s", folder.c_str(), file.c_str()));
  LogPrintf("<SoundAPI>\tMp3 player initialized.\n");
}

void Mp3Player::Add(const std::string& fileName) {
  const int capacity = static_cast<int>(playlist_.size());
  if (count_ == capacity || fileName.empty()) return;
  // Moves on from a taken place and wraps at the end: with 4 places, 3 drawn, and 3 and 0 taken,
  // the file goes to 1. The count test above leaves at least one free place, so the search ends.
  int place = RandBelow(capacity);
  while (!playlist_[place].empty()) place = (place + 1) % capacity;
  playlist_[place] = fileName;
  ++count_;
  LogPrintf("<SoundAPI>\tMp3 [%i] added ( %s ).\n", place, fileName.c_str());
}

std::string Mp3Player::TrackName(int index) const {
  if (index < 0 || index >= count_) return "";
  const std::string name = playlist_[index].substr(GetDirectoryPart(playlist_[index]).size());
  return name.substr(0, name.rfind('.'));
}

bool Mp3Player::Next() {
  if (count_ == 0) return false;
  current_ = (current_ + 1) % count_;
  PlayMp3Track();
  return true;
}

void Mp3Player::PlayMp3Track() {
  if (!platform::FileExists(playlist_[current_])) return;
  Load(playlist_[current_]);
  Play();
}

// A track that does not load counts as ended, so the playlist goes on.
void Mp3Player::Load(const std::string& fileName) {
  loadedFile_ = fileName;
  track_ = platform::MusicStream::Open(fileName);
  if (track_) {
    // The volume is kept here across tracks, so each new stream has to be given it again.
    SetVolume(volume_);
  } else {
    LogPrintf("<SoundAPI>\tMp3 ( %s ) is damaged.\n", fileName.c_str());
  }
}

void Mp3Player::Stop() {
  // Rewinds by opening the same file anew.
  if (track_) Load(loadedFile_);
}

void Mp3Player::SetPlaying(bool playing) {
  if (track_) track_->SetPlaying(playing);
}

void Mp3Player::SetVolume(int volume) {
  if (volume > kFullVolume) return;
  volume_ = volume;
  if (track_) track_->SetGain(GainFromVolume(volume));
}

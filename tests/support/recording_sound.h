/*
 * Answers sound commands by bookkeeping alone: loads and new sources get running numbers, which go
 * back to the caller through the command's own parameters. Releasing takes a number out of its
 * live set, and it is not given out again. A play is noted only while its sample is live.
 */
#pragma once

#include <set>
#include <string>
#include <vector>

#include "sound/sound_multi_api.h"

// A sound system that makes no sound, and notes what it is asked to play. Every file loads, unless it is "missing.wav".
class RecordingSound final : public SoundMultiAPI {
 public:
  struct Play {
    std::string file;
    bool loop;
    SoundCommandParams source;
  };

  RecordingSound() : SoundMultiAPI(nullptr) {}

  bool IsReady() const override { return true; }
  bool StartMp3Player(std::string_view) override { return false; }
  bool IsMp3Ended() const override { return true; }
  void Update() override {}

  // Either part of the command may be null. The result is true even for the missing file, whose
  // failure shows only in a sample number left unchanged.
  bool ExecuteCommands(const SoundCommand& command) override {
    if (command.listener) listener = *command.listener;
    if (command.parameters) Execute(command.code, *command.parameters);
    return true;
  }

  // By sample index.
  std::vector<std::string> files;
  std::set<int> liveSamples;
  std::set<int> liveSources;
  std::vector<Play> plays;
  SoundListenerState listener;

 private:
  void Execute(SoundCommandCode code, SoundCommandParams& parameters) {
    using enum SoundCommandCode;
    if (code == SoundCmdLoadSound && parameters.text != "missing.wav") {
      // The size before the push is the new index, so the first file gets 0. Loading a file twice
      // gives two samples.
      liveSamples.insert(parameters.sample = static_cast<int>(files.size()));
      files.push_back(parameters.text);
    }
    if (code == SoundCmdDestroySound) liveSamples.erase(parameters.sample);
    if (code == SoundCmdCreateSource) liveSources.insert(parameters.source = nextSource_++);
    if (code == SoundCmdReleaseSource) liveSources.erase(parameters.source);
    if ((code == SoundCmdPlay3DSound || code == SoundCmdPlay3DSoundLoop) && liveSamples.contains(parameters.sample)) {
      plays.push_back({files[parameters.sample], code == SoundCmdPlay3DSoundLoop, parameters});
    }
  }

  int nextSource_ = 0;
};

#pragma once

#include <string>

#include "core/vector3.h"

// Those marked "ignored" are accepted and do nothing, as is every number that is not listed.
enum class SoundCommandCode {
  SoundCmdSetValue = 1,               // ignored
  SoundCmdSetPan = 2,                 // ignored
  SoundCmdSetFrequency = 3,           // ignored
  SoundCmdSetVolume = 4,              // ignored
  SoundCmdLoadSound = 5,              // text: a mono WAV file; sets sample
  SoundCmdCreateSource = 6,           // minDistance, maxDistance; sets source
  SoundCmdReleaseSource = 7,          // source, which becomes kNone
  SoundCmdDestroySound = 8,           // sample
  SoundCmdPlaySound = 9,              // sample
  SoundCmdPlay3DSound = 10,           // source, sample, wants3D
  SoundCmdPlaySoundLoop = 12,         // ignored
  SoundCmdPlay3DSoundLoop = 13,       // source, sample, wants3D
  SoundCmdSetSourcePosition = 14,     // source, position
  SoundCmdSetSourceVelocity = 15,     // source, velocity
  SoundCmdSetSourceMinDistance = 16,  // ignored
  SoundCmdSetSourceMaxDistance = 17,  // ignored
  SoundCmdSetListenerPosition = 18,   // these three take a SoundListenerState, and take effect at the next update
  SoundCmdSetListenerVelocity = 19,
  SoundCmdSetListenerOrientation = 20,
  SoundCmdStopSound = 22,     // ignored
  SoundCmdGetPan = 23,        // ignored
  SoundCmdGetVolume = 24,     // ignored
  SoundCmdGetFrequency = 25,  // ignored
  SoundCmdCopySound = 26,     // ignored
  SoundCmdAddMp3 = 28,        // text
  SoundCmdNextMp3 = 29,
  SoundCmdPlayMp3 = 30,
  SoundCmdStopMp3 = 31,
  SoundCmdPauseMp3 = 32,
  SoundCmdSetMp3Volume = 33,        // value
  SoundCmdGetMp3Volume = 34,        // sets value
  SoundCmdGetMp3FileName = 35,      // intValue: a place in the playlist; sets text
  SoundCmdGetNumLoadedMp3 = 36,     // sets intValue
  SoundCmdGetCurrentMp3Index = 37,  // sets intValue
  SoundCmdSetGlobalVolume = 42,     // value, which is clamped to 0 to 1
  SoundCmdGetGlobalVolume = 43,     // sets value
};

struct SoundCommandParams {
  static constexpr int kNone = -1;

  int source = kNone;
  int sample = kNone;
  // Panned and shifted by the mixer. Otherwise a positional sound only fades with distance.
  bool wants3D = false;
  float minDistance = 0;
  float maxDistance = 0;
  Vector3 position;
  Vector3 velocity;
  int intValue = 0;
  float value = 0;
  std::string text;

  void Reset() {
    sample = kNone;
    wants3D = false;
    intValue = 0;
    text.clear();
  }
};

struct SoundListenerState {
  Vector3 position;
  Vector3 front = {0, 0, 1};
  Vector3 top = {0, 1, 0};
  Vector3 velocity;
};

// The poster owns the records; results are in them when the posting call returns.
struct SoundCommand {
  SoundCommandCode code{};
  SoundCommandParams* parameters = nullptr;
  const SoundListenerState* listener = nullptr;
  const SoundCommand* next = nullptr;
};

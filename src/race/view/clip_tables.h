#pragma once

#include <array>
#include <string_view>

#include "schema/game_codes.h"

// What a horse, its jockey or its sulky can be seen doing.
enum ClipEntry {
  kClipSlow,
  kClipNormal,
  kClipFast,
  kClipWhip,
  kClipHeldPose,
  kClipWaitingA,
  kClipWaitingB,
  kClipVictoryA,
  kClipVictoryB,
  kClipJump,
  kClipStumble,
  kClipEntryCount,
};

// The parts of a runner that each play their own clip, from their own mesh.
enum Channel { kBodyChannel, kJockeyChannel, kSulkyChannel, kChannelCount };

struct ClipInfo {
  // Empty where the mesh has no clip for the entry.
  std::string_view name;
  int frameCount = 24;
  float framesPerSecond = 24;
  // Metres a second, at which the clip plays at its own rate. Only the body's count.
  float referenceSpeed = 10;
  // In the channel's mesh, once that is loaded.
  int clip = -1;
};

using ClipTable = std::array<ClipInfo, kClipEntryCount>;
using ClipTables = std::array<ClipTable, kChannelCount>;

ClipTables ClipTablesOf(RaceType type);

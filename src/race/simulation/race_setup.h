#pragma once

#include "schema/game_codes.h"

class DatabaseManager;
struct Viewport;

// The values of ConfigVideo.TexFilter.
enum class TextureFilter { Bilinear = 1, Trilinear = 2, Anisotropic = 3 };

// What is settled before a race world is built. The game server keeps one for all its races.
struct RaceSetup {
  // Filled by the game server.
  DatabaseManager* databases = nullptr;
  int horseCount = 1;

  // Filled by the race worlds.
  RaceType raceType = RaceType::Flat;
  bool isHandicapTrot = false;
  float weather = 0;

  // Filled by the application, from the video options, for a race that is shown.
  const Viewport* screenViewport = nullptr;
  int textureDepth = 0;
  int textureFilter = 0;
  int worldTextureDetail = 0;
  int horseTextureDetail = 0;
  int worldDetail = 0;
  int horseDetail = 0;
  int shadowDetail = 0;
  float farClip = 0;
  int cameraPreset = 0;
};

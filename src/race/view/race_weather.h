#pragma once

#include <algorithm>

// What follows from CurrentRace_Desc.Meteo, which runs from 0 for a clear day to 1.
struct RaceWeather {
  bool IsDusty() const { return value < 0.5f; }
  bool IsFoggy() const { return value > 0.5f; }
  bool IsRainy() const { return value > 0.6f; }

  float FogEnd() const { return 800.0f / value; }
  float SunDiffuse() const { return 0.9f - 0.4f * value; }
  float SunAmbient() const { return 0.6f - 0.4f * value; }
  // How bright the sun makes level ground.
  float Daylight() const { return std::clamp(SunAmbient() + 0.75f * SunDiffuse(), 0.0f, 1.0f); }

  float value = 0;
};

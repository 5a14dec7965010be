#pragma once

#include <functional>

class NativeBinder;
class RaceHorse;
class WorldClient;

// The natives that read the shown race and steer its cameras. Each has an answer for when there is no race, or no such
// horse.
class RaceViewNatives {
 public:
  // The function gives the shown race, or null.
  RaceViewNatives(const NativeBinder& natives, std::function<WorldClient*()> findWorld);
  RaceViewNatives(const RaceViewNatives&) = delete;
  RaceViewNatives& operator=(const RaceViewNatives&) = delete;

 private:
  void BindRaceNatives(const NativeBinder& natives);
  void BindHorseNatives(const NativeBinder& natives);
  void BindCameraNatives(const NativeBinder& natives);
  RaceHorse* GetRaceHorse(int index) const;

  std::function<WorldClient*()> world_;
};

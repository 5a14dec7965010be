#pragma once

#include <optional>

#include "race/view/horse_animation.h"
#include "race/view/particle_emitter.h"
#include "race/view/selection_ring.h"

// A runner as a player sees it: a horse that follows the received states, with its clips and its dust.
class ShownHorse {
 public:
  // The tables must outlive it.
  ShownHorse(RaceWorld& world, int entryKey, int index, const ClipTables& clips);

  void AddDust(GraphicsMultiAPI& driver);
  // Both put the horse's matrix where its motion says that it is: at once, or gliding there.
  void Place();
  void UpdatePosition(float dt);
  // Where it is drawn.
  float Distance() const { return distance_; }
  void DrawDust(const MshCamera& camera);

  RaceHorse horse;
  HorseAnimation animation;
  RingLook ring = RingLook::Normal;

 private:
  void UpdateMatrix();

  float distance_ = 0;
  float lateral_ = 0;
  std::optional<AreaEmitter> dust_;
};

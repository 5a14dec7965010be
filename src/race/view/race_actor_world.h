#pragma once

#include "actors/actor_world.h"

// Turns with the wind, and plays the faster the harder it blows.
class WindActor final : public Actor {
 public:
  explicit WindActor(const Vector3& wind) : wind_{wind.x, 0, wind.z} {}

  void Update(float elapsed, int frames) override;

 private:
  Vector3 wind_;
  bool randomStart_ = true;
};

// The actors of a racecourse, where all that moves is moved by the wind.
class RaceActorWorld final : public ActorWorld {
 public:
  RaceActorWorld(GraphicsMultiAPI& driver, SoundWorld* soundWorld, const MshScene& scene, DatabaseManager& databases,
                 const Vector3& wind)
      : ActorWorld(driver, soundWorld, scene, databases), wind_(wind) {}

 private:
  BlockPtr<Actor> CreateActor(ActorBehaviour behaviour) override;

  Vector3 wind_;
};

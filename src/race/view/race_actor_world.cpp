/*
 * Makes a racecourse's animated actors obey the wind: the world's factory hands its stored wind to
 * each one, which then turns its mesh and paces its animation by it.
 */
#include "race/view/race_actor_world.h"

#include <cmath>
#include <utility>

#include "actors/sound_emitter.h"
#include "core/random.h"

namespace {

// Seconds. Flags that started together would wave together.
constexpr float kLatestStart = 25.0f;

}  // namespace

void WindActor::Update(float elapsed, int frames) {
  // A wind of length 3 gives 1.5 before the small random share is added, which changes at every
  // update.
  const float speedFactor = std::clamp(wind_.Length() * 0.5f, 1.0f, 2.0f) + (RandUnit() - 0.5f) * 0.25f;
  if (MshObjectInstance* mesh = Mesh()) {
    if (std::exchange(randomStart_, false)) mesh->Advance(0, RandUnit() * kLatestStart);
    mesh->matrix = MatrixAxisRotation(Axis::Y, std::atan2(wind_.z, wind_.x));
    mesh->matrix.SetPosition(Position());
    mesh->Advance(0, static_cast<float>(frames) * speedFactor * elapsed);
  }
  if (Emitter()) Emitter()->Update(elapsed, frames);
}

BlockPtr<Actor> RaceActorWorld::CreateActor(ActorBehaviour behaviour) {
  if (behaviour == ActorBehaviour::Animated) return block_.Create<WindActor>(wind_);
  return ActorWorld::CreateActor(behaviour);
}

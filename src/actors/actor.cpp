/*
 * Keeps an actor's mesh and emitter at the actor's position, advances its animation, and finds the
 * bounds of a group.
 */
#include "actors/actor.h"

#include <optional>

#include "actors/sound_emitter.h"

void Actor::SetEmitter(SoundEmitter* emitter) {
  // The emitter is not moved here, so SetPosition has to be called after this; a mesh takes up the
  // position as soon as it is set.
  if (emitter) emitter_ = emitter;
}

void Actor::SetMesh(BlockPtr<MshObjectInstance> mesh) {
  if (!mesh) return;
  mesh_ = std::move(mesh);
  mesh_->Play(0, 0);
  mesh_->matrix.SetPosition(position_);
}

void Actor::SetPosition(const Vector3& position) {
  position_ = position;
  if (mesh_) mesh_->matrix.SetPosition(position);
  if (emitter_) emitter_->SetPosition(position);
}

void ActorAnimated::Update(float elapsed, int frames) {
  // Here elapsed is the time of one frame: 3 frames of 0.02 advance the mesh by 0.06.
  if (Mesh()) Mesh()->Advance(0, static_cast<float>(frames) * elapsed);
  if (Emitter()) Emitter()->Update(elapsed, frames);
}

void ActorGroup::ComputeBounds() {
  std::optional<Vector3> lowest;
  Vector3 highest;
  actors_.ForEach([&](const Actor& actor) {
    const Vector3& at = actor.Position();
    if (!lowest) lowest = highest = at;
    lowest = {std::min(lowest->x, at.x), std::min(lowest->y, at.y), std::min(lowest->z, at.z)};
    highest = {std::max(highest.x, at.x), std::max(highest.y, at.y), std::max(highest.z, at.z)};
  });
  // Actors at x 2 and 10 give a centre of 6 and a half width of 4, and the widest axis sets the
  // radius. Without actors both ends are the same point.
  centre = (lowest.value_or(highest) + highest) * 0.5f;
  const Vector3 half = highest - centre;
  radius = std::max({half.x, half.y, half.z});
}

#pragma once

#include "actors/owned_slots.h"
#include "scene/object_instance.h"

class SoundEmitter;

// Something in a scene that is seen, heard or both.
class Actor {
 public:
  virtual ~Actor() = default;
  virtual void Update(float /*elapsed*/, int /*frames*/) {}

  // The emitter stays the sound world's. Both ignore null.
  void SetEmitter(SoundEmitter* emitter);
  void SetMesh(BlockPtr<MshObjectInstance> mesh);
  void SetPosition(const Vector3& position);

  // These may be null.
  SoundEmitter* Emitter() const { return emitter_; }
  MshObjectInstance* Mesh() const { return mesh_.get(); }
  const Vector3& Position() const { return position_; }

 private:
  SoundEmitter* emitter_ = nullptr;
  BlockPtr<MshObjectInstance> mesh_;
  Vector3 position_;
};

class ActorStatic final : public Actor {};

// Plays its first clip over and over.
class ActorAnimated final : public Actor {
 public:
  void Update(float elapsed, int frames) override;
};

class ActorGroup {
 public:
  void Reserve(int count) { actors_.Grow(count); }
  Actor* Set(int index, BlockPtr<Actor> actor) { return actors_.Put(index, std::move(actor)); }
  Actor* Get(int index) const { return actors_.Get(index); }
  const OwnedSlots<Actor>& Actors() const { return actors_; }

  // The cube that holds the actors' positions.
  void ComputeBounds();

  Vector3 centre;
  float radius = 0;

 private:
  OwnedSlots<Actor> actors_;
};

#pragma once

#include <array>
#include <vector>

#include "graphics/material_state.h"
#include "graphics/render_primitive.h"
#include "race/view/race_assets.h"

struct Particle {
  Vector3 position;
  Vector3 velocity;
  // Seconds left.
  float life = 0;
  float size = 0;
  bool active = false;
};

// A fixed pool of particles, each drawn as a textured quad.
class ParticleEmitter {
 public:
  virtual ~ParticleEmitter() = default;

  void Update(float dt);
  // With the view and the projection that are set, which are this camera's.
  void Draw(const MshCamera& camera);

  const std::vector<Particle>& Particles() const { return particles_; }

 protected:
  using Quad = std::span<ColorVertex, 4>;

  ParticleEmitter(GraphicsMultiAPI& driver, const std::string& picture, int poolSize, float interval);

  virtual Particle Spawn() = 0;
  virtual void Move(Particle& particle, float dt) const { particle.position += particle.velocity * dt; }
  // The rows of `eye` are the camera's right, up, forward and position.
  virtual void UpdateQuad(const Particle& particle, const Matrix4& eye, Quad quad) const = 0;
  static void SetCorners(Quad quad, const Vector3& centre, const Vector3& halfU, const Vector3& halfV);

  // Seconds between two particles.
  float interval_;

 private:
  void CreateBuffers();
  Particle* FindFreeParticle();

  GraphicsMultiAPI& driver_;
  RaceTexture texture_;
  float accumulator_ = 0;
  std::vector<Particle> particles_;
  std::vector<ColorVertex> vertices_;
  std::vector<uint16_t> indices_;
  MaterialState material_;
  VertexShaderDesc shader_{.format = ColorVertex::kFormat};
  RenderPrimitive primitive_;
};

// Rain, as a curtain in front of a camera.
class DirectionalEmitter final : public ParticleEmitter {
 public:
  // It follows the camera, which must outlive it.
  DirectionalEmitter(GraphicsMultiAPI& driver, const std::string& picture, const MshCamera& camera,
                     const Vector3& wind);

 private:
  Particle Spawn() override;
  void UpdateQuad(const Particle& drop, const Matrix4& eye, Quad quad) const override;

  const MshCamera& camera_;
  Vector3 fall_;
};

// The dust that a horse kicks up.
class AreaEmitter final : public ParticleEmitter {
 public:
  // It follows the placement, which must outlive it.
  AreaEmitter(GraphicsMultiAPI& driver, const std::string& picture, const Matrix4& placement, uint32_t color);

  void FollowSpeed(float speed);

 private:
  Particle Spawn() override;
  void Move(Particle& puff, float dt) const override;
  void UpdateQuad(const Particle& puff, const Matrix4& eye, Quad quad) const override;

  const Matrix4& placement_;
  uint32_t color_;
  float spawnScale_ = 0.2f;
};

/*
 * Keeps a fixed pool of particles and draws the living ones as textured quads in a single call.
 * Update spawns them at an interval, ages and moves them; Draw rebuilds the quads to face the
 * camera. The two emitters supply the rest through Spawn, Move and UpdateQuad: one makes streaks
 * that fall in front of the lens, the other puffs that rise, grow and fade about a placement.
 */
#include "race/view/particle_emitter.h"

#include <algorithm>
#include <cmath>

#include "core/color.h"
#include "core/numbers.h"
#include "core/random.h"
#include "graphics/graphics_multi_api.h"
#include "scene/camera.h"

namespace {

constexpr float kDropLife = 0.3f;
constexpr float kFallSpeed = 10.0f;
constexpr uint32_t kDropColor = MakeColor(235, 240, 250, 150);
constexpr float kPuffLife = 1.0f;
// Metres a second.
constexpr float kPuffGrowth = 1.0f;

}  // namespace

ParticleEmitter::ParticleEmitter(GraphicsMultiAPI& driver, const std::string& picture, int poolSize, float interval)
    : interval_(interval),
      driver_(driver),
      texture_(driver, {.flags = kTextureMipChain, .names = {picture}}),
      particles_(poolSize) {
  constexpr uint32_t kTinted = kStageModulate | kStageTexture | kStageDiffuse;
  material_.stages[0] = {
      .colorMode = kTinted, .alphaMode = kTinted, .options = kOptionLinear, .texture = texture_.Get()};
  material_.stageCount = 1;
  material_.blendMode = BlendMode::Alpha;
  material_.depth.mode = DepthMode::TestOnly;
  material_.cullMode = CullMode::None;
  CreateBuffers();
}

// The vertices change at every frame, so they are drawn from here and never uploaded.
void ParticleEmitter::CreateBuffers() {
  for (size_t quad = 0; quad < particles_.size(); ++quad) {
    // Quad 1 gets 4, 5, 6, 6, 5, 7. Sixteen-bit indices limit the pool to 16384 particles.
    for (const int corner : {0, 1, 2, 2, 1, 3}) indices_.push_back(static_cast<uint16_t>(4 * quad + corner));
    // The u and v are set once here; SetCorners reads them to tell the corners apart, so
    // UpdateQuad must leave them alone.
    vertices_.insert(vertices_.end(), {{.u = 0, .v = 0}, {.u = 0, .v = 1}, {.u = 1, .v = 0}, {.u = 1, .v = 1}});
  }
  primitive_.vertexShader = &shader_;
  primitive_.SetVertices(vertices_);
  primitive_.indices = indices_;
}

Particle* ParticleEmitter::FindFreeParticle() {
  const auto found = std::ranges::find(particles_, false, &Particle::active);
  return found == particles_.end() ? nullptr : &*found;
}

void ParticleEmitter::Update(float dt) {
  // What was saved up while particles were rare must not come out all at once.
  accumulator_ = std::min(accumulator_, interval_);
  // From an empty accumulator, a step of 0.12 at an interval of 0.05 spawns two and keeps 0.02.
  for (accumulator_ += dt; accumulator_ > interval_; accumulator_ -= interval_) {
    Particle* free = FindFreeParticle();
    if (!free) break;
    *free = Spawn();
  }
  for (Particle& particle : particles_) {
    if (!particle.active) continue;
    particle.life -= dt;
    particle.active = particle.life > 0;
    if (particle.active) Move(particle, dt);
  }
}

void ParticleEmitter::Draw(const MshCamera& camera) {
  int count = 0;
  for (const Particle& particle : particles_) {
    // Living particles are packed at the front, so a quad belongs to no fixed particle and the
    // first 2 * count triangles cover them all.
    if (particle.active) UpdateQuad(particle, camera.world, Quad(&vertices_[4 * count++], 4));
  }
  if (count == 0 || !texture_.Get()) return;
  primitive_.SetTriangleCount(2 * count);
  driver_.SendCommand(DisplayCommand::LoadMatrix, &kIdentityMatrix);
  driver_.SendCommand(DisplayCommand::ApplyLightState, static_cast<const LightState*>(nullptr));
  driver_.SendCommand(DisplayCommand::SetMaterial, &material_);
  driver_.SendCommand(DisplayCommand::DrawList, &primitive_);
}

void ParticleEmitter::SetCorners(Quad quad, const Vector3& centre, const Vector3& halfU, const Vector3& halfV) {
  for (ColorVertex& corner : quad) corner.position = centre + halfU * (2 * corner.u - 1) + halfV * (2 * corner.v - 1);
}

// A thousand drops a second, living 0.3 seconds each, come to 300, the size of the pool. A level
// wind carries them one metre sideways for three down.
DirectionalEmitter::DirectionalEmitter(GraphicsMultiAPI& driver, const std::string& picture, const MshCamera& camera,
                                       const Vector3& wind)
    : ParticleEmitter(driver, picture, 300, 0.001f),
      camera_(camera),
      fall_((wind.Normalized() + Vector3{0, -3.0f, 0}).Normalized() * kFallSpeed) {}

// Drops are spread over what the lens shows, and start high enough to fall through it. A long lens has them further
// away, where they look no larger.
Particle DirectionalEmitter::Spawn() {
  // At a cotHalfFov of 2 the depth runs from 4 to 10, and halfWidth is again the 2 to 5 that was
  // drawn.
  const float depth = RandBetween(2.0f, 5.0f) * camera_.cotHalfFov;
  const float halfWidth = depth / camera_.cotHalfFov;
  const float x = RandBetween(-halfWidth, halfWidth);
  const float y = RandBetween(-halfWidth, halfWidth) / camera_.aspect;
  const Vector3 velocity = fall_ * RandBetween(0.8f, 1.2f);
  const Vector3 seenAt = Vector3{x, y, depth} * camera_.world;
  // Starting 0.3 of a life back, the drop passes seenAt after 0.09 seconds.
  return {seenAt - velocity * (0.3f * kDropLife), velocity, kDropLife, RandBetween(0.0556f, 0.1756f), true};
}

void DirectionalEmitter::UpdateQuad(const Particle& drop, const Matrix4& eye, Quad quad) const {
  // The streak is the way that the drop falls while the eye takes it in.
  const Vector3 along = drop.velocity.Normalized();
  // Square to both the fall and the line of sight, so the streak turns its broad side to the eye.
  const Vector3 across = along.Cross(drop.position - eye.Position()).Normalized();
  SetCorners(quad, drop.position, across * 0.008f, along * (1.5f * drop.size));
  for (ColorVertex& corner : quad) corner.color = kDropColor;
}

AreaEmitter::AreaEmitter(GraphicsMultiAPI& driver, const std::string& picture, const Matrix4& placement, uint32_t color)
    : ParticleEmitter(driver, picture, 20, 0.05f), placement_(placement), color_(color) {}

void AreaEmitter::FollowSpeed(float speed) {
  // This gives about one puff a metre, or 0.1 seconds at a speed of 10. The small addend keeps a
  // standstill from dividing by zero and makes the wait some 10000 seconds.
  interval_ = std::max(1.0f / (std::abs(speed) + 0.0001f), 0.01f);
  spawnScale_ = 0.01f * speed + 0.05f;
}

Particle AreaEmitter::Spawn() {
  Particle puff{.position = placement_.Position(), .velocity = {0, 0.5f, 0}, .life = kPuffLife, .active = true};
  puff.position.x += RandBetween(-0.5f, 0.5f);
  puff.position.z += RandBetween(-0.5f, 0.5f);
  puff.size = RandBetween(0.7f, 1.3f) * spawnScale_;
  puff.velocity.x = RandBetween(-1, 1);
  puff.velocity.z = RandBetween(-1, 1);
  return puff;
}

void AreaEmitter::Move(Particle& puff, float dt) const {
  // The drag leaves out the upward speed, so it slows just the sideways drift.
  puff.velocity -= Vector3{puff.velocity.x, 0, puff.velocity.z} * (0.5f * dt);
  puff.size += kPuffGrowth * dt;
  ParticleEmitter::Move(puff, dt);
}

void AreaEmitter::UpdateQuad(const Particle& puff, const Matrix4& eye, Quad quad) const {
  // The eye's own first two axes keep the puff parallel to the picture.
  SetCorners(quad, puff.position, eye.Row(0) * (0.5f * puff.size), eye.Row(1) * (0.5f * puff.size));
  // A fresh puff is opaque; at a life of 0.25 the alpha is 255 - 191 = 64. The alpha in color_ is
  // not used.
  const int alpha = 255 - ToInt(255 * (kPuffLife - puff.life) / kPuffLife);
  for (ColorVertex& corner : quad) corner.color = MakeColor(RedOf(color_), GreenOf(color_), BlueOf(color_), alpha);
}

/*
 * Turns the light records a caller hands over into the light part of the draw state. Lights are
 * first copied into slots by revision, then switched on slot by slot, and before a draw those that
 * are on are brought into camera space. Copying and switching are separate, so the same set can be
 * applied again with other switches without being copied again.
 */
#include "graphics/renderer/lighting.h"

#include <algorithm>

#include "core/matrix4.h"

namespace {

platform::Float4 ToFloat4(const Vector3& v, float w = 0) { return {v.x, v.y, v.z, w}; }

}  // namespace

void Lighting::SetLights(const LightState& state) {
  LightSet* set = state.lightSet;
  if (!set) return;
  // An unnumbered set gets the next number, from 1 up, which never equals the initial
  // appliedRevision_ of 0. Lights edited under the number applied last are not copied again.
  if (set->revision == 0) set->revision = ++lastNumbered_;
  if (set->revision == appliedRevision_) return;
  appliedRevision_ = set->revision;
  for (int i = 0; i < std::min(set->count, kMaxLights); ++i) {
    Light& light = set->lights[i];
    if (light.type == LightType::Spot) light.type = LightType::Point;
    if (light.type == LightType::Directional) light.direction = light.direction.Normalized();
    lights_[i] = light;
  }
}

void Lighting::ApplyLightState(const LightState* state) {
  applied_ = state;
  enabled_ = {};
  if (!state || !state->lightSet) return;
  SetLights(*state);
  for (int i = 0; i < std::min(state->lightSet->count, kMaxLights); ++i) enabled_[i] = state->enabled[i];
}

void Lighting::Update(const Matrix4& view, platform::DrawState& state) const {
  state.lightKinds = {};
  // Without gaps, so that the same lights in other places need no other program.
  size_t used = 0;
  // With lights 0 and 2 on, they land in entries 0 and 1; entries past those keep old data, but
  // their kind has been cleared.
  for (int i = 0; i < kMaxLights; ++i) {
    if (!enabled_[i]) continue;
    const Light& light = lights_[i];
    const bool directional = light.type == LightType::Directional;
    state.lightKinds[used] = directional ? platform::LightKind::Directional : platform::LightKind::Point;
    state.lights[used++] = {.place = directional ? ToFloat4(-view.TransformDirection(light.direction).Normalized())
                                                 : ToFloat4(light.position * view, light.range),
                            .diffuse = ToFloat4(light.diffuse),
                            .ambient = ToFloat4(light.ambient),
                            .attenuation = {light.attenuation[0], light.attenuation[1], light.attenuation[2]}};
  }
}

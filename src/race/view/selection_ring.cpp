/*
 * Builds two flat elliptical bands, one for each look, and draws the one asked for at a given
 * placement. The constructor makes both once, sized for a horse with or without a sulky, so Draw
 * has only to send state and a finished strip.
 */
#include "race/view/selection_ring.h"

#include <cmath>

#include "core/color.h"
#include "core/numbers.h"
#include "graphics/graphics_multi_api.h"

namespace {

constexpr int kSegments = 40;

// Strongest at the rim, and fading to nothing inward.
struct Paint {
  uint32_t rim;
  float width;
};

// The faint ring is thin and pale, so that a field of twenty does not turn the ground into a pattern.
constexpr std::array<Paint, 2> kPaints = {
    {{MakeColor(255, 255, 240, 70), 0.12f}, {MakeColor(255, 220, 110, 190), 0.22f}}};

}  // namespace

SelectionRing::SelectionRing(bool roundSulky) {
  // Lifted slightly, so that it does not flicker against the ground. Along z the ring runs from
  // -3.05 to 1.95 with a sulky and from -1.9 to 1.9 without.
  const Vector3 centre = {0, 0.04f, roundSulky ? -0.55f : 0.0f};
  const float halfWidth = roundSulky ? 1.25f : 0.9f;
  const float halfLength = roundSulky ? 2.5f : 1.9f;
  for (size_t look = 0; look < bands_.size(); ++look) {
    Band& band = bands_[look];
    const Paint& paint = kPaints[look];
    // The last step repeats the first angle to close the ring: 41 pairs make 82 vertices, hence 80
    // triangles in the strip.
    for (int segment = 0; segment <= kSegments; ++segment) {
      const float angle = 2 * kPi * static_cast<float>(segment) / kSegments;
      const auto inset = [&](float metres) {
        return centre + Vector3{std::cos(angle) * (halfWidth - metres), 0, std::sin(angle) * (halfLength - metres)};
      };
      band.vertices.push_back({inset(0), paint.rim});
      // Clearing only the top byte, the opacity, lets the band fade without changing colour.
      band.vertices.push_back({inset(paint.width), paint.rim & 0x00FFFFFF});
    }
    band.material.stages[0] = {.colorMode = kStageSelect | kStageDiffuse, .alphaMode = kStageSelect | kStageDiffuse};
    band.material.stageCount = 1;
    band.material.blendMode = BlendMode::Alpha;
    band.material.depth.mode = DepthMode::TestOnly;
    band.material.cullMode = CullMode::None;
    band.strip.vertexShader = &shader_;
    band.strip.SetVertices(band.vertices);
    band.strip.SetTriangleCount(2 * kSegments);
  }
}

void SelectionRing::Draw(GraphicsMultiAPI& driver, const Matrix4& placement, RingLook look) {
  Band& band = bands_[CodeOf(look)];
  driver.SendCommand(DisplayCommand::LoadMatrix, &placement);
  driver.SendCommand(DisplayCommand::ApplyLightState, static_cast<const LightState*>(nullptr));
  driver.SendCommand(DisplayCommand::SetMaterial, &band.material);
  driver.SendCommand(DisplayCommand::DrawShaderStrip, &band.strip);
}

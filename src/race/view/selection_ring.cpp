#include "race/view/selection_ring.h"

#include <cmath>

#include "core/color.h"
#include "core/numbers.h"
#include "graphics/graphics_multi_api.h"

namespace {

constexpr int kSegments = 40;
constexpr float kBandWidth = 0.22f;

}  // namespace

SelectionRing::SelectionRing(bool roundSulky) {
  const Vector3 centre = {0, 0.04f, roundSulky ? -0.55f : 0.0f};
  const float halfWidth = roundSulky ? 1.25f : 0.9f;
  const float halfLength = roundSulky ? 2.5f : 1.9f;
  for (int segment = 0; segment <= kSegments; ++segment) {
    const float angle = 2 * kPi * static_cast<float>(segment) / kSegments;
    const auto inset = [&](float metres) {
      return centre + Vector3{std::cos(angle) * (halfWidth - metres), 0, std::sin(angle) * (halfLength - metres)};
    };
    vertices_.push_back({inset(0), MakeColor(255, 220, 110, 190)});
    vertices_.push_back({inset(kBandWidth), MakeColor(255, 220, 110, 0)});
  }
  material_.stages[0] = {.colorMode = kStageSelect | kStageDiffuse, .alphaMode = kStageSelect | kStageDiffuse};
  material_.stageCount = 1;
  material_.blendMode = BlendMode::Alpha;
  material_.depth.mode = DepthMode::TestOnly;
  material_.cullMode = CullMode::None;
  strip_.vertexShader = &shader_;
  strip_.SetVertices(vertices_);
  strip_.SetTriangleCount(2 * kSegments);
}

void SelectionRing::Draw(GraphicsMultiAPI& driver, const Matrix4& placement) {
  driver.SendCommand(DisplayCommand::LoadMatrix, &placement);
  driver.SendCommand(DisplayCommand::ApplyLightState, static_cast<const LightState*>(nullptr));
  driver.SendCommand(DisplayCommand::SetMaterial, &material_);
  driver.SendCommand(DisplayCommand::DrawShaderStrip, &strip_);
}

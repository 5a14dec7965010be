/*
 * Remembers each piece of draw state in an optional that starts empty. An empty optional equals no
 * value, so a first setting cannot pass for one already made.
 */
#pragma once

#include <deque>
#include <optional>

#include "platform/device/draw_state.h"
#include "platform/device/gl_name.h"

namespace platform {

constexpr int kMaxAnisotropy = 2;

// Knows what OpenGL was last told, and tells it only what differs.
class StateCache {
 public:
  explicit StateCache(bool anisotropyAllowed) : anisotropyAllowed_(anisotropyAllowed) {}

  void SetRaster(const RasterState& raster);
  void SetDepth(const DepthTest& depth);
  void SetViewport(const ViewportState& viewport);
  void SetTexture(int unit, const Texture& texture, Sampling sampling);

 private:
  struct Sampler {
    explicit Sampler(const Sampling& wanted);

    Sampling sampling;
    GlName name{GlKind::Sampler};
  };

  struct Unit {
    uint64_t texture = 0;
    std::optional<Sampling> sampling;
  };

  const Sampler& SamplerFor(const Sampling& sampling);

  bool anisotropyAllowed_;
  std::optional<Blending> blending_;
  std::optional<DepthTest> depth_;
  std::optional<Culling> culling_;
  std::optional<bool> wireframe_;
  std::optional<bool> depthClipping_;
  std::optional<uint8_t> depthBias_;
  std::optional<ViewportState> viewport_;
  // One entry per stage. Texture edits through unit kStageCount, one past the last entry, so its
  // binds leave these true.
  std::array<Unit, kStageCount> units_;
  // A deque that grows at its end keeps references to its elements valid, which a vector would
  // not.
  std::deque<Sampler> samplers_;
};

}  // namespace platform

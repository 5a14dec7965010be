/*
 * Passes render state on to OpenGL only where it differs from what was set last. Each setter
 * compares the wanted values with a remembered copy through Change, which also updates the copy.
 * This holds only while the same state isn't changed elsewhere behind the cache's back. Filtering
 * and wrapping live in sampler objects, made once for each distinct Sampling and bound per unit,
 * apart from the textures.
 */
#include "platform/device/state_cache.h"

#include <epoxy/gl.h>

#include "platform/device/texture.h"

namespace platform {
namespace {

// Both in the order of their enums.
constexpr GLenum kBlendFactors[] = {GL_ZERO,      GL_ONE,
                                    GL_SRC_COLOR, GL_ONE_MINUS_SRC_COLOR,
                                    GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA,
                                    GL_DST_COLOR, GL_ONE_MINUS_DST_COLOR};
constexpr GLenum kComparisons[] = {GL_LESS, GL_LEQUAL, GL_EQUAL, GL_GEQUAL, GL_GREATER, GL_ALWAYS, GL_NEVER};

// Records the wanted value before the caller has sent it, so a caller that gets true must go on
// and send it.
template <typename Known, typename Value>
bool Change(Known& known, const Value& wanted) {
  if (known == wanted) return false;
  known = wanted;
  return true;
}

void Switch(GLenum capability, bool on) { on ? glEnable(capability) : glDisable(capability); }

// In OpenGL's names the first word filters within a level and the second between levels. The
// filters for levels are valid only for a texture that has them, which SetTexture sees to
// beforehand.
GLint MinificationFilter(const Sampling& sampling) {
  if (!sampling.mipMapped) return sampling.linear ? GL_LINEAR : GL_NEAREST;
  if (sampling.linear) return sampling.mipLinear ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST;
  return sampling.mipLinear ? GL_NEAREST_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST;
}

}  // namespace

void StateCache::SetRaster(const RasterState& raster) {
  if (Change(blending_, raster.blending)) {
    // The default pair of factors stands for no blending.
    Switch(GL_BLEND, raster.blending != Blending{});
    glBlendFunc(kBlendFactors[static_cast<int>(raster.blending.source)],
                kBlendFactors[static_cast<int>(raster.blending.target)]);
  }
  SetDepth(raster.depth);
  if (Change(culling_, raster.culling)) {
    // Targets hold their top row first, so what OpenGL calls the front looks clockwise.
    Switch(GL_CULL_FACE, raster.culling != Culling::None);
    glCullFace(raster.culling == Culling::Clockwise ? GL_FRONT : GL_BACK);
  }
  if (Change(wireframe_, raster.wireframe)) glPolygonMode(GL_FRONT_AND_BACK, raster.wireframe ? GL_LINE : GL_FILL);
  // Clamping is the opposite of clipping: while it is on, geometry beyond the near and far planes
  // is kept and its depth limited, hence the negation.
  if (Change(depthClipping_, raster.depthClipping)) Switch(GL_DEPTH_CLAMP, !raster.depthClipping);
  if (Change(depthBias_, raster.depthBias)) {
    constexpr float kSlopeShare = 0.25f;
    constexpr float kDepthSteps = 16;
    // OpenGL adds the offset to the depth, so a positive bias is negated to lower it: a depthBias
    // of 2 gives a slope factor of -0.5 and -32 units.
    const auto bias = static_cast<float>(-raster.depthBias);
    Switch(GL_POLYGON_OFFSET_FILL, raster.depthBias != 0);
    glPolygonOffset(bias * kSlopeShare, bias * kDepthSteps);
  }
}

void StateCache::SetDepth(const DepthTest& depth) {
  if (!Change(depth_, depth)) return;
  // OpenGL writes depth only while it tests.
  Switch(GL_DEPTH_TEST, depth.test || depth.write);
  // When depth is written without a test, the test must be on all the same, so it is made to pass
  // for all pixels.
  glDepthFunc(depth.test ? kComparisons[static_cast<int>(depth.comparison)] : GL_ALWAYS);
  glDepthMask(depth.write);
}

void StateCache::SetViewport(const ViewportState& viewport) {
  if (!Change(viewport_, viewport)) return;
  glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
  glDepthRange(viewport.minDepth, viewport.maxDepth);
}

void StateCache::SetTexture(int unit, const Texture& texture, Sampling sampling) {
  // Flags that can't take effect are cleared before the comparison, so requests that differ only
  // in them share a sampler and cause no new binding.
  sampling.mipMapped = sampling.mipMapped && texture.IsMipMapped();
  sampling.anisotropic = sampling.anisotropic && anisotropyAllowed_;
  if (Change(units_[unit].texture, texture.Name().Serial())) texture.Bind(unit);
  // A sampler belongs to the unit and overrides the texture's own parameters, so a new texture
  // with the same sampling needs no call here.
  if (Change(units_[unit].sampling, sampling)) glBindSampler(unit, SamplerFor(sampling).name.Get());
}

// A search in order finds an equal sampler, and otherwise a new one is added. Units with the same
// sampling share one object.
const StateCache::Sampler& StateCache::SamplerFor(const Sampling& sampling) {
  for (const Sampler& sampler : samplers_) {
    if (sampler.sampling == sampling) return sampler;
  }
  return samplers_.emplace_back(sampling);
}

// The parameters are set once and never changed afterwards, which is what allows the sharing.
StateCache::Sampler::Sampler(const Sampling& wanted) : sampling(wanted) {
  glSamplerParameteri(name.Get(), GL_TEXTURE_MAG_FILTER, sampling.linear ? GL_LINEAR : GL_NEAREST);
  glSamplerParameteri(name.Get(), GL_TEXTURE_MIN_FILTER, MinificationFilter(sampling));
  glSamplerParameteri(name.Get(), GL_TEXTURE_WRAP_S, sampling.wrapU ? GL_REPEAT : GL_CLAMP_TO_EDGE);
  glSamplerParameteri(name.Get(), GL_TEXTURE_WRAP_T, sampling.wrapV ? GL_REPEAT : GL_CLAMP_TO_EDGE);
  glSamplerParameterf(name.Get(), GL_TEXTURE_LOD_BIAS, sampling.lodBias);
  // Left alone otherwise, as a new sampler starts with an anisotropy of 1, which means none.
  if (sampling.anisotropic) glSamplerParameteri(name.Get(), GL_TEXTURE_MAX_ANISOTROPY_EXT, kMaxAnisotropy);
}

}  // namespace platform

/*
 * Computes the sunlight, haze and shadows that Site bakes into the vertex colours.
 */
#include "tools/scenery/world/sunlight.h"

#include <algorithm>

#include "core/color.h"
#include "tools/paint/paint.h"

// Shade is bluish, from the sky.
uint32_t Sunlit(const MshVertex& vertex) {
  const float sun = vertex.normal.Dot(kToSun);
  // A face square to the sun gets about 1.09 and its opposite about 0.63, so only the upper end
  // needs a clamp.
  const float light = 0.86f + 0.02f * vertex.normal.y + 0.22f * sun;
  const auto lit = [](uint8_t channel, float factor) {
    return static_cast<uint8_t>(std::min(channel * factor, 255.0f));
  };
  return MakeColor(lit(RedOf(vertex.color), light + 0.06f * sun), lit(GreenOf(vertex.color), light),
                   lit(BlueOf(vertex.color), light + 0.04f - 0.09f * sun));
}

uint32_t Hazed(uint32_t color, const Vector3& place) {
  // Haze starts 380 m from the origin, or 475 along x, and its share stays below 0.55.
  const float depth = std::hypot(place.x * 0.8f, place.z) - 380;
  return depth > 0 ? MixColors(color, 0xFFAFCBE6, 0.55f * (1 - std::exp(-depth / 1150))) : color;
}

uint32_t InShadow(uint32_t color) { return ColorModulate(color, 0xFFA0AAB8); }

Vector3 ShadowOf(const Vector3& point) {
  const Vector3 foot = point - kToSun * (point.y / kToSun.y);
  return {foot.x, 0.012f, foot.z};
}

/*
 * Composes the frames of the title film from pictures painted in advance. The constructor paints
 * the backdrop, the logo and one stride of poses for each horse. Frame then copies the backdrop,
 * lays the logo over it and the horses over that, from far to near. Positions and fades depend
 * only on the frame number, so frames can be asked for in any order.
 */
#include "tools/video/title_film.h"

#include <algorithm>
#include <cmath>

#include "core/color.h"
#include "core/numbers.h"
#include "tools/menus/artwork.h"
#include "tools/menus/palette.h"
#include "tools/video/gallop.h"

namespace {

constexpr int kLogoPixels = 700;
constexpr int kLogoTop = 130;
constexpr int kStrideFrames = 14;
// What a runner covers around the ground under it, in its own measures.
constexpr Point kBehindAndAbove = {165, 160};
constexpr Point kExtent = {290, 180};
// The time of the last frame, 143 / 30 or about 4.77 seconds, at which the logo has faded out.
constexpr float kLastMoment = (TitleFilm::kFrameCount - 1.0f) / TitleFilm::kFramesPerSecond;

struct Entrant {
  float start = 0;  // in pixels from the left, as the ground is from the top
  float speed = 0;
  int ground = 0;
  float size = 0;
  uint32_t coat = 0;
  uint32_t jacket = 0;
  uint32_t trim = 0;

  // The third horse starts 120 pixels behind the second and gains 170 a second, so it passes after
  // about 0.7 seconds. It passes the first after about 1.6.
  float XAt(float time) const { return start + speed * time; }
};

// From far to near. The nearest comes from behind to lead.
constexpr Entrant kField[] = {{-150, 500, 570, 1.25f, 0xFFB9B1A4, 0xFF2456A8, 0xFFF2D04C},
                              {-400, 560, 615, 1.45f, 0xFF6B4026, 0xFFE9B830, 0xFF1E5E3C},
                              {-520, 730, 680, 1.8f, 0xFF8A4622, 0xFFC22A32, kCream}};

Picture TopRowFirst(const Canvas& canvas) {
  Picture picture(canvas.Width(), canvas.Height());
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) picture.At(x, y) = canvas.At(x, y);
  }
  return picture;
}

// `shade` may change each colour, knowing where in the frame it goes.
template <typename Shade>
void Overlay(Picture& frame, const Picture& picture, int left, int top, Shade shade) {
  // The limits cut off what lies outside the frame, as horses start beyond its left edge and leave
  // on the right.
  for (int y = std::max(top, 0); y < std::min(top + picture.height, frame.height); ++y) {
    for (int x = std::max(left, 0); x < std::min(left + picture.width, frame.width); ++x) {
      const uint32_t color = picture.At(x - left, y - top);
      if (AlphaOf(color) == 0) continue;
      const uint32_t shaded = shade(color, Point{static_cast<float>(x), static_cast<float>(y)});
      frame.At(x, y) =
          AlphaOf(shaded) == 255 ? shaded : MixColors(frame.At(x, y), WithAlpha(shaded, 1), AlphaOf(shaded) / 255.0f);
    }
  }
}

// The sizes 1.25, 1.45 and 1.8 add 2.5, 2.9 and 3.6 strides, which puts the horses 0.5, 0.9 and
// 0.6 into the cycle at pose 0.
Picture PaintPose(const Entrant& entrant, int pose) {
  // Each horse is at another point of its stride.
  const float strides = static_cast<float>(pose) / kStrideFrames + entrant.size * 2;
  const Stride legs = GallopAt(strides);
  // The body rises and falls once a stride. At a whole stride the ground point is at 157.5,
  // lifting the gathered horse, and half a stride later at 162.5.
  const Point ground = kBehindAndAbove - Point{0, 2.5f * std::cos(2 * kPi * strides)};
  Canvas canvas(RoundToInt(kExtent.x * entrant.size), RoundToInt(kExtent.y * entrant.size));
  PaintRunner(canvas, {ground, 1, legs, entrant.coat, entrant.jacket, entrant.trim}, entrant.size);
  return TopRowFirst(canvas);
}

}  // namespace

TitleFilm::TitleFilm()
    : backdrop_(TopRowFirst(PaintBackdrop(kWidth, kHeight))), logo_(TopRowFirst(PaintLogo(kLogoPixels))) {
  for (const Entrant& entrant : kField) {
    std::vector<Picture>& poses = poses_.emplace_back();
    // The last pose leads back into the first, so Frame can repeat them with a remainder.
    for (int pose = 0; pose < kStrideFrames; ++pose) poses.push_back(PaintPose(entrant, pose));
  }
}

std::vector<uint32_t> TitleFilm::Frame(int number) const {
  const float time = static_cast<float>(number) / kFramesPerSecond;
  Picture frame = backdrop_;
  DrawLogo(frame, time);
  for (size_t i = 0; i < poses_.size(); ++i) {
    const Entrant& entrant = kField[i];
    const Point corner = kBehindAndAbove * entrant.size;
    // Puts the ground point of the pose at the horse's place. After one second the second horse is
    // at x 160, so its picture starts at 160 - 239.25, rounded to -79, and its top at 615 - 232 =
    // 383.
    Overlay(frame, poses_[i][number % kStrideFrames], RoundToInt(entrant.XAt(time) - corner.x),
            entrant.ground - RoundToInt(corner.y), [](uint32_t color, Point) { return color; });
  }
  // pixels is a member of a local, so without the move it would be copied.
  return std::move(frame.pixels);
}

void TitleFilm::DrawLogo(Picture& frame, float time) const {
  // The logo appears behind the second horse: nothing shows ahead of the wake, and it is complete
  // 200 pixels further back. With the wake at 600, it is whole up to x 400.
  const float wake = kField[1].XAt(time) - 120;
  const float glint = Lerp(150.0f, 1200.0f, Ramp(time, 2.8f, 4.1f));
  const float presence = 1 - Ramp(time, kLastMoment - 0.4f, kLastMoment);
  Overlay(frame, logo_, (kWidth - kLogoPixels) / 2, kLogoTop, [&](uint32_t color, Point point) {
    // A slanted band of light, fading out 70 pixels to either side of the glint. It starts at 150,
    // just short of the logo, whose top left corner gives 162 + 0.45 * 130 = 220.5.
    const float shine = Ramp(std::abs(point.x + 0.45f * point.y - glint), 70, 0);
    const float shown = presence * Ramp(point.x, wake, wake - 200);
    if (shine == 0 && shown == 1) return color;
    return WithAlpha(MixColors(color, kWhite, 0.85f * shine), AlphaOf(color) / 255.0f * shown);
  });
}

/*
 * Paints a fair and a rainy sky as panoramas 2048 wide and 256 high, cuts them into pictures, and
 * builds the mesh that shows them. PictureName gives both the saved files and the mesh's materials
 * their names, so a side's index must mean the same to both. The mesh names the fair pictures.
 * WriteSky saves the fair set, then the rainy set, then the scene, and stops at the first failure.
 */
#include "tools/scenery/sky.h"

#include "core/log.h"
#include "tools/mesh/scene_builder.h"
#include "tools/mesh/scene_writer.h"
#include "tools/paint/canvas.h"
#include "tools/scenery/colors.h"
#include "tools/scenery/dice.h"
#include "tools/scenery/solids.h"

namespace {

// Four pictures make a panorama, and a fifth closes it overhead. In rain the game replaces them in this order.
constexpr std::array kPictureNumbers = {0, 1, 3, 4, 2};
constexpr int kSides = 4;
constexpr int kSideWidth = 512;
constexpr int kWidth = kSides * kSideWidth;
constexpr float kHeight = 256;
constexpr float kRadius = 4000;
// The heights that the panorama spans. The land hides whatever is lower, and to draw it would cost much of a frame.
constexpr float kTop = 0.7f * kRadius;
constexpr float kBottom = -0.1f * kRadius;
constexpr uint32_t kZenith = 0xFF3F86D8;
constexpr uint32_t kFog = 0xFFAAAAAA;
constexpr uint32_t kRainCloud = 0xFF747B86;

// A heap of puffs on a flat base, lit from above.
Canvas Cumulus(float width, Dice& dice) {
  const float height = width * 0.42f, base = height - 3;
  Canvas cloud(ToInt(width) + 8, ToInt(height));
  constexpr int kPuffs = 26;
  for (int puff = 0; puff < kPuffs; ++puff) {
    const float across = dice.Between(0.1f, 0.9f);
    const float bulk = std::sin(across * kPi);
    const float radius = width * (0.03f + bulk * dice.Between(0.03f, 0.075f));
    // Early puffs ride highest and later ones sink, so the lower are painted over the upper. Lift
    // also sets the shade: the highest puffs have nearly white undersides, those at the base
    // bluish ones.
    const float lift = (1 - 1.0f * puff / kPuffs) * bulk * bulk * width * 0.2f;
    const Point centre = {4 + across * width, base - radius * 0.4f - lift};
    const uint32_t underside = MixColors(0xFFCBD9EC, kWhite, lift / (width * 0.2f));
    cloud.Fill(
        Path::Ellipse(centre, radius * 1.25f, radius),
        LinearGradient(centre - Point{0, radius}, centre + Point{0, radius * 0.6f}, {{0, kWhite}, {1, underside}}));
  }
  cloud.Erase(Path::Rectangle(0, base, cloud.Width(), height));
  cloud.Blur(1);
  return cloud;
}

Canvas FairSky() {
  constexpr int kClouds = 46;
  Canvas sky(kWidth, kHeight);
  sky.Fill(LinearGradient({0, 0}, {0, kHeight}, {{0, kZenith}, {0.5f, 0xFF62A6E8}, {0.82f, 0xFF9CCAF0}, {1, kHaze}}));
  Dice dice(5);
  for (int i = 0; i < kClouds; ++i) {
    // The low ones are far away: small, many and pale.
    const float nearness = std::pow((i + 1.0f) / kClouds, 2.0f);
    const Canvas cloud = Cumulus((42 + 105 * nearness) * dice.Between(0.75f, 1.25f), dice);
    // Steps of 0.382 of the panorama keep successive clouds apart: before the random shift they
    // fall at 0, 0.382, 0.764 and then 0.146 of its width.
    const int x = ToInt(i * 0.382f * kWidth + dice.Between(0, 60)) % kWidth;
    const int y = ToInt(kHeight - 16 - 140 * nearness) - cloud.Height();
    // The second copy lies a whole panorama to the left, so that a cloud cut off at the right edge
    // goes on at the left, where the ends meet.
    for (const int shift : {0, kWidth}) sky.Draw(cloud, x - shift, y, std::min(0.6f + nearness, 0.97f));
  }
  return sky;
}

Canvas RainySky() {
  constexpr int kBanks = 20;
  Canvas sky(kWidth, kHeight);
  sky.Fill([](Point p) {
    const float altitude = 1 - p.y / kHeight;
    // The square root flattens the banks toward the horizon: the lowest hundredth of the sky takes
    // 0.9 of the 9 units of noise.
    const float cloud = FractalNoise({p.x * kBanks / kWidth, 9 * std::sqrt(altitude)}, 3, 0, kBanks);
    const uint32_t color = MixColors(MixColors(0xFF5C636F, 0xFFB4B8BE, cloud), kRainCloud, (altitude - 0.7f) / 0.3f);
    return MixColors(kFog, color, (altitude - 0.06f) / 0.3f);
  });
  return sky;
}

std::string PictureName(const char* weather, int side) {
  return FormatText("Textures/fond_ciel/%s_%02d.tga", weather, kPictureNumbers.at(side));
}

bool SavePictures(const char* weather, const Canvas& panorama, uint32_t overhead) {
  for (int side = 0; side < kSides; ++side) {
    if (!panorama.Cropped(side * kSideWidth, 0, kSideWidth, kHeight).Save(PictureName(weather, side))) return false;
  }
  return Canvas(16, 16, overhead).Save(PictureName(weather, kSides));
}

Shape Side(int side) {
  Shape wall = GridShape(8, 1, [&](float u, float v) {
    return Heading(-(side + u) * 2 * kPi / kSides) * kRadius + kUp * Lerp(kBottom, kTop, v);
  });
  // The picture's lower edge lies at y = 0. Below it v turns negative, down to -0.14 at kBottom,
  // which is why the material must not repeat.
  for (MshVertex& vertex : wall.vertices) vertex.v = vertex.position.y / kTop;
  return wall;
}

}  // namespace

bool WriteSky() {
  SceneBuilder builder;
  for (int side = 0; side <= kSides; ++side) {
    const std::string picture = PictureName("clair", side);
    const int material = builder.AddMaterial({.name = picture, .picture = picture, .lit = false, .repeats = false});
    // The lid overlaps the wall: with 16 sides its edge comes no nearer than 4400 * cos(11.25°),
    // about 4315, against the wall's 4000.
    const Shape shape = side < kSides ? Side(side) : LatheShape({{0, kTop}, {kRadius * 1.1f, kTop}}, 16);
    builder.AddObject(FormatText("sky %d", side), {{material, shape}});
  }
  return SavePictures("clair", FairSky(), kZenith) && SavePictures("nuageux", RainySky(), kRainCloud) &&
         WriteScene(builder.Scene(), "msh/sky_z01_vg.MSH");
}

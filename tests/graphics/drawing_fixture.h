/*
 * Draws small scenes on a test device and reads the pixels back. The quads, matrices and materials
 * defined here are put into display lists, which Draw runs as one frame before it returns the
 * middle pixel. Lists, primitives and materials refer to each other by address, so what they point
 * to has to live until the frame is drawn.
 */
#pragma once

#include <gmock/gmock.h>

#include <array>
#include <cstdlib>
#include <string>

#include "core/matrix4.h"
#include "graphics/command_records.h"
#include "graphics/pictures/tga_writer.h"
#include "graphics/render_primitive.h"
#include "tests/support/scratch_directory.h"
#include "tests/support/test_device.h"

using Command = DisplayCommand;

constexpr int kSide = 32;
// Alpha is in the top byte, then red, green and blue.
constexpr uint32_t kBlack = 0xFF000000;
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kGreen = 0xFF00FF00;
constexpr uint32_t kBlue = 0xFF0000FF;

// Red, green and blue, give or take the driver's rounding.
MATCHER_P(IsColor, expected, "") {
  *result_listener << std::hex << "0x" << arg << " is not 0x" << expected;
  // Alpha is not compared, so an expected colour can be written as 0x669900. Each channel may be
  // off by 2: for 0x66, 0x68 passes and 0x69 fails.
  for (int shift : {0, 8, 16}) {
    if (std::abs(static_cast<int>(arg >> shift & 0xFF) - static_cast<int>(expected >> shift & 0xFF)) > 2) return false;
  }
  return true;
}

// Top left, top right, bottom left, bottom right; clockwise.
template <typename Vertex>
struct Quad {
  explicit Quad(const std::array<Vertex, 4>& corners) : vertices(corners) { primitive.SetVertices(vertices); }
  // The primitive points at the shader inside its own object, so a copy would go on using the
  // original's. The functions below can still return a Quad, as the result is built in place.
  Quad(const Quad&) = delete;

  DisplayNode Draw() { return {Command::DrawList, &primitive}; }

  std::array<Vertex, 4> vertices;
  // Both triangles are clockwise and share the diagonal from top right to bottom left. Taken in
  // plain order, the four vertices also form a strip.
  std::array<uint16_t, 6> indices = {0, 1, 2, 1, 3, 2};
  VertexShaderDesc shader{.format = Vertex::kFormat};
  RenderPrimitive primitive{.vertexShader = &shader, .triangleCount = 2, .indices = indices};
};

// Covers whole pixels, and shows a picture the right way up.
inline Quad<ScreenVertex> ScreenQuad(float x, float y, float side, uint32_t color = kWhite, float z = 0.5f) {
  // Pixel centres lie on whole coordinates, so edges are moved by half a pixel to fall between
  // them: x = 4 with a side of 4 spans 3.5 to 7.5 and covers pixels 4 to 7.
  const auto corner = [&](float right, float down) {
    return ScreenVertex{x + right * side - 0.5f, y + down * side - 0.5f, z, 1, color, right, 1 - down};
  };
  return Quad<ScreenVertex>({corner(0, 0), corner(1, 0), corner(0, 1), corner(1, 1)});
}

// Faces the viewer. Without a projection, a half side of 1 fills the screen.
inline Quad<NormalVertex> WorldQuad(float z, uint32_t color = kWhite, float halfSide = 1) {
  const auto corner = [&](float x, float y) {
    return NormalVertex{{x * halfSide, y * halfSide, z}, {0, 0, -1}, color, (x + 1) / 2, (y + 1) / 2};
  };
  return Quad<NormalVertex>({corner(-1, 1), corner(1, 1), corner(-1, -1), corner(1, -1)});
}

// A right angle of view, from a depth of 1 to 1001.
inline constexpr Matrix4 kPerspective{{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1.001f, 1, 0, 0, -1.001f, 0}};

// The number of pixels must be a multiple of a width above zero: 6 pixels at width 3 make 2 rows.
inline Picture PictureOf(int width, std::vector<uint32_t> pixels) {
  Picture picture(width, static_cast<int>(pixels.size()) / width);
  picture.pixels = std::move(pixels);
  return picture;
}

// Keeps the texture's address, so don't pass a temporary.
inline MaterialState Textured(const TextureDesc& texture, uint32_t options = 0) {
  MaterialState material{.stageCount = 1};
  material.stages[0] = {.options = options, .texture = &texture};
  return material;
}

class DrawingTest : public testing::Test {
 protected:
  std::string Save(const Picture& picture) {
    const std::string name = "picture" + std::to_string(++pictureCount_) + ".tga";
    EXPECT_TRUE(WriteTga(name, picture));
    return name;
  }

  TextureDesc Create(TextureDesc desc) {
    renderer_.SendCommand(Command::CreateTexture, &desc);
    return desc;
  }
  TextureDesc TextureOf(const Picture& picture) { return Create({.names = {Save(picture)}}); }

  void ClearTo(uint32_t color) {
    const ClearParams params{.color = color};
    renderer_.SendCommand(Command::SetClearParams, &params);
  }

  // The pixel in the middle of the frame that the list draws.
  uint32_t Draw(const DisplayList& list) {
    device_.DrawFrame(list);
    return device_.Pixel(kSide / 2, kSide / 2);
  }
  // Likewise, for a screenful of one material.
  uint32_t Fill(const MaterialState& material, uint32_t diffuse = kWhite) {
    // A named quad, because the list only holds the address of its primitive.
    auto quad = ScreenQuad(0, 0, kSide, diffuse);
    return Draw({{Command::SetMaterial, &material}, quad.Draw()});
  }

  // Counts exact matches, alpha included, without IsColor's tolerance.
  int CountPixels(uint32_t color) const {
    return static_cast<int>(std::count(device_.Screen().pixels.begin(), device_.Screen().pixels.end(), color));
  }

  // Declared before the device, so the directory exists first and is destroyed last.
  ScratchDirectory scratch_;
  TestDevice device_{kSide, kSide};
  GraphicsMultiAPI& renderer_ = device_.Renderer();

 private:
  int pictureCount_ = 0;
};

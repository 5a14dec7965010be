/*
 * Compares the processor time of 300 textured draws sent through the display list with that of the
 * same draws made by direct OpenGL calls. Patch holds the geometry and the placement matrices that
 * both frames use. ListFrame records its commands once and replays them, while DirectFrame sets up
 * its own context, target, program and buffers and then issues the calls. DrawsAgainstOpenGl warms
 * both up, draws them in turn and reports the times and their ratio. The frames keep references or
 * pointers into the Patch, so it must outlive them.
 */
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstddef>
#include <ctime>
#include <deque>
#include <vector>

#include "core/matrix4.h"
#include "graphics/material_state.h"
#include "graphics/render_primitive.h"
#include "platform/window/native_window.h"
#include "tests/support/allocation_counter.h"
#include "tests/support/test_device.h"

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr int kDraws = 300;
constexpr int kTilesAcross = 20;
constexpr int kTextures = 8;
constexpr int kTextureSide = 128;

// 500 triangles that fill one tile of the screen.
struct Patch {
  static constexpr int kColumns = 25;
  static constexpr int kRows = 10;

  // The grid has 26 by 11 points, 286 in all, and 25 by 10 cells of two triangles each, which
  // makes 1,500 indices. The highest index, 285, fits easily in 16 bits.
  Patch() {
    for (int row = 0; row <= kRows; ++row) {
      for (int column = 0; column <= kColumns; ++column) {
        const float u = static_cast<float>(column) / kColumns;
        const float v = static_cast<float>(row) / kRows;
        // Clip space is 2 wide and 2 high. Twenty tiles across make each 0.1 wide, and 300 draws
        // make 15 rows, each 2 / 15 or about 0.133 high.
        vertices.push_back({{u * 2 / kTilesAcross, v * 2 * kTilesAcross / kDraws, 0.5f}, 0xFFFFFFFF, u, v});
        // The last row and column of points only close the cells before them. A cell started there
        // would use points outside the grid.
        if (row == kRows || column == kColumns) continue;
        // The first cell gives the triangles 0, 26, 1 and 1, 26, 27. Both run clockwise with y
        // pointing up, which DirectFrame relies on when it culls.
        for (int step : {0, kColumns + 1, 1, 1, kColumns + 1, kColumns + 2}) {
          indices.push_back(row * (kColumns + 1) + column + step);
        }
      }
    }
    for (int i = 0; i < kDraws; ++i) {
      const int row = i / kTilesAcross;
      // The last vertex is the corner opposite the origin, so its position is the size of a tile.
      // The grid must be complete before this is read.
      const Vector3 size = vertices.back().position;
      // Tiles fill the screen from the lower left corner at -1, -1. Draw 21 is in column 1 of row
      // 1, so it moves to about -0.9, -0.867.
      places.push_back(MatrixTranslation({size.x * (i % kTilesAcross) - 1, size.y * row - 1, 0}));
    }
  }

  std::vector<ColorVertex> vertices;
  std::vector<uint16_t> indices;
  std::vector<Matrix4> places;
};

class ListFrame {
 public:
  ListFrame(Patch& patch, bool uploaded) {
    // The list is recorded once and keeps the addresses of the textures, materials, primitives and
    // matrices. They have to stay where they are for as long as it is replayed.
    list_.Add({DisplayCommand::Clear});
    list_.Add({DisplayCommand::BeginFrame});
    for (int i = 0; i < kTextures; ++i) {
      textures_[i] = {.pictureWidth = kTextureSide, .pictureHeight = kTextureSide};
      device_.Renderer().SendCommand(DisplayCommand::CreateTexture, &textures_[i]);
      materials_[i] = {.depth = {.mode = DepthMode::TestAndWrite}, .stageCount = 1};
      materials_[i].stages[0] = {.colorMode = kStageTexture | kStageDiffuse | kStageModulate,
                                 .options = kOptionLinear,
                                 .texture = &textures_[i]};
    }
    for (int i = 0; i < kDraws; ++i) {
      RenderPrimitive& primitive = primitives_.emplace_back();
      primitive = {.vertexShader = &shader_, .flags = uploaded ? kPrimitiveUpload : 0, .indices = patch.indices};
      primitive.SetVertices(patch.vertices);
      primitive.SetTriangleCount(static_cast<int>(patch.indices.size() / 3));
      device_.Renderer().SendCommand(DisplayCommand::UploadMesh, &primitive);
      list_.Add({DisplayCommand::LoadMatrix, &patch.places[i]});
      // Eight materials in turn mean that no two neighbouring draws share a texture. DirectFrame
      // binds its textures in the same order.
      list_.Add({DisplayCommand::SetMaterial, &materials_[i % kTextures]});
      list_.Add({DisplayCommand::DrawList, &primitive});
    }
    list_.Add({DisplayCommand::EndFrame});
  }

  void Draw() {
    device_.Renderer().Run(list_);
    // Waits for the frame to be finished, so that work the driver has put off falls inside the
    // measured time.
    glFinish();
  }

  TestDevice& Device() { return device_; }

 private:
  TestDevice device_{kWidth, kHeight};
  std::array<TextureDesc, kTextures> textures_;
  std::array<MaterialState, kTextures> materials_;
  VertexShaderDesc shader_{.format = ColorVertex::kFormat};
  // A deque does not move its elements when more are added at the end, so the addresses held by
  // the list stay valid.
  std::deque<RenderPrimitive> primitives_;
  DisplayList list_;
};

// The yardstick: the same draws from static buffers, written by hand. Its objects end with its context.
class DirectFrame {
 public:
  explicit DirectFrame(const Patch& patch) : patch_(patch) {
    CreateTarget();
    CreateProgram();
    const std::vector<uint32_t> texels(size_t{kTextureSide} * kTextureSide);
    for (GLuint& texture : textures_) texture = CreateTexture(kTextureSide, kTextureSide, texels.data());
    glGenVertexArrays(kDraws, arrays_);
    // Each draw has a vertex array and buffers of its own, as each has a primitive of its own in
    // ListFrame, so neither side gains by sharing them.
    for (GLuint array : arrays_) FillArray(array);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    // Matches the clockwise order of the indices in Patch. With OpenGL's default,
    // counter-clockwise, every triangle would be culled.
    glFrontFace(GL_CW);
  }

  void Draw() {
    // The two frames use different contexts and take turns, so this one has to be made current
    // again before any call.
    window_->MakeCurrent();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    for (int i = 0; i < kDraws; ++i) {
      glUniformMatrix4fv(transform_, 1, GL_FALSE, patch_.places[i].m.data());
      glBindTexture(GL_TEXTURE_2D, textures_[i % kTextures]);
      glBindVertexArray(arrays_[i]);
      // The range names the lowest and highest index used, both included, hence the - 1. The null
      // pointer is an offset of 0 into the index buffer that the vertex array remembers.
      glDrawRangeElements(GL_TRIANGLES, 0, patch_.vertices.size() - 1, static_cast<GLsizei>(patch_.indices.size()),
                          GL_UNSIGNED_SHORT, nullptr);
    }
    glFinish();
  }

 private:
  static GLuint CreateTexture(int width, int height, const void* texels) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_BGRA, GL_UNSIGNED_BYTE, texels);
    // The default filter wants mipmaps. Only level 0 is supplied, so without this the texture
    // would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    for (GLenum axis : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T}) glTexParameteri(GL_TEXTURE_2D, axis, GL_CLAMP_TO_EDGE);
    return texture;
  }

  // Leaves the framebuffer bound, so that all later draws go to it and not to the window, which is
  // only 1 by 1. A null pointer for the texels reserves storage without filling it.
  static void CreateTarget() {
    GLuint framebuffer = 0, depth = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, CreateTexture(kWidth, kHeight, nullptr), 0);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, kWidth, kHeight);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    glViewport(0, 0, kWidth, kHeight);
  }

  void CreateProgram() {
    const char* vertex = R"(#version 330 core
      layout(location = 0) in vec4 position; layout(location = 1) in vec4 diffuse; layout(location = 2) in vec2 uv;
      uniform mat4 transform; out vec4 color; out vec2 coord;
      void main() { gl_Position = transform * position; color = diffuse; coord = uv; })";
    const char* pixel = R"(#version 330 core
      in vec4 color; in vec2 coord; uniform sampler2D picture; out vec4 result;
      void main() { result = texture(picture, coord) * vec4(color.rgb, 1.0); })";
    const GLuint program = glCreateProgram();
    for (const char* source : {vertex, pixel}) {
      const GLuint shader = glCreateShader(source == vertex ? GL_VERTEX_SHADER : GL_FRAGMENT_SHADER);
      glShaderSource(shader, 1, &source, nullptr);
      glCompileShader(shader);
      glAttachShader(program, shader);
    }
    glLinkProgram(program);
    glUseProgram(program);
    // The location can be asked for only after linking. The sampler needs no such call: it starts
    // at texture unit 0, which is also the active unit by default.
    transform_ = glGetUniformLocation(program, "transform");
  }

  template <typename Item>
  static void CreateBuffer(GLenum target, const std::vector<Item>& items) {
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    glBindBuffer(target, buffer);
    glBufferData(target, static_cast<GLsizeiptr>(items.size() * sizeof(Item)), items.data(), GL_STATIC_DRAW);
  }

  void FillArray(GLuint array) const {
    // Comes first because the vertex array records the index buffer and the attribute pointers set
    // while it is bound. Each pointer also takes the array buffer bound at that moment.
    glBindVertexArray(array);
    CreateBuffer(GL_ARRAY_BUFFER, patch_.vertices);
    CreateBuffer(GL_ELEMENT_ARRAY_BUFFER, patch_.indices);
    const auto attribute = [](GLuint index, GLint count, GLenum type, size_t offset) {
      glEnableVertexAttribArray(index);
      // Anything but floats is normalised, so a colour byte of 255 reaches the shader as 1.0.
      // GL_BGRA as a count is allowed only with normalised values.
      glVertexAttribPointer(index, count, type, type != GL_FLOAT, sizeof(ColorVertex), reinterpret_cast<void*>(offset));
    };
    // Three floats feed a vec4, and OpenGL fills in the missing w as 1.
    attribute(0, 3, GL_FLOAT, 0);
    attribute(1, GL_BGRA, GL_UNSIGNED_BYTE, offsetof(ColorVertex, color));
    attribute(2, 2, GL_FLOAT, offsetof(ColorVertex, u));
  }

  const Patch& patch_;
  // Members are initialised before the constructor's body runs, so the window exists before the
  // first OpenGL call.
  std::unique_ptr<platform::NativeWindow> window_ = platform::NativeWindow::Create("Yardstick", {1, 1});
  GLuint textures_[kTextures] = {};
  GLuint arrays_[kDraws] = {};
  GLint transform_ = -1;
};

// The driver's threads included.
template <typename Frame>
double ProcessorMilliseconds(Frame& frame) {
  const std::clock_t start = std::clock();
  frame.Draw();
  return 1000.0 * static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
}

// The two take turns, so that a busy machine slows both alike. The ratio should stay below 1.15.
void DrawsAgainstOpenGl(benchmark::State& state, bool uploaded) {
  Patch patch;
  ListFrame lists(patch, uploaded);
  DirectFrame direct(patch);
  // The driver goes on compiling for a frame or two.
  for (int i = 0; i < 3; ++i) {
    lists.Draw();
    direct.Draw();
  }

  // Read after the warm-up, so that "compiled" counts just the shaders built during the measured
  // passes.
  const int built = lists.Device().ShaderBuildCount();
  double listTime = 0, directTime = 0, allocations = 0;
  for (auto _ : state) {
    directTime += ProcessorMilliseconds(direct);
    // Starts after the direct frame has been drawn, so that only the list's allocations are
    // counted.
    const AllocationCounter counter;
    listTime += ProcessorMilliseconds(lists);
    allocations += static_cast<double>(counter.Count());
  }
  // The times are totals that the library divides by the iterations. The ratio of two totals needs
  // no division, and the allocations stay a total.
  state.counters["list_ms"] = {listTime, benchmark::Counter::kAvgIterations};
  state.counters["opengl_ms"] = {directTime, benchmark::Counter::kAvgIterations};
  state.counters["ratio"] = listTime / directTime;
  state.counters["allocations"] = allocations;
  state.counters["compiled"] = lists.Device().ShaderBuildCount() - built;
}
BENCHMARK_CAPTURE(DrawsAgainstOpenGl, FromBuffers, true)->Iterations(60)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DrawsAgainstOpenGl, FromMemory, false)->Iterations(60)->Unit(benchmark::kMillisecond);

}  // namespace

/*
 * Times the scene engine's work for a field of horses and jockeys, and the loading of an animated
 * scene from memory. Animal builds the one model that all three benchmarks share. Field pairs it
 * with a camera and a row of moving instances; SubmitField sends its frames to a recording driver
 * and DrawField to a device's renderer, so both time the same AdvanceAndSubmit. LoadAnimatedScene
 * encodes the model once, then decodes it in each pass.
 */
#include <benchmark/benchmark.h>

#include "scene/camera.h"
#include "scene/object_instance.h"
#include "scene/render_scene.h"
#include "tests/support/recording_driver.h"
#include "tests/support/test_device.h"
#include "tools/mesh/scene_builder.h"
#include "tools/mesh/scene_writer.h"

namespace {

constexpr int kHorses = 20;
constexpr int kClips = 8;

// As heavy as a horse: 24 frames a clip, four materials, and three levels from 3,000 triangles down.
const MshScene& Animal() {
  // Built on the first call, which in each benchmark comes before the timed loop.
  static const MshScene scene = [] {
    SceneBuilder builder;
    Model model(4);
    for (Piece& piece : model) piece.material = builder.AddMaterial({.name = "coat"});
    for (int clip = 0; clip < kClips; ++clip) {
      builder.AddClip({"gait", 24, 24, 3}, [&](int level, int frame) {
        // The shift halves the last argument with each level: 128, 64, 32. The second point rises
        // by 0.1 a frame, so no two frames of a clip are alike.
        const Shape limb = LatheShape({{0, 0}, {0.4f, 0.1f * frame}, {0.4f, 2.5f}, {0, 3}}, 128 >> level);
        for (Piece& piece : model) piece.shape = limb;
        return model;
      });
    }
    return builder.Scene();
  }();
  return scene;
}

// Horses and their jockeys, strung out ahead of the camera.
class Field {
 public:
  explicit Field(GraphicsMultiAPI& driver) : driver_(driver), scene_(driver, Animal()) {
    for (int i = 0; i < 2 * kHorses; ++i) {
      instances_.emplace_back(scene_).Play(i % kClips, 0.1f * i);
      // The last of the 40 instances stands at 5 + 2 * 39 = 83.
      instances_.back().matrix.SetPosition({0, 0, 5.0f + 2 * i});
    }
  }

  void AdvanceAndSubmit() {
    driver_.ExecuteDisplayList(camera_.Chain());
    for (MshObjectInstance& instance : instances_) {
      // The remainder takes clip 7 back to clip 0.
      instance.Advance((instance.Clip() + 1) % kClips, 0.02f);
      instance.Submit(driver_, camera_);
    }
  }

 private:
  GraphicsMultiAPI& driver_;
  MshRenderScene scene_;
  MshCamera camera_{kMshDefaultFieldOfView, 4.0f / 3, 1, 1000};
  // Declared after scene_, from which the instances are made, so that they are destroyed before
  // it.
  std::deque<MshObjectInstance> instances_;
};

// The scene engine's share of a frame.
void SubmitField(benchmark::State& state) {
  RecordingDriver driver;
  Field field(driver);
  for (auto _ : state) {
    // Emptied in each pass, so that the counter below holds the draws of one frame rather than of
    // the whole run.
    driver.draws.clear();
    field.AdvanceAndSubmit();
  }
  state.counters["draws"] = static_cast<double>(driver.draws.size());
}
BENCHMARK(SubmitField)->Unit(benchmark::kMicrosecond);

// With the renderer and the system's driver too, into a picture so small that only the geometry counts.
void DrawField(benchmark::State& state) {
  TestDevice device;
  Field field(device.Renderer());
  for (auto _ : state) {
    device.Renderer().SendCommand(DisplayCommand::BeginFrame);
    field.AdvanceAndSubmit();
    device.Renderer().SendCommand(DisplayCommand::EndFrame);
    device.Capture();
  }
}
BENCHMARK(DrawField)->Unit(benchmark::kMillisecond);

void LoadAnimatedScene(benchmark::State& state) {
  const Bytes file = EncodeScene(Animal()).value();
  RecordingDriver driver;
  for (auto _ : state) {
    MshScene scene;
    if (!MshLoadSceneFromMemory(scene, file, "animal.msh")) state.SkipWithError("unreadable");
    const MshRenderScene drawable(driver, std::move(scene));
  }
  state.SetBytesProcessed(state.iterations() * std::ssize(file));
}
BENCHMARK(LoadAnimatedScene)->Unit(benchmark::kMillisecond);

}  // namespace

/*
 * Loads the input as a scene, samples its path and draws it twice with different options into a
 * driver that records the draws. Each recorded primitive is then checked for vertices that can be
 * read, three indices to a triangle and no index past the vertices. The seeds are encoded scenes:
 * one with a modifier that names a source, one without objects but with a repeated mesh, and one
 * with a single quad.
 */
#include <cstdlib>

#include "core/log.h"
#include "fuzz/driver.h"
#include "scene/camera.h"
#include "scene/object_instance.h"
#include "scene/path_spline.h"
#include "scene/render_scene.h"
#include "tests/support/recording_driver.h"
#include "tests/support/sample_scene.h"
#include "tools/mesh/scene_writer.h"

namespace {

void SampleSpline(const MshPath& path) {
  const MshPathSpline spline(path);
  // A distance before the start, one on the way and the very end: -1, 3 and 9 for a path of length
  // 9.
  for (const float distance : {-1.0f, path.length / 3, path.length}) {
    Vector3 a;
    Vector3 b;
    spline.Sample(distance, &a, &b);
    spline.SampleCubic(distance, &a, &b);
    spline.SampleCurvature(distance);
  }
}

// Reads all that a device would, so that the sanitizer sees whatever is out of range.
void CheckRanges(const RenderPrimitive& primitive) {
  // The stride follows the vertex format, so that the copy below reads as many bytes as the
  // primitive claims to have.
  const size_t stride = primitive.vertexShader->format & kVertexNormal ? sizeof(NormalVertex) : sizeof(ColorVertex);
  Bytes copy;
  AppendBytes(copy, AsBytes(primitive.vertices, primitive.vertexCount * stride));
  if (std::ssize(primitive.indices) != primitive.triangleCount * 3) std::abort();
  for (const uint16_t index : primitive.indices) {
    if (index >= primitive.vertexCount) std::abort();
  }
}

void Draw(const MshScene& source, const MshRenderOptions& options) {
  RecordingDriver driver;
  MshRenderScene scene(driver, source, options);
  const MshCamera camera(90, 1, 0, 100);
  MshObjectInstance instance(scene);
  scene.AnimateFrames(0.3f);
  for (int clip = 0; clip < std::ssize(scene.Objects()); ++clip) {
    // Runs the display list of each level of detail directly, so that the check does not depend on
    // which of them Submit draws.
    for (MshRenderLod& lod : scene.Objects()[clip].lods) driver.ExecuteDisplayList(lod.Chain());
    instance.Play(clip, 1);
    instance.Advance(clip + 1, 0.05f);
    instance.Submit(driver, camera);
  }
  // The recorded draws only point to their primitives, so they are checked here, while the scene
  // and the instance still exist.
  for (const RecordingDriver::Draw& draw : driver.draws) CheckRanges(*draw.primitive);
}

}  // namespace

std::vector<Bytes> FuzzSeeds() {
  MshScene copying = SampleScene();
  copying.modifiers.front().sources = {{"slide"}};
  MshScene flat = SampleScene();
  flat.objects.clear();
  flat.meshes.push_back(flat.meshes.front());
  SceneBuilder still;
  still.AddObject("pane", {{still.AddMaterial({.name = "plain"}), QuadShape({}, {1, 0, 0}, {0, 1, 0})}});
  return {EncodeScene(copying).value(), EncodeScene(flat).value(), EncodeScene(still.Scene()).value(),
          EncodeScene(flat, ChunkCompression::Zlib).value()};
}

void FuzzOne(ByteView input) {
  SetLogLevel(0);
  MshScene scene;
  // What the input imports is looked for in a folder that does not exist.
  if (!MshLoadSceneFromMemory(scene, input, "absent/fuzzed.msh")) return;
  SampleSpline(scene.path);
  Draw(scene, {});
  // Goes through the same checks with options that differ from the defaults.
  Draw(scene, {.colorDepth = 16, .animatedImport = true, .merge = true});
}

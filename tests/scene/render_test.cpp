/*
 * Checks how scenes become material states, primitives and display lists, with a RecordingDriver
 * in place of a graphics device. The Materials tests set capabilities and options, build the
 * states of one material and read them back. The Rendering tests fill a SceneBuilder, construct a
 * render scene on the driver, execute its chains and look at the recorded draws. Capabilities have
 * to be set before the scene is constructed, and the draws have to be read while the scene still
 * exists, because they point at its primitives.
 */
#include "scene/object_instance.h"
#include "scene/scene_block.h"
#include "tests/scene/fixtures.h"
#include "tests/support/log_capture.h"
#include "tests/support/recording_driver.h"
#include "tests/support/scratch_directory.h"
#include "tools/mesh/scene_builder.h"
#include "tools/mesh/scene_writer.h"

using testing::ElementsAre;
using testing::FieldsAre;
using testing::IsEmpty;

namespace {

class Materials : public testing::Test {
 protected:
  // Replaces the previous states, so a reference from an earlier call is dead once this is called
  // again. Changes to caps and options count from the next call.
  MaterialState& Build(const MshMaterial& material) {
    const MshTexture cube{"cube", {"a", "b"}, {"a", "b"}, true};
    return states.emplace(MshScene{.textures = {{}, cube}, .materials = {material}}, caps, options).Materials()[0];
  }

  DeviceCaps caps = RecordingDriver().caps;
  MshRenderOptions options;
  std::optional<MshMaterialStates> states;
};

TEST_F(Materials, TypeChoosesBlendingDepthAndCulling) {
  // Blend mode, alpha test, alpha reference, depth mode and cull mode, for the types from 0 to 10.
  const std::array<uint32_t, 5> expected[] = {{4, 0, 0, 1, 1},   {4, 0, 0, 1, 1},   {4, 32, 80, 1, 4}, {8, 32, 1, 2, 4},
                                              {16, 32, 1, 1, 4}, {1, 0, 0, 1, 1},   {2, 0, 0, 1, 1},   {32, 0, 0, 1, 1},
                                              {64, 0, 0, 1, 1},  {128, 0, 0, 1, 1}, {4, 0, 0, 1, 1}};
  for (int type = 0; type <= 10; ++type) {
    const MaterialState& state = Build({.type = MshMaterialType{type}});
    EXPECT_EQ((std::array{uint32_t(state.blendMode), state.alphaTest, state.alphaRef, uint32_t(state.depth.mode),
                          uint32_t(state.cullMode)}),
              expected[type]);
  }
  // The blend modes are single bits. With 4 as the one supported bit, ModulateTwice falls back to
  // Alpha, and depth is tested but not written.
  caps.blendModes = 4;
  const MaterialState& fallback = Build({.type = MshMaterialType::ModulateTwice});
  EXPECT_EQ(fallback.blendMode, BlendMode::Alpha);
  EXPECT_EQ(fallback.depth.mode, DepthMode::TestOnly);
}

TEST_F(Materials, OperationChoosesTheStageModes) {
  const std::pair<uint32_t, uint32_t> expected[] = {{8197, 8192}, {21, 16},          {21, 32},  {21, 64},
                                                    {21, 128},    {21, 256},         {21, 512}, {133, 1024},
                                                    {21, 2048},   {0x40000018, 4096}};
  // Three stages are asked for and two come out, which is the limit checked below.
  MshMaterial material{.stageCount = 3};
  for (int operation = 0; operation <= 9; ++operation) {
    material.stages[1].operation = MshStageOperation{operation};
    const MaterialState& state = Build(material);
    EXPECT_EQ(state.stageCount, 2);
    // The second stage's colour mode has 1 + 8 added to the bits of its operation, and the table
    // leaves these out. Operation 1, for example, gives 16 + 9 = 25.
    EXPECT_EQ(std::pair(state.stages[1].alphaMode, state.stages[1].colorMode - (1 + 8)), expected[operation]);
    // Operation 9 on the second stage also changes the alpha mode of the stage before it.
    EXPECT_EQ(state.stages[0].alphaMode, operation == 9 ? 0x40000011 : 8197);
  }
  caps.stageOperations = 0;
  options.multiStage = false;
  // The material still has operation 9 from the loop. With a single stage left, the first stage
  // gets 17 without the high bit that this operation gave it above.
  const MaterialState& plain = Build(material);
  EXPECT_EQ(plain.stageCount, 1);
  EXPECT_EQ(std::pair(plain.stages[0].alphaMode, plain.stages[0].colorMode), std::pair(17U, 1U + 4 + 128));
}

TEST_F(Materials, OptionsAndTexturesSuitTheDevice) {
  MshMaterial material{.stageCount = 2};
  material.stages[0] = {.flagU = true, .extra = MshStageCoordinates::Normal};
  material.stages[1] = {.textureIndex = 1, .extra = MshStageCoordinates::Position};
  // Of these bits 0x48 reaches both stages, while 0x10 and 0x400000 do not. The stages then add
  // their own: 0x48 + 0x400 = 0x448 and 0x48 + 0x2000 = 0x2048.
  options = {.colorDepth = 16, .textureReduction = 1, .stageOptions = 0x400048 | 0x10};
  const MaterialState& state = Build(material);
  EXPECT_EQ(state.stages[0].options, 0x448);
  EXPECT_EQ(state.stages[1].options, 0x2048);
  EXPECT_EQ(state.stages[0].texture->format, TextureFormat::Argb4444);
  EXPECT_EQ(state.stages[1].texture->format, TextureFormat::Rgb565);
  EXPECT_EQ(state.stages[1].texture->flags, 0x2020201);
  EXPECT_THAT(state.stages[1].texture->names, ElementsAre("a", "b"));

  // Without stage features 0x400000 does come through, and both stages gain 0xC00. The second
  // keeps its 0x2000 as well.
  caps.stageFeatures = 0;
  options = {.fullMip = false, .stageOptions = 0x400000};
  // The scene has textures 0 and 1, so index 2 names none and the stage is left without a texture.
  material.stages[0].textureIndex = 2;
  const MaterialState& poor = Build(material);
  EXPECT_EQ(poor.stages[0].options, 0x400C00);
  EXPECT_EQ(poor.stages[1].options, 0x402C00);
  EXPECT_EQ(poor.stages[0].texture, nullptr);
  EXPECT_EQ(poor.stages[1].texture->flags, 0x2000000);
}

// A metre-wide square whose corner tells its frame (x) and level (y).
Model Marker(int level, int frame) { return {{0, QuadShape({float(frame), float(level), 0}, {1, 0, 0}, {0, 1, 0})}}; }

class Rendering : public testing::Test {
 protected:
  Rendering() { builder.AddMaterial({.name = "wood", .picture = "wood.tga"}); }

  // Where the first corner of each draw since the last call lies.
  std::vector<Vector3> Drawn() {
    std::vector<Vector3> corners;
    // Taking the list out of the driver makes each call start afresh. The cast relies on the
    // position being the first member of a vertex and on the primitive still having its vertices
    // in memory.
    for (const RecordingDriver::Draw& draw : std::exchange(driver.draws, {})) {
      corners.push_back(*static_cast<const Vector3*>(draw.primitive->vertices) * draw.world);
    }
    return corners;
  }

  static std::deque<MshRenderPart>& PartsOf(MshRenderScene& scene, int object) {
    return scene.Objects().at(object).lods.at(0).meshes.at(0).parts;
  }

  RecordingDriver driver;
  SceneBuilder builder;
};

TEST_F(Rendering, LevelsArePlacedAndAnimated) {
  builder.AddClip({"morph", 10, 24}, Marker);
  builder.AddRigidClip(
      {"rigid", 5, 2}, [](int level) { return Marker(level, 0); },
      [](int frame) {
        return MatrixTranslation({0, 0, float(frame)});
      });
  builder.AddObject("still", Marker(0, 0), {0, 7, 0});
  builder.Scene().objects[2].properties = {{"zent_cm2_cullingdesc", "near"}};
  MshRenderScene scene(driver, builder.Scene());
  // At 1.5 seconds the first clip is at frame 1.5 x 24 = 36, which wraps to 6 of its 10 frames.
  // The rigid clip is at frame 1.5 x 2 = 3, which its matrix turns into z = 3.
  scene.AnimateFrames(1.5f);
  for (MshRenderObject& object : scene.Objects()) driver.ExecuteDisplayList(object.lods[0].Chain());
  // This must come before Drawn(), which empties the list of draws.
  EXPECT_EQ(driver.draws.at(0).material, scene.MaterialStates().Materials().data());
  EXPECT_THAT(Drawn(), ElementsAre(IsAt(6, 0, 0), IsAt(0, 0, 3), IsAt(0, 7, 0)));

  const MshRenderObject& still = scene.Objects()[2];
  // The square is stored around its own middle: corner (0, 7, 0) plus half a metre each way gives
  // the centre, and the radius is half the diagonal.
  EXPECT_THAT(still.lods[0].centre, IsAt(0.5f, 7.5f, 0));
  EXPECT_THAT(still.lods[0].boxMin, IsAt(-0.5f, -0.5f, 0));
  EXPECT_FLOAT_EQ(still.lods[0].radius, std::sqrt(0.5f));
  EXPECT_EQ(still.cullingDescription, "near");
}

TEST_F(Rendering, EmptyAndBadPartsNeverReachTheDevice) {
  driver.caps.hardwareTransform = true;
  MshMeshPart faceless = TrianglePart();
  faceless.faces.clear();
  LogCapture log;
  MshRenderScene scene(driver, {.fileName = "odd.msh", .objects = {StillObject("a", {{}, faceless, TrianglePart(7)})}});
  driver.ExecuteDisplayList(scene.Objects()[0].lods[0].Chain());
  ASSERT_EQ(driver.draws.size(), 1);
  EXPECT_EQ(driver.draws[0].material, &scene.MaterialStates().StandIn());
  EXPECT_EQ(PartsOf(scene, 0)[0].primitive.flags + PartsOf(scene, 0)[1].primitive.flags, 0);
  EXPECT_TRUE(log.Contains("odd.msh"));
  // A file that cannot be loaded leaves a scene without objects, and the import and merge options
  // must cope with that.
  EXPECT_THAT(MshRenderScene(driver, "missing.msh", {.animatedImport = true, .merge = true}).Objects(), IsEmpty());
}

TEST_F(Rendering, SmallMeshesOfOneFormatShareBuffers) {
  MshMeshPart large = TrianglePart();
  // The vertices are raw bytes, hence the stride. Together with the three of the small triangle
  // this makes 65533 + 3 = 65536 vertices, too many for one shared batch.
  large.vertices.resize(65533 * MshVertexStride(large.vertexFlags));
  MshRenderScene scene(driver,
                       {.objects = {StillObject("small", {TrianglePart(), TrianglePart()}),
                                    StillObject("large", {TrianglePart(), large}),
                                    StillObject("mixed", {TrianglePart(), TrianglePart(0, {}, kMshLitVertex)})}},
                       {.useMaterialStates = false});
  const auto batch = [&](int object, int part) {
    const RenderPrimitive& primitive = PartsOf(scene, object)[part].primitive;
    return std::pair(primitive.batchVertexCount, primitive.batchIndexCount);
  };
  // A part's counts run from itself to the end of its batch: two triangles give 6 at the first
  // part and 3 at the second. Parts that share nothing have zeros.
  EXPECT_THAT(batch(0, 0), FieldsAre(6, 6));
  EXPECT_THAT(batch(0, 1), FieldsAre(3, 3));
  EXPECT_THAT(batch(1, 0), FieldsAre(0, 0));
  EXPECT_THAT(batch(2, 0), FieldsAre(0, 0));
}

TEST_F(Rendering, DroppingCopiesSparesWhatIsStillDrawnOrSorted) {
  const MshScene source{.materials = {{}, {.type = MshMaterialType::AlphaBlend}},
                        .objects = {StillObject("solid", {TrianglePart(0)}), StillObject("glass", {TrianglePart(1)})}};
  for (const bool hardware : {true, false}) {
    for (const bool uploads : {true, false}) {
      driver.caps.hardwareTransform = hardware;
      driver.uploadsSucceed = uploads;
      MshRenderScene scene(driver, source);
      scene.ReleaseMeshCopies(MshCopyRelease::Everything);
      const MshRenderPart& solid = PartsOf(scene, 0)[0];
      const MshRenderPart& glass = PartsOf(scene, 1)[0];
      // The copy may go only when the device transforms vertices itself and the upload succeeded.
      // In the other three cases the solid part is still drawn from it.
      EXPECT_EQ(solid.source, hardware && uploads ? MshMeshPart() : TrianglePart());
      // The primitive's pointer has to follow the copy, or it would point at freed memory after
      // the release.
      EXPECT_EQ(solid.primitive.vertices, solid.source.vertices.data());
      EXPECT_THAT(glass.primitive.indices, ElementsAre(0, 1, 2));
      // Blended triangles need their faces and indices for sorting, so these stay even when the
      // release asks for everything.
      EXPECT_EQ(glass.source.faces.size(), 1);
      // The lowest bit follows the hardware setting, whether or not the upload succeeded.
      EXPECT_EQ(glass.primitive.flags, hardware ? 0x1D : 0x1C);
      EXPECT_THAT(glass.primitive.center, IsAt(0.333f, 0.333f, 0));
    }
  }
}

TEST_F(Rendering, ReportsProgressAndReleasesWhatItUploaded) {
  struct Progress final : MshProgress {
    void AddStep() override { events += '+'; }
    void Step() override { events += '.'; }
    void Finish() override { events += '!'; }
    std::string events;
  } progress;
  builder.AddObject("a", Marker(0, 0));
  {
    // The progress object is declared outside this block so that it outlives the scene, which
    // still holds it while being destroyed.
    const MshRenderScene scene(driver, builder.Scene(), {.progress = &progress});
    const MshRenderScene waiting(driver, builder.Scene(), {.uploadNow = false});
    // Both scenes exist here, but the one told not to upload adds no texture. Its destruction must
    // not release one either, so the count ends at 0 and not at -1.
    EXPECT_EQ(driver.liveTextures, 1);
  }
  EXPECT_EQ(driver.liveTextures, 0);
  EXPECT_EQ(progress.events, "++++..!..");
}

TEST_F(Rendering, LightsAreChosenByTheMeshOrShared) {
  builder.AddObject("a", Marker(0, 0));
  // A mesh has four light slots, so index 2 switches on the third and index 4 is ignored.
  builder.Scene().objects[0].lods[0].meshes[0].lightIndices = {2, 4};
  MshRenderScene scene(driver, builder.Scene());
  const LightState& state = scene.Objects()[0].lods[0].meshes[0].lightState;
  EXPECT_THAT(state.enabled, ElementsAre(false, false, true, false));

  builder.AddSun({0, -2, 0}, {1, 1, 1}, {});
  for (int i = 0; i < 4; ++i) builder.AddLamp({1, 2, 3}, {1, 0, 0});
  MshRenderScene bright(driver, builder.Scene());
  // Sharing replaces the mesh's own choice. The sun and four lamps make five lights, of which the
  // first four are kept in order; slot 3 is therefore the third lamp.
  scene.ShareLights(bright);
  EXPECT_THAT(state.enabled, testing::Each(true));
  ASSERT_EQ(state.lightSet->count, 4);
  EXPECT_EQ(state.lightSet->lights[0].type, LightType::Directional);
  EXPECT_THAT(state.lightSet->lights[3].position, IsAt(1, 2, 3));
}

TEST_F(Rendering, CameraSceneChainsOnlyWhatIsInView) {
  const ScratchDirectory scratch;
  builder.AddSun({0, 0, 1}, {1, 1, 1}, {});
  for (const float z : {10.f, -10.f, 1299.f, 1302.f}) builder.AddObject("post", Marker(0, 0), {0, 0, z});
  ASSERT_TRUE(WriteScene(builder.Scene(), "posts.msh"));
  MshCameraScene scene("posts.msh", driver);
  // The view is the inverse of the camera's place, hence -z. Cull() has to run before the chain is
  // executed, since it decides what the chain holds.
  const auto drawnFrom = [&](float z) {
    scene.Camera().view = MatrixTranslation({0, 0, -z});
    scene.Cull();
    driver.ExecuteDisplayList(scene.Camera().Chain());
    return Drawn();
  };
  // From 0 the post at -10 is behind the camera and the one at 1302 is too far away. From -20 the
  // post at -10 comes into view and the one at 1299 drops out. The order is that of the objects,
  // not of their distance.
  EXPECT_THAT(drawnFrom(0), ElementsAre(IsAt(0, 0, 10), IsAt(0, 0, 1299)));
  EXPECT_THAT(drawnFrom(-20), ElementsAre(IsAt(0, 0, 10), IsAt(0, 0, -10)));
  EXPECT_THAT(drawnFrom(2000), IsEmpty());

  scene.Block().UnlightLevelZero();
  driver.ExecuteDisplayList(scene.Block().Scene().Objects()[0].lods[0].Chain());
  EXPECT_EQ(driver.draws.at(0).lights->lightSet->count, 0);
}

TEST_F(Rendering, InstancesChainTheirClips) {
  MshRenderScene scene(driver, MshScene{.objects = {{.clipLength = 2}, {.clipLength = 3}, {}, {.clipLength = 0.25f}}});
  MshObjectInstance instance(scene);
  instance.Play(0, 7.5f);
  // A start beyond the end wraps by the clip's length: 7.5 is three rounds of 2 and 1.5 more.
  EXPECT_EQ(instance.Time(), 1.5f);
  const struct {
    int clip, next;
    float elapsed;
    int clipAfter;
    // The cases start at 1.8. Adding 0.5 passes the end at 2 and carries 0.3 into the next clip;
    // adding 4.5 gives 6.3, which the old length also reduces to 0.3. A next clip of 0.25 wraps
    // that to 0.05. A clip without a length has no end, so 1.8 + 9 stays 10.8.
    float timeAfter;
  } cases[] = {{0, 1, 0.1f, 0, 1.9f}, {0, 1, 0.5f, 1, 0.3f},  {0, 1, 4.5f, 1, 0.3f},
               {0, 2, 0.5f, 2, 0.3f}, {0, 3, 0.5f, 3, 0.05f}, {2, 0, 9, 2, 10.8f}};
  for (const auto& c : cases) {
    instance.Play(c.clip, 1.8f);
    instance.Advance(c.next, c.elapsed);
    EXPECT_EQ(instance.Clip(), c.clipAfter);
    EXPECT_NEAR(instance.Time(), c.timeAfter, 1e-5f);
  }
}

TEST(LevelOfDetail, ChangesAtItsBoundaries) {
  // Projected size, levels, bias and the level chosen.
  const std::tuple<float, int, int, int> cases[] = {
      {0.5f, 3, 0, 0},  {0.167f, 3, 0, 0}, {0.166f, 3, 0, 1}, {0.084f, 3, 0, 1}, {0.083f, 3, 0, 2}, {0.051f, 8, 0, 4},
      {0.05f, 8, 0, 7}, {0.1f, 3, -5, 0},  {0.04f, 3, -5, 2}, {0.5f, 3, 1, 1},   {0.5f, 3, 9, 2},   {0.01f, 1, 3, 0}};
  for (const auto& [size, levels, bias, level] : cases) EXPECT_EQ(MshChooseLod(size, levels, bias), level) << size;
}

TEST_F(Rendering, InstancesOfOneSceneEachShowTheirOwnFrameAndLevel) {
  builder.AddClip({"run", 4, 2, 3}, Marker);
  builder.AddObject("no clip of theirs", Marker(0, 0));
  MshRenderScene scene(driver, builder.Scene());
  // Links the second object behind the first, as if both were chained for drawing. An instance
  // must still draw just its own clip.
  scene.Objects()[0].lods[0].GetChainTail()->next = scene.Objects()[1].lods[0].Chain();
  const MshCamera camera(90, 1, 1, 100);
  // At 2 frames a second, 1.6 seconds is 3.2 frames and shows frame 3. A time of -0.6 wraps to
  // 1.4, or 2.8 frames, and shows 3 as well. The last three draw nothing: one is behind the
  // camera, and clips -1 and 2 do not exist.
  const std::tuple<int, float, float> placings[] = {{0, 0.5f, 5}, {0, 1.6f, 20}, {0, -0.6f, 90},
                                                    {0, 0, -5},   {-1, 0, 5},    {2, 0, 5}};
  for (const auto& [clip, time, z] : placings) {
    MshObjectInstance instance(scene);
    instance.Play(clip, time);
    instance.matrix.SetPosition({0, 0, z});
    instance.Submit(driver, camera);
  }
  EXPECT_THAT(Drawn(), ElementsAre(IsAt(1, 0, 5), IsAt(3, 1, 20), IsAt(3, 2, 90)));
}

}  // namespace

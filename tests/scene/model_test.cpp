/*
 * Builds small scenes and shapes in memory, applies one operation and compares the outcome with
 * values written out by hand. The scene operations change their scene in place and consume its
 * flat meshes, so a test that needs two outcomes copies the scene first. The later tests make
 * shapes and pass them to SceneBuilder, which turns them into objects made of mesh parts.
 */
#include "tests/scene/fixtures.h"
#include "tools/mesh/scene_builder.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

TEST(Scene, LookupsGiveTheFirstExactMatch) {
  const MshScene scene{.textures = {{""}}, .objects = {{"a"}, {"b"}, {"b"}}};
  EXPECT_EQ(scene.FindObjectIndex("b"), 1);
  EXPECT_EQ(scene.FindObjectIndex("B"), -1);
  EXPECT_EQ(scene.FindTexture(""), -1);
}

TEST(Scene, FlatMeshesBecomeFramesOrObjects) {
  const MshMeshPart lit = TrianglePart(1, {}, kMshLitVertex);
  const MshMeshPart moved = TrianglePart(0, {5, 0, 0});
  // Frames are matched against the parts of the first mesh. The second mesh has one part instead
  // of two and the third lacks the lit vertex format, so neither becomes a frame. The fourth has
  // its parts in another order and one extra, which is dropped.
  MshScene scene{.meshes = {{"first", {TrianglePart(0), lit}, {}, {1, 0, 0}},
                            {"too few parts", {moved}},
                            {"no normals", {moved, TrianglePart(1)}},
                            {"reordered", {lit, moved, TrianglePart(2)}, {3}, {2, 0, 0}, {-1, -1, -1}, {6, 1, 1}}}};
  MshScene apart = scene;

  scene.BuildAnimatedObject("animation", "module", 24);
  const MshLodMesh module{.name = "module", .lightIndices = {3}, .frames = {{{TrianglePart(0), lit}}, {{moved, lit}}}};
  const MshLod lod{{module}, 0, {{1, 0, 0}, {2, 0, 0}}, {-1, -1, -1}, {6, 1, 1}, 24};
  // The length of 96 equals 4 x 24, which agrees with the four meshes given rather than the two
  // that were kept.
  EXPECT_THAT(scene.objects, ElementsAre(MshObject{"animation", "", 96, {lod}}));
  EXPECT_THAT(scene.meshes, IsEmpty());

  apart.BuildObjectPerMesh();
  ASSERT_EQ(apart.objects.size(), 4);
  EXPECT_EQ(apart.objects[0], StillObject("first", {TrianglePart(0), lit}, {1, 0, 0}));
  EXPECT_THAT(apart.meshes, IsEmpty());
}

TEST(Scene, MergesStillObjectsLevelByLevel) {
  MshScene scene{.meshes = {{"flat", {TrianglePart(0, {2, 2, 2})}}},
                 .objects = {StillObject("a", {TrianglePart()}, {10, 0, 0}), StillObject("b", {TrianglePart()})}};
  // The copy is added before level 0 gets its origin and matrix, so level 1 stays unplaced. The
  // reference is taken afterwards because push_back may move the levels.
  scene.objects[1].lods.push_back(scene.objects[1].lods[0]);
  MshLod& placed = scene.objects[1].lods[0];
  placed.origins = {{0, 0, 1}};
  placed.meshes[0].kind = MshMeshKind::MatrixFrames;
  placed.meshes[0].matrices = {MatrixTranslation({0, 0, -4})};

  MshScene animated = scene;
  // Two origins in one level, even in the second, are enough to leave both objects unmerged.
  animated.objects[1].lods[1].origins.resize(2);
  animated.MergeIntoWorldObject();
  EXPECT_EQ(animated.objects.size(), 2);

  scene.MergeIntoWorldObject();
  ASSERT_EQ(scene.objects.size(), 1);
  const MshObject& world = scene.objects[0];
  EXPECT_EQ(world.name, "World");
  ASSERT_EQ(world.lods.size(), 2);
  EXPECT_THAT(world.lods[0].meshes.at(0).matrices, ElementsAre(MatrixTranslation({10, 0, 0})));
  // The second object lies at z = 1 - 4 = -3 and the first reaches x = 10 + 1 = 11, so the box
  // must count origins as well as matrices.
  EXPECT_THAT(world.lods[0].boxMin, IsAt(0, 0, -3));
  EXPECT_THAT(world.lods[0].boxMax, IsAt(11, 1, 0));
  EXPECT_THAT(world.lods[1].meshes, ElementsAre(testing::Field(&MshLodMesh::name, "b")));
  // The flat triangle spans 2 to 3 in x and y. Its position becomes the middle, 2.5, and its first
  // corner moves to 2 - 2.5 = -0.5.
  EXPECT_THAT(scene.meshes[0].position, IsAt(2.5f, 2.5f, 2));
  EXPECT_THAT(scene.meshes[0].parts[0].GetPosition(0), IsAt(-0.5f, -0.5f, 0));
}

TEST(Scene, ReleasingCopiesCanSpareTheFacesOfBlendedMeshes) {
  MshScene scene{.materials = {{}, {.type = MshMaterialType::Modulate}},
                 .objects = {StillObject("a", {TrianglePart(0), TrianglePart(1)}), StillObject("b", {TrianglePart()})}};
  scene.ReleaseMeshCopies(MshCopyRelease::KeepBlendedFaces);
  // This part does not use the Modulate material itself; one such part in the mesh is enough to
  // spare its faces.
  EXPECT_EQ(FirstPart(scene.objects[0]), (MshMeshPart{.faces = {{0, 1, 2}}}));
  EXPECT_EQ(FirstPart(scene.objects[1]), MshMeshPart());
  scene.ReleaseMeshCopies(MshCopyRelease::Everything);
  EXPECT_EQ(FirstPart(scene.objects[0]), MshMeshPart());
}

TEST(Shapes, FrontsAndNormalsFaceOutwardEvenInAMirror) {
  const Shape box = BoxShape({-1, -2, -3}, {1, 2, 3});
  const Shape spindle = LatheShape({{0, -2}, {1, -1}, {1, 1}, {0, 2}}, 8);
  for (const Shape& shape :
       {box, spindle, Shape(box).Transform(MatrixFromAxes({-2, 0, 0}, {0, 1, 0}, {0, 0, 1}, {}))}) {
    for (const auto& [a, b, c] : shape.triangles) {
      const Vector3& corner = shape.vertices[a].position;
      // The shapes surround the origin, so a corner's position points outward. The mirrored box
      // passes only if its winding is turned round along with its vertices.
      EXPECT_GE((shape.vertices[b].position - corner).Cross(shape.vertices[c].position - corner).Dot(corner), 0);
      EXPECT_GT(shape.vertices[a].normal.Dot(corner), 0.5f);
    }
  }
  // Both sides of the seam, and the tip.
  EXPECT_EQ(spindle.vertices[9].normal, spindle.vertices[17].normal);
  // Eight sides take nine vertices a ring, so 9 and 17 are the two ends of the second ring and lie
  // at the same place.
  EXPECT_NEAR(spindle.vertices[9].normal.z, 0, 0.001f);
  EXPECT_THAT(spindle.vertices.back().normal, IsAt(0, 1, 0));
}

TEST(SceneBuilder, SplitsLargeShapesAndTilesScenery) {
  SceneBuilder builder;
  const int grass = builder.AddMaterial({.name = "grass", .lit = false});
  Shape strip;
  // 66000 vertices are more than a 16-bit index can reach (65536), and the shape comes out as two
  // parts that keep the order of the triangles.
  for (int i = 0; i < 3 * 22000; ++i) strip.AddVertex({.position = {float(i), 0, 0}});
  for (int i = 0; i < 3 * 22000; i += 3) strip.AddTriangle(i, i + 1, i + 2);
  builder.AddObject("strip", {{grass, strip}});
  const std::vector<MshMeshPart> parts = builder.Scene().objects[0].lods[0].meshes[0].frames[0].parts;
  ASSERT_EQ(parts.size(), 2);
  EXPECT_EQ(parts[0].faces.size() + parts[1].faces.size(), 22000);
  EXPECT_THAT(parts[1].GetPosition(parts[1].faces.back()[2]), IsAt(65999, 0, 0));

  const Shape field = GridShape(4, 2, [](float u, float v) { return Vector3{40 * u - 20, 0, 20 * v}; });
  builder.AddScenery("field", {{grass, field}}, 20);
  // The field spans 40 by 20 metres, so tiles of 20 make two objects, and the strip is the third.
  ASSERT_EQ(builder.Scene().objects.size(), 3);
  EXPECT_THAT(builder.Scene().objects[1].lods[0].boxMin, IsAt(-20, 0, 0));
  EXPECT_THAT(builder.Scene().objects[1].lods[0].boxMax, IsAt(0, 0, 20));
}

TEST(SceneBuilder, ThrowsAtMistakes) {
  SceneBuilder builder;
  builder.AddMaterial({.name = "a"});
  builder.AddMaterial({.name = "b"});
  const Shape box = BoxShape({}, {1, 1, 1});
  EXPECT_ANY_THROW(builder.AddObject("no material", {{2, box}}));
  EXPECT_ANY_THROW(builder.AddObject("no vertex", {{0, {box.vertices, {{0, 1, 99}}}}}));
  // Frame 0 uses material 0 twice and frame 1 uses materials 0 and 1, so the frames do not agree
  // on their materials.
  EXPECT_ANY_THROW(builder.AddClip({"changing", 2}, [&](int, int frame) { return Model{{0, box}, {frame, box}}; }));
}

}  // namespace

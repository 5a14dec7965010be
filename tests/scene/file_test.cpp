/*
 * Tests the mesh file loader, the writer and the modifiers that import or bend objects. The format
 * tests assemble chunks from bare bytes with the helpers at the top, pass them through Load or
 * MshLoadSceneFromMemory and compare the resulting scene with one written out as a literal. Later
 * tests write scenes to a scratch directory and load them back, which brings in paths, compression
 * and imports. Chunk ids have meaning only within their parent, so the same number recurs with
 * different content.
 */
#include "core/paths.h"
#include "scene/scene_loader.h"
#include "tests/scene/fixtures.h"
#include "tests/support/log_capture.h"
#include "tests/support/sample_scene.h"
#include "tests/support/scratch_directory.h"
#include "tools/mesh/scene_writer.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// Files are laid out here byte by byte, with bare numbers, so that they owe nothing to the writer or to its names.

Bytes operator+(Bytes a, const Bytes& b) {
  AppendBytes(a, b);
  return a;
}

template <typename... Values>
Bytes Raw(Values... values) {
  // Each value is appended with the size of its own type, so the type of a literal matters: 1 and
  // 1.f both take four bytes but differ in content, and faces need uint16_t.
  Bytes bytes;
  (AppendValue(bytes, values), ...);
  return bytes;
}

// The terminating zero is part of the text.
Bytes Text(const std::string& text) { return Bytes(text.c_str(), text.c_str() + text.size() + 1); }
// Wraps items in a start mark, a count and an end mark. The count is passed separately from the
// bytes so that tests can make the two disagree.
Bytes Counted(size_t count, const Bytes& items) { return Raw(0xDDDDDDDD, int(count)) + items + Raw(0xEEEEEEEE); }
// The count includes the terminating zero, so "a.tga" is stored with 6.
Bytes String(const std::string& text) { return Counted(text.size() + 1, Text(text)); }
// Fills up to a multiple of four with zero bytes. The negation is unsigned: 6 bytes give -6 % 4 =
// 2 more, and 8 give none.
Bytes Padded(const Bytes& bytes) { return bytes + Bytes(-bytes.size() % 4); }

// A chunk is a start mark, its size, its id, a zero, an optional name, a middle mark, the content
// and an end mark. Name and content are padded, but the stored name length is not.
Bytes Chunk(int id, const Bytes& content = {}, const std::string& name = "") {
  const Bytes naming = name.empty() ? Raw(0) : Raw(1, int(name.size() + 1)) + Padded(Text(name));
  const Bytes rest = Raw(id, 0) + naming + Raw(0xBBBBBBBB) + Padded(content) + Raw(0xCCCCCCCC);
  // The size covers the whole chunk, with the 8 bytes of start mark and size itself. An empty
  // chunk without a name has 20 bytes after those and stores 28.
  return Raw(0xAAAAAAAA, int(rest.size() + 8)) + rest;
}

// A list of one element.
Bytes One(int listId, int elementId, const Bytes& content, const std::string& name = "") {
  return Chunk(listId, Counted(1, Chunk(elementId, content, name)));
}

Bytes Face(uint16_t a, uint16_t b, uint16_t c) { return Raw(a, b, c); }
Bytes Xyz(float x, float y, float z) { return Raw(x, y, z); }
// This is the 24-byte layout without a normal: position, colour and texture coordinates.
Bytes Vertex(float x) { return Xyz(x, 0, 0) + Raw(0xFF102030, 0.25f, 0.75f); }
// The integer zeros have the same bytes as 0.f, so mixing them with floats does no harm.
Bytes Translation(float x) { return Raw(1.f, 0, 0, 0, 0, 1.f, 0, 0, 0, 0, 1.f, 0, x, 0, 0, 1.f); }

// One object with one level and one mesh. The number of origins in chunk 196 sets the number of
// frames that the mesh's tables have to cover.
Bytes Object(int frames, const Bytes& mesh) {
  return One(8, 176, One(177, 192, Chunk(196, Counted(frames, Bytes(12 * frames))) + One(197, 208, mesh)));
}

// The counts hold one entry per part for each frame in turn, while vertices and faces follow in
// two unbroken runs. Chunk 212 counts bytes, but chunk 213 counts faces of 6 bytes.
Bytes Geometry(const Bytes& vertexCounts, const Bytes& faceCounts, const Bytes& vertices, const Bytes& faces) {
  return Chunk(210, vertexCounts) + Chunk(211, faceCounts) + Chunk(212, Counted(vertices.size(), vertices)) +
         Chunk(213, Counted(faces.size() / 6, faces));
}

MshScene Load(const Bytes& chunks) {
  MshScene scene;
  // The expectation does not leave the function, as ASSERT_TRUE cannot be used where a value is
  // returned. The directory in the path matters for relative pictures.
  EXPECT_TRUE(MshLoadSceneFromMemory(scene, Chunk(77, chunks, "root"), "msh/made.msh"));
  return scene;
}

TEST(MeshFile, ReadsFlatMeshes) {
  const Bytes vertex = Xyz(1, 2, 3) + Xyz(0, 1, 0) + Raw(0xFF102030, 0.25f, 0.75f);
  // Chunk 36 goes with the layout that has a normal, 36 bytes a vertex, and chunk 35 holds the
  // material index.
  const Bytes part =
      Chunk(36) + Chunk(33, Counted(1, Face(0, 1, 1))) + Chunk(34, Counted(2, vertex + vertex)) + Chunk(35, Raw(5));
  // Chunk 999 is unknown and the last four bytes are no chunk at all; neither may disturb the
  // rest. Of the three values in chunk 21 the first two are kept.
  const Bytes mesh = Chunk(17, Xyz(7, 8, 9)) + Chunk(18, Xyz(-1, -2, -3)) + Chunk(19, Xyz(4, 5, 6)) +
                     Chunk(999, Raw(1, 2)) + One(20, 32, part) + Chunk(21, Counted(3, Raw(3, 1, 2))) + Raw(12345);
  const MshScene scene = Load(Chunk(555, Raw(1)) + One(1, 16, mesh, "post") + Chunk(4, Chunk(81, Raw(150.f))));

  MshMeshPart expected{5, 7, {{0, 1, 1}}, vertex + vertex};
  EXPECT_THAT(scene.meshes, ElementsAre(MshMesh{"post", {expected}, {3, 1}, {7, 8, 9}, {-1, -2, -3}, {4, 5, 6}}));
  EXPECT_EQ(expected.GetVertex(1), (MshVertex{{1, 2, 3}, {0, 1, 0}, 0xFF102030, 0.25f, 0.75f}));
  // Without a chunk 90 the path still gets one value, 7 for the 150 in chunk 81.
  EXPECT_THAT(scene.path.values, ElementsAre(7));
}

TEST(MeshFile, ReadsTexturesMaterialsAndLights) {
  // The first picture keeps its path as it is. The second is looked up beside the scene, so b.tga
  // becomes msh/b.tga.
  const Bytes frames = Chunk(66, Chunk(67, String("a.tga"))) + Chunk(66, Chunk(69, String("b.tga")) + Chunk(68));
  // The overlong name and the unknown chunk 63 become empty textures instead of vanishing, since
  // materials refer to textures by index and later entries would shift.
  const Bytes textures = Chunk(64, String("p.tga"), "unused") + Chunk(65, Counted(2, frames), "sky") +
                         Chunk(65, Counted(0, {}), "bare") + Chunk(64, String(std::string(1024, 'x'))) + Chunk(63);
  const Bytes stage = Chunk(144, Chunk(145, Raw(2)) + Chunk(146, Raw(1)) + Chunk(147, Bytes{0, 4, 9, 3}));
  // The first material describes its single stage directly, the second through a list. Of the four
  // stages in that list three are kept.
  const Bytes materials =
      Chunk(48, Chunk(49, Raw(3)) + Chunk(50, Raw(9)) + Chunk(51, Raw(1)) + Chunk(52, Raw(2)), "a") +
      Chunk(48, Chunk(53, Counted(4, Chunk(144) + Chunk(144) + stage + stage)), "b");
  // The x values 1 to 5 show which vector went where, because the order in the file differs from
  // the order in MshLight.
  const Bytes light = Chunk(161, Raw(2)) + Chunk(162, Xyz(1, 0, 0)) + Chunk(163, Xyz(2, 0, 0)) +
                      Chunk(164, Xyz(3, 0, 0)) + Chunk(165, Xyz(4, 0, 0)) + Chunk(166, Xyz(5, 0, 0));
  const MshScene scene =
      Load(Chunk(2, Counted(5, textures)) + Chunk(3, Counted(2, materials)) + One(7, 160, light, "spot"));

  EXPECT_THAT(scene.textures, ElementsAre(MshTexture{"", {"p.tga"}, {"p.tga"}},
                                          MshTexture{"sky", {"a.tga", "b.tga"}, {"a.tga", "msh/b.tga"}, true},
                                          MshTexture{"bare"}, MshTexture{}, MshTexture{}));
  using enum MshStageInput;
  MshMaterial a{"a", MshMaterialType::AlphaBlend};
  a.stages[0] = {1, Texture, Diffuse, MshStageOperation::Modulate, false, true};
  MshMaterial b{"b", MshMaterialType::Opaque, 3};
  b.stages[2] = {
      2, Factor, Current, MshStageOperation::BlendByCurrentAlpha, true, false, MshStageCoordinates::Reflection};
  EXPECT_THAT(scene.materials, ElementsAre(a, b));
  EXPECT_THAT(scene.lights, ElementsAre(MshLight{"spot", MshLightType::Spot, {3}, {4}, {5}, {1}, {2}}));
}

TEST(MeshFile, ReadsObjects) {
  const Bytes parts = Chunk(209, Counted(2, Chunk(32, Chunk(35, Raw(4))) + Chunk(32, Chunk(37, Raw(0)))));
  // The run is shared out by the counts 1, 1, 2, 1: frame 0 takes Vertex(1) for its first part and
  // the bare position 2 for its second, frame 1 takes Vertex(3) and Vertex(4), then position 5.
  const Bytes vertices = Vertex(1) + Xyz(2, 0, 0) + Vertex(3) + Vertex(4) + Xyz(5, 0, 0);
  // The face counts 0, 1, 1, 0 give the first face to the second part of frame 0 and the other to
  // the first part of frame 1. Indices start anew in each part.
  const Bytes morphing = parts + Geometry(Raw(1, 1, 2, 1), Raw(0, 1, 1, 0), vertices, Face(0, 0, 0) + Face(1, 0, 1)) +
                         Chunk(215, Counted(1, Raw(2)));
  // A mesh with matrices stores its geometry once and moves it with one matrix per frame, here two
  // for the two origins below.
  const Bytes rigid = One(209, 32, {}) + Geometry(Raw(1), Raw(1), Vertex(6), Face(0, 0, 0)) +
                      Chunk(214, Translation(7) + Translation(8));
  const Bytes level = Chunk(193, Raw(2.f)) + Chunk(194, Raw(12.f)) + Chunk(195, Xyz(1, 2, 3) + Xyz(4, 5, 6)) +
                      Chunk(196, Counted(2, Xyz(9, 0, 0) + Xyz(8, 0, 0))) +
                      Chunk(197, Counted(2, Chunk(208, morphing, "body") + Chunk(208, rigid, "wheel")));
  // A string property stores its length with the zero, then the text. The type of chunk 227 is
  // unknown, so that property keeps just its name.
  const Bytes properties = Chunk(224, Raw(3) + Text("hi"), "t") + Chunk(225, Raw(6), "i") + Chunk(226, Raw(.5f), "f") +
                           Chunk(227, Raw(1), "none");
  const MshScene scene = Load(
      One(8, 176,
          One(177, 192, level) + Chunk(178, Counted(4, properties)) + Chunk(179, Raw(1.5f)) + Chunk(180, {}, "more"),
          "cart"));

  // The part with chunk 37 stores bare positions; loading fills in white and zero texture
  // coordinates to reach the common layout.
  const auto widened = [](float x) { return Xyz(x, 0, 0) + Raw(0xFFFFFFFF, 0.f, 0.f); };
  const MshMeshFrame first{{{4, 3, {}, Vertex(1)}, {0, 3, {{0, 0, 0}}, widened(2)}}};
  const MshMeshFrame second{{{4, 3, {{1, 0, 1}}, Vertex(3) + Vertex(4)}, {0, 3, {}, widened(5)}}};
  const MshLodMesh body{"body", {2}, MshMeshKind::VertexFrames, {first, second}};
  const MshLodMesh wheel{.name = "wheel",
                         .kind = MshMeshKind::MatrixFrames,
                         .frames = {{{{0, 3, {{0, 0, 0}}, Vertex(6)}}}},
                         .matrices = {MatrixTranslation({7}), MatrixTranslation({8})}};
  const MshLod lod{{body, wheel}, 2, {{9}, {8}}, {1, 2, 3}, {4, 5, 6}, 12};
  EXPECT_THAT(scene.objects,
              ElementsAre(MshObject{"cart", "more", 1.5f, {lod}, {{"t", "hi"}, {"i", 6}, {"f", .5f}, {"none"}}}));
}

TEST(MeshFile, ReadsThePath) {
  Bytes path = Chunk(81, Raw(30.f)) + Chunk(90, Counted(2, Raw(1.f, 2.f))) + One(96, 224, Raw(5.f), "mud");
  // Each chunk carries its own id as x, which shows that odd ids fill curveA and even ids curveB.
  for (int id = 84; id <= 89; ++id) path = path + Chunk(id, Counted(1, Xyz(id, 0, 0)));
  EXPECT_EQ(Load(Chunk(4, path)).path, (MshPath{30, {{{85}, {87}, {89}}}, {{{84}, {86}, {88}}}, {1, 2}, {{5, "mud"}}}));

  // The second chunk 87 has two points where the curves had one segment. Both curves are then
  // resized to two and the earlier points are gone.
  const MshPath recounted = Load(Chunk(4, path + Chunk(87, Counted(2, Xyz(1, 0, 0) + Xyz(2, 0, 0))))).path;
  EXPECT_THAT(recounted.curveA, ElementsAre(MshCurveSegment{.c1 = {1}}, MshCurveSegment{.c1 = {2}}));
  EXPECT_THAT(recounted.curveB, ElementsAre(MshCurveSegment{}, MshCurveSegment{}));

  MshScene bare;
  // This has to be set before loading. It drops the curves but keeps the values and the named
  // entries.
  bare.SetPathGeometryUnwanted();
  ASSERT_TRUE(MshLoadSceneFromMemory(bare, Chunk(0, Chunk(4, path)), ""));
  EXPECT_EQ(bare.path, (MshPath{30, {}, {}, {1, 2}, {{5, "mud"}}}));
}

TEST(MeshFile, ReadsNamesSetsAndTables) {
  const Bytes item = Chunk(113, Raw(4)) + Chunk(114, Xyz(1, 2, 3)) + Chunk(115, Raw(2.5f));
  const Bytes points =
      Chunk(65, Raw(9)) + Chunk(66, Counted(1, Xyz(3, 2, 1))) + One(67, 225, Raw(1), "p") + Chunk(68, {}, "more");
  // Chunk 242 counts only if it is as long as the table in chunk 241. Both that hold a single 9
  // leave no trace, whether before or after the matching one.
  const Bytes table = Chunk(242, Counted(1, Raw(9))) + Chunk(241, Counted(2, Raw(1, 2))) +
                      Chunk(242, Counted(2, Raw(3, 4))) + Chunk(242, Counted(1, Raw(9)));
  // The list with x and y lacks its end mark and is read all the same.
  const MshScene scene =
      Load(One(5, 128, {}, "flag") +
           One(6, 96, Chunk(97, Xyz(5, 6, 7)) + Chunk(98, Raw(8)) + One(99, 112, item, "item"), "set") +
           One(10, 48, Raw(0xDDDDDDDD, 2) + Chunk(49, {}, "x") + Chunk(49, {}, "y"), "list") +
           One(11, 64, points, "points") + Chunk(240, table));

  EXPECT_THAT(scene.names, ElementsAre(MshNameEntry{"flag"}));
  EXPECT_THAT(scene.propertySets, ElementsAre(MshPropertySet{"set", {5, 6, 7}, 8, {{"item", 4, {1, 2, 3}, 2.5f}}}));
  EXPECT_THAT(scene.stringLists, ElementsAre(MshStringList{"list", {"x", "y"}}));
  EXPECT_THAT(scene.pointSets, ElementsAre(MshPointSet{"points", "more", 9, {{3, 2, 1}}, {{"p", 1}}}));
  EXPECT_EQ(scene.indexTable, (MshIndexTable{{1, 2}, {3, 4}}));
}

TEST(MeshFile, ReadsModifiers) {
  const Bytes lattice = Chunk(34, Raw(2, 2, 3) + Bytes(12 * 12)) + Chunk(36, Xyz(1, 1, 1)) + Chunk(37, Xyz(2, 2, 2));
  // An item without chunk 35 refers to no source and gets the index -1.
  const Bytes items = Chunk(32, Chunk(33, Translation(4)) + Chunk(35, Raw(0))) + Chunk(32, lattice) +
                      Chunk(32, Chunk(34, Raw(1, 2, 2) + Bytes(4 * 12)));
  const MshScene scene = Load(One(9, 16, Chunk(17, Counted(3, items)) + One(18, 48, {}, "tree")));

  using enum MshModifierKind;
  const MshLatticeDeformer grid{2, 2, 3, std::vector<Vector3>(12), {1, 1, 1}, {2, 2, 2}};
  // The third lattice is one point wide in x, which encloses no cell, so its sizes are kept but
  // its points are not.
  const MshModifier expected{
      .items = {{0, Matrix, {}, MatrixTranslation({4})}, {-1, Lattice, grid}, {-1, Lattice, {1, 2, 2}}},
      .sources = {{"tree"}}};
  EXPECT_THAT(scene.modifiers, ElementsAre(expected));
}

TEST(MeshFile, DamageLeavesAnEmptySceneAndNamesTheFile) {
  // This entry is valid and comes before the damage, so an empty result shows that what was
  // already read is thrown away.
  const Bytes name = One(5, 128, {}, "read before the damage");
  const auto geometry = [](const Bytes& vertexCounts, const Bytes& faceCounts) {
    return Object(2, One(209, 32, {}) + Geometry(vertexCounts, faceCounts, Vertex(1) + Vertex(2), Face(0, 0, 0)));
  };
  // The undamaged form loads, so the geometry cases below fail because of their counts and nothing
  // else.
  EXPECT_EQ(Load(geometry(Raw(1, 1), Raw(1, 0))).objects.size(), 1);
  // Some cases aim at careless checks: the vertex counts 3 and -1 add up to the 2 that are there,
  // and 65536 cubed is 0 in 32 bits. The short table has one entry where two frames of one part
  // need two.
  const std::pair<const char*, Bytes> cases[] = {
      {"huge count", Chunk(8, Counted(INT32_MAX, Chunk(176)))},
      {"negative count", Chunk(7, Counted(-1, {}))},
      {"missing element", Chunk(5, Counted(2, Chunk(128, Bytes(40))))},
      {"short value", One(7, 160, Chunk(162, Raw(1.f)))},
      {"short vertices", One(1, 16, One(20, 32, Chunk(34, Counted(2, Vertex(0)))))},
      {"too many vertices", geometry(Raw(1, 2), Raw(1, 0))},
      {"negative vertices", geometry(Raw(3, -1), Raw(1, 0))},
      {"too many faces", geometry(Raw(1, 1), Raw(1, 1))},
      {"short table", geometry(Raw(2), Raw(1))},
      {"short matrices", Object(2, Chunk(214, Translation(0)))},
      {"huge lattice", One(9, 16, One(17, 32, Chunk(34, Raw(65536, 65536, 65536))))},
  };
  for (const auto& [what, chunk] : cases) {
    // A fresh capture for each case keeps an earlier message from satisfying the check.
    LogCapture log;
    MshScene scene;
    EXPECT_FALSE(MshLoadSceneFromMemory(scene, Chunk(0, name + chunk), "bad.msh")) << what;
    EXPECT_EQ(scene, MshScene{"bad.msh"}) << what;
    EXPECT_TRUE(log.Contains("bad.msh")) << what;
  }
}

TEST(MeshFile, TakesWhatTheCountsNameAndNeedsNoOrigins) {
  const Bytes part = One(209, 32, {});
  // The counts use one vertex and one face of the two given. Surplus is ignored, while a shortage
  // is damage.
  const Bytes spare = Geometry(Raw(1, 0), Raw(1, 0), Vertex(1) + Vertex(2), Face(0, 0, 0) + Face(0, 0, 0));
  const MshMeshFrame used{{{0, 3, {{0, 0, 0}}, Vertex(1)}}};
  EXPECT_THAT(Load(Object(2, part + spare)).objects.at(0).lods.at(0).meshes.at(0).frames,
              ElementsAre(used, MshMeshFrame{{{0, 3}}}));

  // A level without origins has no frames: a vertex-frame mesh keeps no geometry, a matrix mesh its one copy.
  const Bytes geometry = Geometry(Raw(1), Raw(1), Vertex(1), Face(0, 0, 0));
  const Bytes level = Chunk(197, Counted(2, Chunk(208, part + geometry, "morph") +
                                                Chunk(208, part + geometry + Chunk(214, Translation(7)), "rigid")));
  const MshScene scene = Load(One(8, 176, One(177, 192, level)));
  const MshLodMesh morph{.name = "morph"};
  // With no frames to cover, the given matrix is dropped too.
  const MshLodMesh rigid{.name = "rigid", .kind = MshMeshKind::MatrixFrames, .frames = {used}};
  EXPECT_THAT(scene.objects.at(0).lods, ElementsAre(MshLod{.meshes = {morph, rigid}}));
}

TEST(MeshFile, FacesBeyondTheirVerticesAreDropped) {
  LogCapture log;
  // With two vertices the index 2 is out of range. That costs the one face and a log message, but
  // the load succeeds.
  const Bytes faces = Face(0, 1, 2) + Face(0, 1, 1);
  const Bytes vertices = Vertex(0) + Vertex(1);
  MshScene scene = Load(One(1, 16, One(20, 32, Chunk(33, Counted(2, faces)) + Chunk(34, Counted(2, vertices)))) +
                        Object(1, One(209, 32, {}) + Geometry(Raw(2), Raw(2), vertices, faces)));
  EXPECT_THAT(scene.meshes.at(0).parts.at(0).faces, ElementsAre(MshFace{0, 1, 1}));
  EXPECT_THAT(FirstPart(scene.GetObject(0)).faces, ElementsAre(MshFace{0, 1, 1}));
  EXPECT_TRUE(log.Contains("msh/made.msh"));
}

TEST(MeshFile, ReadsBackWhatIsWritten) {
  const ScratchDirectory scratch;
  for (const auto compression : {ChunkCompression::None, ChunkCompression::Zlib}) {
    for (MshScene written : {SampleScene(), MshScene()}) {
      // Loading records the path in fileName, so the original needs the same one to compare equal.
      written.fileName = "msh/sample.msh";
      ASSERT_TRUE(WriteScene(written, written.fileName, compression));
      MshScene read;
      ASSERT_TRUE(MshLoadScene(read, written.fileName));
      EXPECT_EQ(read, written);
    }
  }
}

TEST(MeshFile, FindsFilesAndRelativePictures) {
  const ScratchDirectory scratch;
  ASSERT_TRUE(WriteScene(SampleScene(), "top/msh/a.msh"));
  MshScene scene;
  // The directories and the file are found although their case differs from that on disk.
  ASSERT_TRUE(MshLoadScene(scene, "MSH/A.MSH", "top", MshTextureDirectory::UnderBaseDirectory));
  // The picture's path uses the directory as it was asked for, MSH, and the base directory instead
  // of top.
  EXPECT_EQ(scene.textures.back().frameFiles.front(), GetBaseDirectory() + "/MSH/up.tga");

  LogCapture log;
  MshScene missing;
  EXPECT_FALSE(MshLoadScene(missing, "a.msh", "top"));
  EXPECT_TRUE(log.Contains("top/a.msh"));
}

TEST(MeshFile, WriterRefusesFramesThatTheFormatCannotHold) {
  LogCapture log;
  MshScene scene = SampleScene();
  // The number of origins must equal the number of frames.
  scene.objects[0].lods[1].origins.pop_back();
  EXPECT_FALSE(EncodeScene(scene));
  scene = SampleScene();
  // The parts are stored once per mesh with their materials, so a material that differs in frame 0
  // alone cannot be written.
  FirstPart(scene.objects[0]).materialIndex = 1;
  EXPECT_FALSE(EncodeScene(scene));
}

MshModifier Import(std::optional<std::string> file, const std::string& object) {
  return {std::move(file), {{.sourceIndex = 0}}, {{object}}};
}

TEST(Modifiers, ImportedObjectsBringTheirMaterialsAndTextures) {
  const ScratchDirectory scratch;
  const auto material = [](const char* name, int texture) {
    return MshMaterial{name, MshMaterialType::CutOut, 1, {{{.textureIndex = texture}}}};
  };
  const MshTexture bark{"bark", {"bark.tga"}, {"bark.tga"}};
  const MshScene trees{
      .textures = {{"leaf"}, bark, {"unused"}},
      .materials = {material("leaves", 0), material("trunk", 1), material("ground", 40)},
      .objects = {StillObject("oak", {TrianglePart(0), TrianglePart(1), TrianglePart(2), TrianglePart(9)})}};
  // Two items ask for the oak. The others ask for an object that is not there, a source index past
  // the end and no source, and add nothing.
  const MshModifier twice{"trees.msh", {{0}, {1}, {2}, {3}, {-1}}, {{"oak"}, {"oak"}, {"elm"}}};
  const MshScene course{.textures = {bark}, .materials = {{"ground"}}, .modifiers = {twice, Import("gone.msh", "oak")}};
  ASSERT_TRUE(WriteScene(trees, "msh/trees.msh") && WriteScene(course, "msh/course.msh"));

  LogCapture log;
  MshScene scene;
  ASSERT_TRUE(MshLoadScene(scene, "msh/course.msh"));
  // The bark is already there and is not added again, the unused texture stays behind, and leaf,
  // which has no picture, gets Null.tga.
  EXPECT_THAT(scene.textures, ElementsAre(bark, MshTexture{"leaf", {"Null.tga"}, {"Null.tga"}}));
  // Ground is matched by name, so the scene keeps its own and the texture index 40 never arrives.
  // The new materials point at the textures' new places.
  EXPECT_THAT(scene.materials, ElementsAre(MshMaterial{"ground"}, material("leaves", 1), material("trunk", 0)));
  // The materials 0, 1, 2 become 1, 2, 0, and 9, which does not exist, becomes -1.
  const MshObject oak = StillObject("oak", {TrianglePart(1), TrianglePart(2), TrianglePart(0), TrianglePart(-1)});
  EXPECT_THAT(scene.objects, ElementsAre(oak, oak));
}

TEST(Modifiers, ScenesThatImportEachOtherComeToAnEnd) {
  const ScratchDirectory scratch;
  const MshModifier respelled = Import("./a.msh", "none");
  ASSERT_TRUE(WriteScene({.objects = {StillObject("a", {})}, .modifiers = {Import("b.msh", "b")}}, "a.msh"));
  // The other case in A.msh still means the file that is being loaded, so the circle must be
  // noticed despite the spelling.
  ASSERT_TRUE(WriteScene({.objects = {StillObject("b", {})}, .modifiers = {Import("A.msh", "a")}}, "b.msh"));
  LogCapture log;
  MshScene scene;
  ASSERT_TRUE(MshLoadScene(scene, "a.msh"));
  EXPECT_EQ(scene.objects.size(), 2);
  EXPECT_TRUE(log.Contains("A.msh imports itself"));

  // The scratch directory still holds b.msh, which imports A.msh, so both direct and indirect
  // circles are covered.
  ASSERT_TRUE(WriteScene({.modifiers = {respelled, Import("././a.msh", "none"), Import("b.msh", "none")}}, "a.msh"));
  MshScene endless;
  EXPECT_TRUE(MshLoadScene(endless, "a.msh"));
  EXPECT_THAT(endless.objects, IsEmpty());
}

TEST(Modifiers, LatticeBendsTheCopyAndLeavesTheOriginal) {
  MshLatticeDeformer lattice{3, 2, 2, {}, {10, 0, 0}, {12, 1, 1}};
  // The points lie evenly over the box, x fastest and z slowest: i = 7 gives (11, 0, 1). Such a
  // lattice changes nothing, at the box's far corner and outside it too.
  for (int i = 0; i < 12; ++i) lattice.points.push_back({10.f + i % 3, float(i / 3 % 2), float(i / 6)});
  for (const Vector3& point : {Vector3{10.3f, 0.2f, 0.9f}, lattice.boxMax, Vector3{5, -3, 8}}) {
    EXPECT_THAT(lattice.Deform(point), NearVector(point, 0.001f));
  }

  lattice.points[2].z = 4;
  const MshObject rail = StillObject("rail", {TrianglePart(0, {0.5f, 0, 0})}, {10, 0, 0});
  MshScene scene{.objects = {rail}};
  const MshModifier modifier{
      .items = {{0, MshModifierKind::Lattice, lattice}, {0, MshModifierKind::Matrix, {}, MatrixTranslation({1, 1, 1})}},
      .sources = {{"rail"}}};
  // Source and destination are the same scene, so objects are added to the list that is being
  // read. Each item starts from the original, which is why the third object is not bent.
  modifier.Apply(scene, scene);
  EXPECT_THAT(scene.objects, ElementsAre(rail, testing::_, rail));
  EXPECT_THAT(FirstPart(scene.GetObject(1)).GetPosition(0), IsAt(0.5f, 0, 0));
  // The origin counts: the corner at 1.5 is at x = 11.5, halfway between the points at 11 and 12.
  // It takes half of the 4 by which the latter was moved, and the result is stored relative to the
  // origin again.
  EXPECT_THAT(FirstPart(scene.GetObject(1)).GetPosition(2), IsAt(1.5f, 0, 2));
}

}  // namespace

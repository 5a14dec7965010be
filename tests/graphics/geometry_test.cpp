/*
 * Checks how primitives reach the screen: as lists and strips, from uploaded buffers or from
 * memory, sorted by depth or at once. The Geometry tests run in both upload modes and expect the
 * same pixels from each. The Buffers tests follow the slots that uploads take and give back, and
 * the streaming of vertices that were not uploaded. Most results are read as colours or pixel
 * counts, chosen so that a wrong order or a lost draw changes them.
 */
#include <deque>

#include "graphics/lights.h"
#include "tests/graphics/drawing_fixture.h"
#include "tests/support/allocation_counter.h"

namespace {

using testing::ElementsAre;

// A device with hardware transform gets its primitives uploaded; one without draws them from memory.
class Geometry : public DrawingTest, public testing::WithParamInterface<bool> {
 protected:
  // The command is sent in both modes, and only the flag may decide whether a slot is given.
  // Earlier flags are overwritten, so pass all that are wanted.
  void Upload(RenderPrimitive& primitive, uint32_t flags = 0) {
    primitive.flags = flags | (GetParam() ? kPrimitiveUpload : 0);
    renderer_.SendCommand(Command::UploadMesh, &primitive);
    EXPECT_EQ(primitive.slot != kNoSlot, GetParam());
  }

  // Two screenfuls in one primitive: a near red one, then a far blue one.
  void MakePanes(uint32_t alpha) {
    for (const auto& [z, color] : {std::pair{0.25f, 0xFF0000u}, {0.75f, 0x0000FFu}}) {
      const auto quad = WorldQuad(z, alpha << 24 | color);
      // Indices are shifted by the vertices already stored, so this has to come before the insert
      // below. The second pane gets 4, 5, 6, 5, 7, 6.
      for (uint16_t index : quad.indices) indices_.push_back(index + vertices_.size());
      vertices_.insert(vertices_.end(), quad.vertices.begin(), quad.vertices.end());
      // One face for each triangle, placed at its pane's depth and ending in a running number: 0
      // and 1 for the near pane, 2 and 3 for the far one.
      for (int i = 0; i < 2; ++i) panes_.faces.push_back({{0, 0, z}, -1, static_cast<int>(panes_.faces.size())});
    }
    // Set only once the vectors have stopped growing, as growth can move their storage.
    panes_.SetVertices(vertices_);
    panes_.indices = indices_;
  }

  // Without culling, the panes can also be seen from behind.
  const MaterialState glass_{.blendMode = BlendMode::Alpha, .cullMode = CullMode::None};
  std::vector<NormalVertex> vertices_;
  std::vector<uint16_t> indices_;
  const VertexShaderDesc shader_{.format = NormalVertex::kFormat};
  RenderPrimitive panes_{.vertexShader = &shader_, .triangleCount = 4};
};

INSTANTIATE_TEST_SUITE_P(, Geometry, testing::Bool(),
                         [](const auto& info) { return info.param ? "FromBuffers" : "FromMemory"; });

TEST_P(Geometry, ListsAndStripsWithAndWithoutIndices) {
  auto quad = ScreenQuad(0, 0, kSide);
  // As a strip, the first four indices make the whole quad and the last two are padding. As a
  // list, the first three make one triangle.
  quad.indices = {0, 1, 2, 3, 0, 0};
  Upload(quad.primitive);
  // Four floats of position, four bytes of colour and two floats of texture coordinates: 16 + 4 +
  // 8.
  EXPECT_EQ(quad.primitive.vertexSize, 28);
  const auto covered = [&](const DisplayNode& node) {
    Draw({node});
    return CountPixels(kWhite);
  };
  EXPECT_EQ(covered({Command::DrawStrip, &quad.primitive}), kSide * kSide);
  EXPECT_EQ(covered({Command::DrawShaderStrip, &quad.primitive}), kSide * kSide);
  // Without indices, two separate triangles need six vertices and the quad has four.
  EXPECT_EQ(covered({Command::DrawShaderList, &quad.primitive}), 0) << "too few vertices";
  quad.primitive.SetTriangleCount(1);
  // Half of the 1024 pixels is 512. The 32 on the diagonal may all fall on either side, giving 496
  // or 528, hence the tolerance of 16.
  EXPECT_NEAR(covered({Command::DrawShaderList, &quad.primitive}), kSide * kSide / 2, kSide / 2);
  EXPECT_NEAR(covered(quad.Draw()), kSide * kSide / 2, kSide / 2);
  // Three triangles would need nine indices where there are six. A count that doesn't fit draws
  // nothing at all, not just the part that fits.
  for (int count : {0, -1, 3, INT32_MAX}) {
    quad.primitive.SetTriangleCount(count);
    EXPECT_EQ(covered(quad.Draw()), 0) << count;
  }
}

TEST_P(Geometry, ADrawStartsAtItsFirstIndexAndStaysInsideItsVertices) {
  MakePanes(0xFF);
  // Far beyond the eight vertices. The look of that triangle is left open; it just may not paint
  // more red than one triangle could.
  indices_[0] = 60000;
  Upload(panes_);
  panes_.triangleCount = 1;
  Draw({{Command::DrawList, &panes_}});
  EXPECT_LE(CountPixels(kRed), kSide * kSide / 2 + kSide);
  // The far pane's indices start at 6, so this draw never touches the bad one. Start and count are
  // changed after the upload and must still take effect.
  panes_.firstIndex = 6;
  panes_.triangleCount = 2;
  EXPECT_EQ(Draw({{Command::DrawList, &panes_}}), kBlue);
}

TEST_P(Geometry, TransparentPrimitivesAreDrawnDeepestFirstWithTheirOwnState) {
  // A half side of 100 fills the view even at depth 50, where only 50 to each side is visible.
  auto pane = WorldQuad(0, 0x66FF0000, 100);
  auto wall = WorldQuad(0, kBlue, 100);
  Upload(pane.primitive, kPrimitiveTransparent);
  Upload(wall.primitive, kPrimitiveTransparent);
  const Matrix4 near = MatrixTranslation({0, 0, 5}), further = MatrixTranslation({0, 0, 45});
  const MaterialState opaque;
  LightSet set{.count = 1};
  set.lights[0] = {.type = LightType::Directional, .ambient = {0, 1, 0}};
  const LightState green{&set, {true}}, unlit;
  DisplayList list{{Command::SetProjectionMatrix, &kPerspective},
                   {Command::ApplyLightState, &unlit},
                   {Command::SetMaterial, &glass_},
                   {Command::LoadMatrix, &near},
                   pane.Draw(),
                   {Command::ApplyLightState, &green},
                   {Command::SetMaterial, &opaque},
                   {Command::PushMatrix, &further},
                   {Command::ApplyWorldMatrix},
                   wall.Draw(),
                   {Command::PopMatrix}};
  // The wall is listed last but drawn first. The pane's alpha of 0x66 is 40%, leaving red at 0x66
  // and the green behind it at 60%, 0x99. The wall is green, not blue, because it keeps the light
  // that was on when it was listed, while the pane stays unlit.
  EXPECT_THAT(Draw(list), IsColor(0x669900));
  // The pushed matrix adds to the loaded one: 5 + 45.
  EXPECT_EQ(wall.primitive.depth, 50);

  // In list order, the opaque wall covers the pane.
  EXPECT_EQ(Draw({{Command::DisableSortedDraws}, list.Run(), {Command::EnableSortedDraws}}), kGreen);
  auto cover = ScreenQuad(0, 0, kSide, kBlue);
  // The flush draws what is queued so far, so the cover ends up on top.
  EXPECT_EQ(Draw({list.Run(), {Command::FlushSortedDraws}, cover.Draw()}), kBlue);
  // Entry 4 is the pane. Drawn now, it skips the queue and the wall covers it.
  list[4].Set({Command::DrawListNow, &pane.primitive});
  EXPECT_EQ(Draw(list), kGreen);
}

TEST_P(Geometry, FacesAreSortedForEachSideTheyAreSeenFrom) {
  MakePanes(0x66);
  Upload(panes_, kPrimitiveTransparent | kPrimitiveDynamicIndices);
  // Turns the scene around and moves it by 1, so a depth z becomes 1 - z: 0.25 and 0.75 change
  // places and stay within view.
  const Matrix4 turned = MatrixFromAxes({-1, 0, 0}, {0, 1, 0}, {0, 0, -1}, {0, 0, 1});
  const auto seenWith = [&](const Matrix4& view) {
    return Draw({{Command::SetViewMatrix, &view}, {Command::SetMaterial, &glass_}, {Command::DrawList, &panes_}});
  };
  // Blue drawn first gives 0x66, and the red over it leaves 60% of that, 0x3D; the turned view
  // swaps the two. The second round shows that each view undoes the order the other left.
  for (int i = 0; i < 2; ++i) {
    EXPECT_THAT(seenWith(kIdentityMatrix), IsColor(0x66003D));
    EXPECT_THAT(seenWith(turned), IsColor(0x3D0066));
  }
  EXPECT_TRUE(panes_.facesSorted);
  EXPECT_TRUE(panes_.lockedIndices.empty());

  // Red is now drawn before blue, the order in which the panes were made and also the one the
  // turned view left.
  panes_.center.z = 20001;
  EXPECT_THAT(seenWith(kIdentityMatrix), IsColor(0x3D0066)) << "too far to be worth sorting";
}

TEST_P(Geometry, ASteadyFrameNeitherAllocatesNorCompiles) {
  MakePanes(0x66);
  Upload(panes_, kPrimitiveTransparent);
  const TextureDesc texture = TextureOf(Picture(4, 4, kRed));
  const MaterialState textured = Textured(texture);
  auto quad = ScreenQuad(0, 0, 8);
  Upload(quad.primitive);
  const DisplayList frame{{Command::Clear},
                          {Command::BeginFrame},
                          {Command::SetMaterial, &textured},
                          quad.Draw(),
                          {Command::SetMaterial, &glass_},
                          {Command::DrawList, &panes_},
                          {Command::EndFrame},
                          {Command::Present}};
  // The first runs may still build shaders and grow storage; counting starts after them.
  for (int i = 0; i < 3; ++i) renderer_.Run(frame);
  const int built = device_.ShaderBuildCount();
  const AllocationCounter allocations;
  for (int i = 0; i < 3; ++i) {
    // Forces a new sort in every frame, so sorting is held to the same rule.
    panes_.facesSorted = false;
    renderer_.Run(frame);
  }
  EXPECT_EQ(allocations.Count(), 0u);
  EXPECT_EQ(device_.ShaderBuildCount(), built);
}

using Buffers = DrawingTest;

TEST_F(Buffers, ABatchSharesOneSlotWhichIsFreedOnce) {
  auto red = ScreenQuad(0, 0, 4, kRed), green = ScreenQuad(4, 0, 4, kGreen), blue = ScreenQuad(8, 0, 4, kBlue);
  const std::array parts = {&red.primitive, &green.primitive, &blue.primitive};
  for (int round = 0; round < 2; ++round) {
    for (int i = 0; i < 3; ++i) {
      // The second round sets nothing again: the flags and counts must outlast the release.
      if (round == 0) {
        parts[i]->flags = kPrimitiveUpload;
        // Counts what is left of the batch from this part on: 12, 8, 4 vertices and 18, 12, 6
        // indices. The first part thus has the size of the whole buffer.
        parts[i]->batchVertexCount = 12 - 4 * i;
        parts[i]->batchIndexCount = 18 - 6 * i;
      }
      renderer_.SendCommand(Command::UploadMeshB, parts[i]);
      EXPECT_THAT((std::array{parts[i]->slot, parts[i]->baseVertex, parts[i]->firstIndex}),
                  ElementsAre(0, 4 * i, 6 * i));
    }
    auto other = ScreenQuad(12, 0, 4);
    other.primitive.flags = kPrimitiveUpload;
    // The first release already frees the shared slot, and the new quad takes it over. The two
    // later releases must leave it alone, or the white quad would be lost.
    Draw({blue.Draw(),
          red.Draw(),
          green.Draw(),
          {Command::ReleaseMesh, parts[0]},
          {Command::UploadMesh, &other.primitive},
          {Command::ReleaseMesh, parts[1]},
          {Command::ReleaseMesh, parts[2]},
          other.Draw()});
    EXPECT_THAT((std::array{device_.Pixel(0, 0), device_.Pixel(4, 0), device_.Pixel(8, 0), device_.Pixel(12, 0)}),
                ElementsAre(kRed, kGreen, kBlue, kWhite));
    EXPECT_EQ(other.primitive.slot, 0);
    EXPECT_EQ(blue.primitive.slot, kNoSlot);
    renderer_.SendCommand(Command::ReleaseVertices, &other.primitive);
  }
}

TEST_F(Buffers, UploadsAreCopiesAndDynamicOnesGoWithTheDefaultPool) {
  auto managed = ScreenQuad(0, 0, 4, kRed), dynamic = ScreenQuad(4, 0, 4, kGreen);
  managed.primitive.flags = kPrimitiveUpload;
  dynamic.primitive.flags = kPrimitiveUpload | kPrimitiveDynamicVertices;
  renderer_.Run({{Command::UploadMesh, &managed.primitive}, {Command::UploadMesh, &dynamic.primitive}});
  // Wipes the source; the red quad must still come from its uploaded copy.
  managed.vertices = {};
  renderer_.ReleaseDefaultPool();
  Draw({managed.Draw(), dynamic.Draw()});
  EXPECT_EQ(CountPixels(kRed), 16);
  EXPECT_EQ(CountPixels(kGreen), 0);

  Draw({{Command::UploadMesh, &dynamic.primitive}, {Command::UploadMesh, &dynamic.primitive}, dynamic.Draw()});
  EXPECT_EQ(CountPixels(kGreen), 16);
  // Slot 0 still belongs to the managed quad, so getting 1 after two more uploads means that none
  // was leaked.
  EXPECT_EQ(dynamic.primitive.slot, 1) << "its old slots were given back";
}

TEST_F(Buffers, StreamedDrawsSurviveTheRingComingRoundAndGrowing) {
  auto quad = ScreenQuad(0, 0, 1);
  // Deques don't move their elements when they grow at the end, so the addresses kept in the list
  // and the primitives stay valid.
  std::deque<std::vector<ScreenVertex>> arrays;
  std::deque<std::array<uint16_t, 3>> indices;
  std::deque<RenderPrimitive> primitives;
  DisplayList list;
  for (int i = 0; i < kSide; ++i) {
    // Arrays grow from 1001 to 19601 vertices. The triangle uses the very last one, so a cut-off
    // copy would show.
    const auto last = static_cast<uint16_t>(1000 + 600 * i);
    const auto x = static_cast<float>(i);
    std::vector<ScreenVertex>& vertices = arrays.emplace_back(last + 1);
    // The slanted edge passes the centre of pixel i in the top row but reaches no neighbour, so
    // each draw adds exactly one white pixel.
    vertices[7] = {x - 0.5f, -0.5f};
    vertices[8] = {x + 0.9f, -0.5f};
    vertices[last] = {x - 0.5f, 0.9f};
    indices.push_back({7, 8, last});
    primitives.push_back({.vertexShader = &quad.shader, .triangleCount = 1, .indices = indices.back()});
    primitives.back().SetVertices(vertices);
    list.Add({Command::DrawList, &primitives.back()});
  }
  Draw(list);
  EXPECT_EQ(CountPixels(kWhite), kSide);
}

TEST_F(Buffers, AFullSortQueueDrawsTheRestAtOnce) {
  // With a half side of 0 the filler takes up places in the queue but paints nothing.
  auto filler = WorldQuad(0.5f, kRed, 0), last = WorldQuad(0.5f, kGreen);
  filler.primitive.flags = last.primitive.flags = kPrimitiveTransparent;
  DisplayList list;
  for (int i = 0; i < 8200; ++i) list.Add(filler.Draw());
  list.Add(last.Draw());
  EXPECT_EQ(Draw(list), kGreen);
}

TEST(BufferTable, WithoutASlotAPrimitiveIsDrawnFromMemory) {
  TestDevice device(8, 8, 1, 1);
  auto first = ScreenQuad(0, 0, 8, kRed), second = ScreenQuad(0, 0, 8, kGreen);
  first.primitive.flags = second.primitive.flags = kPrimitiveUpload;
  // The first quad takes the slot. The second gets none and loses its upload flag, yet is still
  // drawn.
  device.DrawFrame({{Command::UploadMesh, &first.primitive}, {Command::UploadMesh, &second.primitive}, second.Draw()});
  EXPECT_EQ(second.primitive.slot, kNoSlot);
  EXPECT_EQ(second.primitive.flags, 0u);
  EXPECT_EQ(device.Pixel(4, 4), kGreen);
}

}  // namespace

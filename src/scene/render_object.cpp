/*
 * Builds the drawable tree of an object: parts wrap the scene's geometry in primitives, meshes
 * record draw commands for each vertex frame, and levels put their placement in front of the mesh
 * chains. The object then gathers the upload and release commands of its parts. Display nodes hold
 * addresses of members and of scene data, which is why parts, meshes and levels live in deques,
 * where growth at the end does not move them. Animation rewrites a single node of a mesh's chain
 * and leaves the links to that chain alone.
 */
#include "scene/render_object.h"

#include "core/numbers.h"
#include "graphics/graphics_multi_api.h"
#include "scene/material_states.h"

namespace {

// What 16-bit indices can reach.
constexpr int kSharedVertexLimit = 65536;
constexpr std::string_view kCullingProperty = "zent_cm2_cullingdesc";

// Places in a mesh's chain.
constexpr size_t kMatrixNode = 0;
// Holds only for a mesh without matrices, whose chain starts with the light state and then the
// frame's list. With matrices, node 0 is the PushMatrix instead. Both numbers must follow the
// order in BuildChain.
constexpr size_t kFrameNode = 1;

// Records each triangle's centre and number, and the mean of those centres for the whole part. The
// geometry must have faces, since the mean divides by their count; the constructor of
// MshRenderPart has returned before this for an empty part.
void PrepareSorting(const MshMeshPart& geometry, RenderPrimitive& primitive) {
  primitive.flags |= kPrimitiveDynamicIndices | kPrimitiveWriteOnly | kPrimitiveTransparent;
  primitive.depth = -1;
  Vector3 sum;
  for (const MshFace& face : geometry.faces) {
    const Vector3 centre =
        (geometry.GetPosition(face[0]) + geometry.GetPosition(face[1]) + geometry.GetPosition(face[2])) * 0.33333f;
    primitive.faces.push_back({.center = centre, .triangle = static_cast<int>(primitive.faces.size())});
    sum += centre;
  }
  primitive.center = sum * (1 / static_cast<float>(geometry.faces.size()));
}

// In C++ the remainder keeps the sign of the frame, so -1 of 4 frames gives -1 and is lifted to 3.
// The count must not be zero.
size_t Wrapped(int frame, size_t count) {
  const int remainder = frame % static_cast<int>(count);
  return remainder < 0 ? remainder + count : remainder;
}

}  // namespace

MshRenderPart::MshRenderPart(MshMeshPart& geometry, const MshRenderContext& context) : source(geometry) {
  if (context.options.useMaterialStates) {
    const std::span<MaterialState> states = context.materials.Materials();
    material = IsIndexOf(source.materialIndex, states) ? &states[source.materialIndex] : &context.materials.StandIn();
  }
  // Set before the return for empty parts, because ShareBuffers compares the formats of all parts
  // and the upload list creates a shader for each.
  shader.format = context.driver.MakeVertexFormat(false, source.HasNormals(), true, false, 1);
  primitive.vertexShader = &shader;
  if (source.vertices.empty() || source.faces.empty()) return;

  primitive.vertices = source.vertices.data();
  primitive.vertexCount = source.VertexCount();
  // A view of all faces as one run of indices, not a copy: 10 faces give 30 indices. It dangles
  // once the faces are freed.
  primitive.indices = {geometry.faces.front().data(), geometry.faces.size() * 3};
  primitive.SetTriangleCount(static_cast<int>(source.faces.size()));
  // This assigns the flags while PrepareSorting adds to them, so it has to come first.
  if (context.hardwareTransform) primitive.flags = kPrimitiveUpload;
  if (context.options.sort && material && material->blendMode != BlendMode::Opaque) PrepareSorting(source, primitive);
}

MshRenderMesh::MshRenderMesh(MshLodMesh& mesh, float framesPerSecond, const MshRenderContext& context)
    : source_(mesh), framesPerSecond_(framesPerSecond) {
  lightState.lightSet = &context.lights;
  for (const int light : mesh.lightIndices) {
    if (IsIndexOf(light, lightState.enabled)) lightState.enabled[light] = true;
  }
  for (MshMeshFrame& frame : mesh.frames) {
    DisplayList& draws = frames_.emplace_back();
    for (MshMeshPart& geometry : frame.parts) {
      MshRenderPart& part = parts.emplace_back(geometry, context);
      // An empty part stays in the list of parts but gets no draw commands.
      if (part.IsEmpty()) continue;
      draws.Add({DisplayCommand::SetMaterial, part.material});
      draws.Add({DisplayCommand::DrawList, &part.primitive});
    }
  }
  // The chain stays empty here; BuildChain needs a first frame, and SelectFrame returns on the
  // same condition.
  if (parts.empty()) return;
  ShareBuffers();
  BuildChain();
}

// Gives parts of one vertex format a common batch. Each part receives the totals from itself to
// the end: vertex counts of 100, 50 and 30 become 180, 80 and 30. Nothing is written until all
// parts have been checked, so a mismatch or too many vertices leaves every part as it was.
void MshRenderMesh::ShareBuffers() {
  int64_t vertices = 0;
  int64_t indices = 0;
  for (const MshRenderPart& part : parts) {
    if (part.shader.format != parts.front().shader.format) return;
    vertices += part.primitive.vertexCount;
    indices += std::ssize(part.primitive.indices);
  }
  if (vertices >= kSharedVertexLimit) return;
  for (MshRenderPart& part : parts) {
    part.primitive.batchVertexCount = SaturateToInt(vertices);
    part.primitive.batchIndexCount = SaturateToInt(indices);
    vertices -= part.primitive.vertexCount;
    indices -= std::ssize(part.primitive.indices);
  }
}

void MshRenderMesh::BuildChain() {
  const bool placed = !source_.matrices.empty();
  if (placed) {
    chain_.Add({DisplayCommand::PushMatrix, &source_.matrices.front()});
    chain_.Add({DisplayCommand::ApplyWorldMatrix});
  }
  chain_.Add({DisplayCommand::ApplyLightState, &lightState});
  chain_.Add(frames_.front().Run());
  if (placed) chain_.Add({DisplayCommand::PopMatrix});
}

// Matrices take precedence over vertex frames. At 24 frames per second, 0.5 seconds is frame 12,
// which wraps to 2 in an animation of 10.
void MshRenderMesh::SelectFrame(float seconds) {
  if (parts.empty()) return;
  const int frame = ToInt(seconds * framesPerSecond_);
  if (const std::vector<Matrix4>& matrices = source_.matrices; !matrices.empty()) {
    chain_[kMatrixNode].Set({DisplayCommand::PushMatrix, &matrices[Wrapped(frame, matrices.size())]});
  } else {
    chain_[kFrameNode].Set(frames_[Wrapped(frame, frames_.size())].Run());
  }
}

// The initialisers rely on the order of declaration: boxMax needs boxMin, and placement needs
// origin. A box from -1 to 3 on one axis has its middle at 1, to which the origin is added, and is
// stored as -2 to 2.
MshRenderLod::MshRenderLod(MshLod& lod, const MshRenderContext& context)
    : centre((lod.boxMin + lod.boxMax) * 0.5f + lod.Origin()),
      radius((lod.boxMax - lod.boxMin).Length() * 0.5f),
      boxMin((lod.boxMin - lod.boxMax) * 0.5f),
      boxMax(-boxMin),
      frameCount(static_cast<int>(lod.origins.size())),
      origin(lod.Origin()),
      placement(MatrixTranslation(origin)) {
  for (MshLodMesh& mesh : lod.meshes) {
    meshList_.Add(meshes.emplace_back(mesh, lod.framesPerSecond, context).Chain().Run());
  }
  chain_[0] = {DisplayCommand::LoadMatrix, &placement, &chain_[1]};
  chain_[1] = meshList_.Run();
}

void MshRenderLod::SelectFrame(float seconds) {
  for (MshRenderMesh& mesh : meshes) mesh.SelectFrame(seconds);
}

MshRenderObject::MshRenderObject(MshObject& object, const MshRenderContext& context)
    : name(object.name), clipLength(object.clipLength) {
  if (const MshProperty* property = object.FindProperty(kCullingProperty)) {
    if (const auto* text = std::get_if<std::string>(&property->value)) cullingDescription = *text;
  }
  for (MshLod& lod : object.lods) lods.emplace_back(lod, context);
  // Runs once all levels exist. Empty parts are included, and with a progress object each part
  // announces two steps, one per list.
  ForEachPart([&](MshRenderPart& part) {
    AddProgressStep(uploadList, context.options.progress);
    uploadList.Add({DisplayCommand::CreateVertexShader, &part.shader});
    uploadList.Add({DisplayCommand::UploadMesh, &part.primitive});
    AddProgressStep(releaseList, context.options.progress);
    // This frees the whole slot too, and unlike ReleaseMesh also once the copy of the indices has been dropped.
    releaseList.Add({DisplayCommand::ReleaseVertices, &part.primitive});
    releaseList.Add({DisplayCommand::DeleteVertexShader, &part.shader});
  });
}

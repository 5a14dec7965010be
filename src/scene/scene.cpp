/*
 * Looks up, reshapes and trims the records of a mesh scene. Flat meshes become objects, either
 * together as the frames of one or each on its own, and existing objects can be folded into one
 * world object whose meshes keep their places through matrices. Bounds are worked out from the
 * vertices, so they have to be computed before the geometry is released. The records live in
 * vectors, and adding one may move the others, so the Add functions hand out indices rather than
 * references.
 */
#include "scene/scene.h"

#include <algorithm>

#include "core/numbers.h"

namespace {

constexpr float kWorldFramesPerSecond = 25;

template <typename Record>
int Find(const std::vector<Record>& records, std::string_view name) {
  const auto found = std::find_if(records.begin(), records.end(), [&](const Record& r) { return r.name == name; });
  return found == records.end() ? -1 : static_cast<int>(found - records.begin());
}

// Does not look for an existing record of that name: adding "a" twice gives two records, and Find
// keeps returning the first.
template <typename Record>
int Add(std::vector<Record>& records, std::string_view name) {
  records.push_back({.name = std::string(name)});
  return static_cast<int>(records.size()) - 1;
}

// The level must already have a mesh. When AddFrame refuses the mesh, no origin is added either,
// which keeps the origins in step with the frames.
void AddFrameToLevel(MshLod& lod, const MshMesh& mesh) {
  if (!lod.meshes.front().AddFrame(mesh)) return;
  lod.origins.push_back(mesh.position);
  lod.boxMin = mesh.boxMin;
  lod.boxMax = mesh.boxMax;
}

bool IsAnimated(const MshObject& object) {
  return std::any_of(object.lods.begin(), object.lods.end(), [](const MshLod& lod) { return lod.origins.size() > 1; });
}

// World levels have their origin at zero, so the origin of the old level moves into the first
// matrix: an origin of 10 and a matrix position of 1 give 11. A mesh without matrix frames gets an
// identity matrix to carry it. The meshes are moved out, so the old level is of no use afterwards.
void MoveMeshesIntoWorld(MshLod& from, MshLod& world) {
  for (MshLodMesh& mesh : from.meshes) {
    if (mesh.kind != MshMeshKind::MatrixFrames || mesh.matrices.empty()) mesh.matrices = {kIdentityMatrix};
    mesh.kind = MshMeshKind::MatrixFrames;
    mesh.matrices.front().SetPosition(mesh.matrices.front().Position() + from.Origin());
    world.meshes.push_back(std::move(mesh));
  }
}

// Collects the bounds from all parts before any vertex moves. Vertices from 4 to 10 give a
// position of 7 and a box from -3 to 3, and the vertex at 10 becomes 3. The previous position is
// replaced and plays no part in the result.
void Recentre(MshMesh& mesh) {
  MshBounds bounds;
  for (const MshMeshPart& part : mesh.parts) bounds.Add(part);
  mesh.position = bounds.Centre();
  mesh.boxMin = bounds.Min() - mesh.position;
  mesh.boxMax = bounds.Max() - mesh.position;
  for (MshMeshPart& part : mesh.parts) {
    for (int i = 0; i < part.VertexCount(); ++i) part.SetPosition(i, part.GetPosition(i) - mesh.position);
  }
}

// Covers every vertex frame, but of the matrices only the first. The level's origin is left out,
// so the box is relative to it, and MshRenderLod adds the origin when it works out the centre.
void ComputeLevelBounds(MshLod& lod) {
  MshBounds bounds;
  for (const MshLodMesh& mesh : lod.meshes) {
    const Matrix4& placement = mesh.matrices.empty() ? kIdentityMatrix : mesh.matrices.front();
    for (const MshMeshFrame& frame : mesh.frames) {
      for (const MshMeshPart& part : frame.parts) bounds.Add(part, placement);
    }
  }
  lod.boxMin = bounds.Min();
  lod.boxMax = bounds.Max();
}

// Judges by the first frame alone. A part whose index lies outside the material list does not
// count as blended.
bool UsesBlendedMaterial(const MshLodMesh& mesh, const std::vector<MshMaterial>& materials) {
  if (mesh.frames.empty()) return false;
  const std::vector<MshMeshPart>& parts = mesh.frames.front().parts;
  return std::any_of(parts.begin(), parts.end(), [&](const MshMeshPart& part) {
    return IsIndexOf(part.materialIndex, materials) && materials[part.materialIndex].IsBlended();
  });
}

void ReleaseCopies(MshLodMesh& mesh, bool keepFaces, const std::function<MshPartUse(const MshMeshPart&)>& useOf) {
  for (MshMeshFrame& frame : mesh.frames) {
    for (MshMeshPart& part : frame.parts) {
      // Without a callback nothing counts as still read, so all vertices go, and the faces too
      // unless keepFaces holds.
      const MshPartUse use = useOf ? useOf(part) : MshPartUse();
      if (!use.vertices) part.vertices = Bytes();
      // Assigning a new vector gives the memory back, where clear() would keep the capacity.
      if (!use.faces && !keepFaces) part.faces = std::vector<MshFace>();
    }
  }
}

}  // namespace

// The pointer leads into the vector of properties and is good only until that vector changes.
const MshProperty* MshObject::FindProperty(std::string_view propertyName) const {
  const int index = Find(properties, propertyName);
  return index < 0 ? nullptr : &properties[index];
}

int MshScene::AddObject(std::string_view name) { return Add(objects, name); }
int MshScene::AddMaterial(std::string_view name) { return Add(materials, name); }
int MshScene::AddTexture(std::string_view name) { return Add(textures, name); }
int MshScene::FindObjectIndex(std::string_view name) const { return Find(objects, name); }
int MshScene::FindMaterial(std::string_view name) const { return Find(materials, name); }
// An empty name means no texture, even if a texture with an empty name exists.
int MshScene::FindTexture(std::string_view name) const { return name.empty() ? -1 : Find(textures, name); }

void MshScene::BuildAnimatedObject(std::string_view objectName, std::string_view meshName, float framesPerSecond) {
  if (meshes.empty()) return;
  MshObject& object = GetObject(AddObject(objectName));
  object.clipLength = static_cast<float>(meshes.size()) * framesPerSecond;
  MshLod& lod = object.lods.emplace_back();
  lod.framesPerSecond = framesPerSecond;
  // AddFrameToLevel works on the level's first mesh, so it has to exist before the frames are
  // added.
  Add(lod.meshes, meshName);
  for (const MshMesh& mesh : meshes) AddFrameToLevel(lod, mesh);
  meshes.clear();
}

void MshScene::BuildObjectPerMesh() {
  for (const MshMesh& mesh : meshes) {
    MshLod& lod = GetObject(AddObject(mesh.name)).lods.emplace_back();
    Add(lod.meshes, mesh.name);
    AddFrameToLevel(lod, mesh);
  }
  meshes.clear();
}

void MshScene::MergeIntoWorldObject() {
  // With no objects yet, an empty world would stand in the way of those that the flat meshes are to become.
  if (objects.empty() || std::any_of(objects.begin(), objects.end(), IsAnimated)) return;
  MshObject world{.name = "World"};
  // The single zero origin gives the world a place and keeps IsAnimated false for it.
  const MshLod emptyLevel{.origins = {Vector3()}, .framesPerSecond = kWorldFramesPerSecond};
  for (MshObject& object : objects) {
    // Only ever grows the list. Levels are merged by number: an object with one level and another
    // with three give three world levels, and the first object appears only in the finest.
    world.lods.resize(std::max(world.lods.size(), object.lods.size()), emptyLevel);
    for (size_t level = 0; level < object.lods.size(); ++level) {
      MoveMeshesIntoWorld(object.lods[level], world.lods[level]);
    }
  }
  objects.clear();
  objects.push_back(std::move(world));
  // The new levels start without a box of their own, so the bounds are computed from the meshes
  // moved in.
  ComputeBounds();
}

void MshScene::ComputeBounds() {
  for (MshMesh& mesh : meshes) Recentre(mesh);
  for (MshObject& object : objects) {
    for (MshLod& lod : object.lods) ComputeLevelBounds(lod);
  }
}

void MshScene::ReleaseMeshCopies(MshCopyRelease release, const std::function<MshPartUse(const MshMeshPart&)>& useOf) {
  for (MshObject& object : objects) {
    for (MshLod& lod : object.lods) {
      for (MshLodMesh& mesh : lod.meshes) {
        // Faces are kept or dropped for a whole mesh: one blended part in its first frame keeps
        // those of all its parts. With Everything, only the callback can keep them.
        ReleaseCopies(mesh, release == MshCopyRelease::KeepBlendedFaces && UsesBlendedMaterial(mesh, materials), useOf);
      }
    }
  }
}

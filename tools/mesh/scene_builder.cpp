/*
 * Merges the pieces of a model by material, sorts them into a lit and an unlit mesh, and hangs
 * those on the levels of an object as frames. All object geometry passes through MakeMeshes and
 * AddFrame, after which FitBox measures the finished level. Materials must be added before the
 * models that use them, since materialIsLit_, kept in step with the scene's material list, decides
 * which mesh a piece joins and whether it needs normals. A frame that does not match the first of
 * its level ends in an exception.
 */
#include "tools/mesh/scene_builder.h"

#include <map>
#include <stdexcept>
#include <unordered_map>

#include "core/log.h"
#include "core/numbers.h"

namespace {

// Face corners are 16 bits wide; with this many vertices the highest index is 65534.
constexpr size_t kMaxPartVertices = 65535;

template <typename Records>
int LastIndex(const Records& records) {
  return static_cast<int>(records.size()) - 1;
}

// Copies triangles out of a shape, with only the vertices that they use.
class Excerpt {
 public:
  // A source index gets the next free number when first met and keeps it: (7, 9, 4) and (4, 9, 12)
  // become (0, 1, 2) and (2, 1, 3), with four vertices copied.
  void Take(const Shape& from, const Triangle& triangle) {
    Triangle& copy = shape.triangles.emplace_back();
    for (size_t corner = 0; corner < 3; ++corner) {
      const auto [entry, isNew] = indices_.try_emplace(triangle[corner], static_cast<int>(shape.vertices.size()));
      if (isNew) shape.AddVertex(from.vertices.at(triangle[corner]));
      copy[corner] = entry->second;
    }
  }

  Shape shape;

 private:
  std::unordered_map<int, int> indices_;
};

MshMeshPart MakePart(const Shape& shape, int material, bool lit) {
  MshMeshPart part{material, lit ? kMshLitVertex : kMshUnlitVertex};
  for (const MshVertex& vertex : shape.vertices) part.AddVertex(vertex);
  for (const Triangle& triangle : shape.triangles) {
    MshFace& face = part.faces.emplace_back();
    for (size_t corner = 0; corner < 3; ++corner) {
      // Checked before the cast, which would turn 65536 into 0 and so hide a bad index.
      if (!IsIndexOf(triangle[corner], shape.vertices)) throw std::out_of_range("a triangle names no vertex");
      face[corner] = static_cast<uint16_t>(triangle[corner]);
    }
  }
  return part;
}

void AddParts(MshMesh& mesh, const Shape& shape, int material, bool lit) {
  if (shape.vertices.size() <= kMaxPartVertices) {
    mesh.parts.push_back(MakePart(shape, material, lit));
    return;
  }
  std::vector<Excerpt> excerpts(1);
  for (const Triangle& triangle : shape.triangles) {
    // A triangle may bring three new vertices: at 65,532 it still goes in, at 65,533 a new excerpt
    // begins. Vertices shared across the cut are stored in both.
    if (excerpts.back().shape.vertices.size() + 3 > kMaxPartVertices) excerpts.emplace_back();
    excerpts.back().Take(shape, triangle);
  }
  for (const Excerpt& excerpt : excerpts) mesh.parts.push_back(MakePart(excerpt.shape, material, lit));
}

Shape WithNormals(Shape shape) {
  const auto hasNormal = [](const MshVertex& vertex) { return vertex.normal != Vector3(); };
  // One normal that is not zero is enough to leave the whole shape as it came.
  if (std::none_of(shape.vertices.begin(), shape.vertices.end(), hasNormal)) shape.SmoothNormals();
  return shape;
}

// Unlike the engine's own bounds, these take in every placement of a rigid clip.
void FitBox(MshLod& lod, const std::vector<Matrix4>& placements = {kIdentityMatrix}) {
  MshBounds bounds;
  for (const Matrix4& placement : placements) {
    ForEachPart(lod, [&](const MshMeshPart& part) { bounds.Add(part, placement); });
  }
  lod.boxMin = bounds.Min();
  lod.boxMax = bounds.Max();
}

// Returns the first record of that name; a new one has only its name set, and the rest is left to
// the caller.
template <typename Record>
int FindOrAdd(std::vector<Record>& records, std::string Record::*name, std::string_view wanted) {
  const auto found = std::find_if(records.begin(), records.end(), [&](const Record& r) { return r.*name == wanted; });
  if (found != records.end()) return static_cast<int>(found - records.begin());
  records.emplace_back().*name = wanted;
  return LastIndex(records);
}

}  // namespace

int SceneBuilder::TextureFor(const std::string& picture) {
  const int index = FindOrAdd(scene_.textures, &MshTexture::name, picture);
  scene_.textures[index].frameNames = scene_.textures[index].frameFiles = {picture};
  return index;
}

int SceneBuilder::AddMaterial(const MaterialRecipe& recipe) {
  MshMaterial material{.name = recipe.name, .type = recipe.type, .stageCount = recipe.secondPicture.empty() ? 1 : 2};
  const auto show = [&](MshTextureStage& stage, const std::string& picture, MshStageOperation operation) {
    // -1 stands for no texture, and the stage is then disabled whatever operation was asked for.
    stage.textureIndex = picture.empty() ? -1 : TextureFor(picture);
    stage.operation = picture.empty() ? MshStageOperation::Disabled : operation;
    stage.flagU = stage.flagV = recipe.repeats;
  };
  show(material.stages[0], recipe.picture, MshStageOperation::Modulate);
  if (material.stageCount > 1) {
    show(material.stages[1], recipe.secondPicture, recipe.secondOperation);
    material.stages[1].extra = recipe.secondCoordinates;
  }
  scene_.materials.push_back(material);
  // Grows the flags to the length of the material list, so that both share one index. Materials
  // put into Scene() by hand since the last call would get this recipe's flag too.
  materialIsLit_.resize(scene_.materials.size(), recipe.lit);
  return LastIndex(scene_.materials);
}

int SceneBuilder::AddSun(const Vector3& direction, const Vector3& diffuse, const Vector3& ambient) {
  scene_.lights.push_back({.name = "sun",
                           .type = MshLightType::Directional,
                           .ambient = ambient,
                           .diffuse = diffuse,
                           .direction = direction.Normalized()});
  return LastIndex(scene_.lights);
}

int SceneBuilder::AddLamp(const Vector3& position, const Vector3& diffuse) {
  scene_.lights.push_back({.name = "lamp", .type = MshLightType::Point, .diffuse = diffuse, .position = position});
  return LastIndex(scene_.lights);
}

std::vector<MshMesh> SceneBuilder::MakeMeshes(const Model& model) const {
  // The map puts the parts in order of material index, whatever the order of the pieces, so that
  // frames can be compared part by part. Pieces of materials 3, 1 and 3 give two shapes, 1 and
  // then 3.
  std::map<int, Shape> shapes;
  for (const auto& [material, shape] : model) {
    // Normals are made for each piece before the merge, so smoothing does not run across pieces.
    // An unknown material throws here, which lets the lookup below go unchecked.
    shapes[material].Append(materialIsLit_.at(material) ? WithNormals(shape) : shape);
  }
  std::vector<MshMesh> meshes = {{.name = "lit", .lightIndices = {0, 1}}, {.name = "unlit"}};
  for (const auto& [material, shape] : shapes) {
    const bool lit = materialIsLit_[material];
    AddParts(lit ? meshes.front() : meshes.back(), shape, material, lit);
  }
  std::erase_if(meshes, [](const MshMesh& mesh) { return mesh.parts.empty(); });
  return meshes;
}

void SceneBuilder::AddFrame(MshLod& lod, const Model& model, const Vector3& origin) const {
  const std::vector<MshMesh> meshes = MakeMeshes(model);
  // No origins yet means that this is the first frame, which fixes the number of meshes for the
  // rest.
  if (lod.origins.empty()) lod.meshes.resize(meshes.size());
  lod.origins.push_back(origin);
  const auto add = [](MshLodMesh& animated, const MshMesh& mesh) {
    animated.name = mesh.name;
    return animated.AddFrame(mesh) && animated.frames.back().parts.size() == mesh.parts.size();
  };
  bool fits = meshes.size() == lod.meshes.size();
  for (size_t i = 0; fits && i < meshes.size(); ++i) fits = add(lod.meshes[i], meshes[i]);
  if (!fits) throw std::invalid_argument("the frames of a clip differ in their materials");
}

int SceneBuilder::AddObject(std::string_view name, const Model& model, const Vector3& position) {
  return AddObjectWithLevels(name, {model}, position);
}

int SceneBuilder::AddObjectWithLevels(std::string_view name, const std::vector<Model>& levels,
                                      const Vector3& position) {
  MshObject& object = scene_.GetObject(scene_.AddObject(name));
  for (const Model& model : levels) {
    MshLod& lod = object.lods.emplace_back();
    AddFrame(lod, model, position);
    FitBox(lod);
  }
  return LastIndex(scene_.objects);
}

void SceneBuilder::AddScenery(std::string_view name, const Model& model, float tileSize) {
  std::map<std::pair<int, int>, Model> tiles;
  for (const Piece& piece : model) {
    // Normals are made before the cut, so that they agree across it.
    const Shape shape = materialIsLit_.at(piece.material) ? WithNormals(piece.shape) : piece.shape;
    std::map<std::pair<int, int>, Excerpt> excerpts;
    for (const Triangle& triangle : shape.triangles) {
      Vector3 place;
      // Adds up to the triangle's centre, measured in tiles: with tiles of 50, corners at x 40, 60
      // and 65 give 1.1, so tile 1.
      for (const int corner : triangle) place += shape.vertices.at(corner).position * (1 / (3 * tileSize));
      // Rounding down puts -0.2 in tile -1; truncation would join it to tile 0. The triangle goes
      // over whole, so a tile's geometry can reach past its edge.
      excerpts[{ToInt(std::floor(place.x)), ToInt(std::floor(place.z))}].Take(shape, triangle);
    }
    for (auto& [tile, excerpt] : excerpts) tiles[tile].push_back({piece.material, std::move(excerpt.shape)});
  }
  for (const auto& [tile, pieces] : tiles) {
    AddObject(std::string(name) + FormatText(" %d,%d", tile.first, tile.second), pieces);
  }
}

MshObject& SceneBuilder::AddClipObject(const ClipRecipe& clip) {
  MshObject& object = scene_.GetObject(scene_.AddObject(clip.name));
  // 48 frames at 24 a second last 2 seconds.
  object.clipLength = static_cast<float>(clip.frameCount) / clip.framesPerSecond;
  object.lods.resize(clip.levelCount, {.framesPerSecond = clip.framesPerSecond});
  return object;
}

int SceneBuilder::AddClip(const ClipRecipe& clip, const std::function<Model(int level, int frame)>& pose) {
  int level = 0;
  for (MshLod& lod : AddClipObject(clip).lods) {
    for (int frame = 0; frame < clip.frameCount; ++frame) AddFrame(lod, pose(level, frame), {});
    FitBox(lod);
    ++level;
  }
  return LastIndex(scene_.objects);
}

int SceneBuilder::AddRigidClip(const ClipRecipe& clip, const std::function<Model(int level)>& model,
                               const std::function<Matrix4(int frame)>& placement) {
  std::vector<Matrix4> placements(clip.frameCount);
  for (int frame = 0; frame < clip.frameCount; ++frame) placements[frame] = placement(frame);
  int level = 0;
  for (MshLod& lod : AddClipObject(clip).lods) {
    AddFrame(lod, model(level++), {});
    FitBox(lod, placements);
    // AddFrame left one origin for the single stored frame; the level needs one for each
    // placement, or CanBeWritten turns the scene down.
    lod.origins.resize(placements.size());
    for (MshLodMesh& mesh : lod.meshes) {
      mesh.kind = MshMeshKind::MatrixFrames;
      mesh.matrices = placements;
    }
  }
  return LastIndex(scene_.objects);
}

void SceneBuilder::AddActor(std::string_view group, std::string_view actor, const Vector3& position, float size) {
  MshPropertySet& set = scene_.propertySets[FindOrAdd(scene_.propertySets, &MshPropertySet::name, group)];
  // The name is stored once in the scene's list however often the actor is placed, and the item
  // holds its index there.
  set.items.push_back({std::string(actor), FindOrAdd(scene_.names, &MshNameEntry::text, actor), position, size});
}

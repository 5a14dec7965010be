/*
 * Turns a mesh file or a buffer into a finished MshScene: it reads the records, brings the
 * geometry into drawable form and then runs the modifiers in file order. A modifier with a source
 * file makes SceneLoader load that file by recursion, with loading_ and imports_ shared by the
 * whole recursion to bound it. Each outer call gets a SceneLoader of its own, so both start empty.
 */
#include "scene/scene_loader.h"

#include <algorithm>

#include "core/chunk_reader.h"
#include "core/log.h"
#include "core/paths.h"
#include "platform/text.h"
#include "scene/scene_reader.h"

namespace {

// A file can be spelled in endless ways, so a circle of imports is not always recognised by name.
constexpr size_t kMaxImportDepth = 16;
constexpr int kMaxImports = 1024;

bool Refuse(const std::string& path, const char* reason) {
  LogPrintf("Mesh file %s %s\n", path.c_str(), reason);
  return false;
}

// Gives the vertices the layout that is drawn, and the number of faces dropped for naming a vertex that is not there.
size_t MakeDrawable(MshMeshPart& part) {
  part.ChangeVertexFlags(part.HasNormals() ? kMshLitVertex : kMshUnlitVertex);
  const int count = part.VertexCount();
  return std::erase_if(part.faces, [&](const MshFace& face) { return std::max({face[0], face[1], face[2]}) >= count; });
}

void MakeDrawable(MshScene& scene, const std::string& path) {
  size_t dropped = 0;
  for (MshMesh& mesh : scene.meshes) {
    for (MshMeshPart& part : mesh.parts) dropped += MakeDrawable(part);
  }
  for (MshObject& object : scene.objects) {
    for (MshLod& lod : object.lods) ForEachPart(lod, [&](MshMeshPart& part) { dropped += MakeDrawable(part); });
  }
  if (dropped > 0) LogPrintf("Mesh file %s loses %zu faces that lie beyond their vertices\n", path.c_str(), dropped);
}

// A track file may mark its start and finish with meshes, whose x is the distance.
void TakePathValuesFromMeshes(MshScene& scene) {
  // Written so that a length that is not a number returns too. Values that the file itself gave
  // are kept.
  if (!(scene.path.length > 0) || !scene.path.values.empty()) return;
  for (const MshMesh& mesh : scene.meshes) scene.path.values.push_back(mesh.position.x);
}

std::string TextureDirectoryOf(std::string_view fileName, MshTextureDirectory mode) {
  const std::string_view directory = GetDirectoryPart(fileName);
  if (mode != MshTextureDirectory::UnderBaseDirectory) return std::string(directory);
  return GetBaseDirectory() + '/' + std::string(SkipPathRoot(directory));
}

// Loads one file with all that it imports.
class SceneLoader {
 public:
  bool Load(MshScene& scene, std::string_view fileName, std::string_view subDirectory, MshTextureDirectory mode) {
    scene.fileName = fileName;
    std::string path(subDirectory);
    // An empty directory gets no slash, which would turn a relative name into an absolute path.
    if (!path.empty() && !path.ends_with('/')) path += '/';
    path += fileName;

    const auto isThisFile = [&](const std::string& other) { return platform::EqualsIgnoreCase(other, path); };
    // The list holds the files whose modifiers are being applied, not those already finished, so
    // two modifiers may import the same file one after the other.
    if (std::any_of(loading_.begin(), loading_.end(), isThisFile)) return Refuse(path, "imports itself");
    // Both limits let the outer file through on top: 17 files may be under way, which is that file
    // and 16 levels of imports. The count passes at 0 to 1024.
    if (loading_.size() > kMaxImportDepth || imports_++ > kMaxImports) return Refuse(path, "is one import too many");
    ChunkReader reader;
    if (!reader.Open(path)) return Refuse(path, "cannot be opened");
    return Load(scene, reader, path, TextureDirectoryOf(fileName, mode));
  }

  bool Load(MshScene& scene, ChunkReader& reader, const std::string& path, const std::string& directory) {
    // A failed read leaves its scene half filled, so it goes into a temporary that replaces the
    // caller's scene on success. These two fields are what survives of the caller's scene.
    MshScene read{.fileName = scene.fileName, .pathGeometryUnwanted = scene.pathGeometryUnwanted};
    if (!MshReadScene(reader, directory, read)) return Refuse(path, "is damaged");
    reader.Close();
    scene = std::move(read);
    // Comes before the modifiers, so that they meet vertices in the drawn layout and faces within
    // range, in this scene as in an imported one.
    MakeDrawable(scene, path);

    loading_.push_back(path);
    // The loop refers into scene.modifiers, so applying a modifier must not add or remove entries
    // there.
    for (const MshModifier& modifier : scene.modifiers) Apply(modifier, scene, directory);
    loading_.pop_back();
    TakePathValuesFromMeshes(scene);
    return true;
  }

 private:
  void Apply(const MshModifier& modifier, MshScene& scene, const std::string& directory) {
    MshScene source;
    // A failed import has been logged and does not stop the load; the modifier then works from a
    // source that is empty but for its file name.
    if (modifier.sourceFile) Load(source, *modifier.sourceFile, directory, MshTextureDirectory::SceneDirectory);
    // Without a source file the scene is both target and source, so Apply has to cope with the two
    // being one object.
    modifier.Apply(scene, modifier.sourceFile ? source : scene);
  }

  std::vector<std::string> loading_;
  int imports_ = 0;
};

}  // namespace

bool MshLoadScene(MshScene& scene, std::string_view fileName, std::string_view subDirectory,
                  MshTextureDirectory textureDirectory) {
  return SceneLoader().Load(scene, fileName, subDirectory, textureDirectory);
}

bool MshLoadSceneFromMemory(MshScene& scene, ByteView contents, std::string_view fileName) {
  scene.fileName = fileName;
  ChunkReader reader;
  if (!reader.OpenMemory(contents)) return Refuse(scene.fileName, "is damaged");
  return SceneLoader().Load(scene, reader, scene.fileName, std::string(GetDirectoryPart(fileName)));
}

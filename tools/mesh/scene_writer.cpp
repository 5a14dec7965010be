/*
 * Writes a scene as a tree of chunks, to memory or to a file. EncodeScene and WriteScene first ask
 * CanBeWritten, since SceneWriter itself relies on matching frames, origins and texture names
 * without testing them. Then the overloads of Write call one another down from the scene to its
 * smallest records, and Chunk, Counted, Array and List wrap what they write. The order of the
 * calls is the order in the output, and the result of Close decides whether the whole succeeded.
 */
#include "tools/mesh/scene_writer.h"

#include <algorithm>

#include "core/log.h"
#include "core/paths.h"
#include "scene/scene_format.h"

namespace {

using ChunkName = std::optional<std::string_view>;

// Each Write puts one record in a chunk of its own.
class SceneWriter {
 public:
  explicit SceneWriter(ChunkWriter& out) : out_(out) {}

  void Write(const MshScene& scene) {
    using enum MshSceneChunk;
    Chunk(Root, std::nullopt, [&] {
      List(Textures, scene.textures);
      List(Materials, scene.materials);
      List(Lights, scene.lights);
      List(Meshes, scene.meshes);
      List(Objects, scene.objects);
      List(Names, scene.names);
      List(PropertySets, scene.propertySets);
      List(StringLists, scene.stringLists);
      List(PointSets, scene.pointSets);
      List(Modifiers, scene.modifiers);
      // A path equal to a default one counts as no path and leaves no chunk.
      if (scene.path != MshPath()) Write(scene.path);
      if (scene.indexTable) Write(*scene.indexTable);
    });
  }

 private:
  // Runs the callback between begin and end, so whatever it writes, chunks included, lies inside
  // this one.
  template <typename Id, typename Callback>
  void Chunk(Id id, ChunkName name, const Callback& writeContent) {
    out_.BeginChunk(id, name);
    writeContent();
    out_.EndChunk();
  }

  template <typename Id>
  void Marker(Id id, ChunkName name = std::nullopt) {
    Chunk(id, name, [] {});
  }

  template <typename Id, typename T>
  void Raw(Id id, const T& value, ChunkName name = std::nullopt) {
    Chunk(id, name, [&] { out_.WriteRaw(value); });
  }

  // Unlike Array, this writes neither a count nor an end tag, so the length has to follow from
  // something else.
  template <typename Id, typename Range>
  void RawArray(Id id, const Range& values) {
    Chunk(id, std::nullopt, [&] { out_.WriteArray(values); });
  }

  // The count comes first and is not compared with what the callback writes; the caller must keep
  // the two equal.
  template <typename Id, typename Callback>
  void Counted(Id id, size_t count, const Callback& writeItems, ChunkName name = std::nullopt) {
    Chunk(id, name, [&] {
      out_.WriteInt(static_cast<int>(count));
      writeItems();
      out_.WriteEndTag();
    });
  }

  // An empty range still gets its chunk, with a count of 0, where List would leave it out.
  template <typename Id, typename Range>
  void Array(Id id, const Range& values) {
    Counted(id, values.size(), [&] { out_.WriteArray(values); });
  }

  template <typename Id, typename Range>
  void List(Id id, const Range& records) {
    if (records.empty()) return;
    Counted(id, records.size(), [&] {
      for (const auto& record : records) Write(record);
    });
  }

  // The view takes in the closing zero, so a text of two letters counts as three bytes. It points
  // into the text, which must outlive it.
  static ByteView WithZero(const std::string& text) { return AsBytes(text.c_str(), text.size() + 1); }

  void Write(const MshTexture& texture) {
    using enum MshTextureChunk;
    // A Plain chunk holds one file name and nothing else, so whatever has more to tell needs the
    // longer form. SceneBuilder names its textures after their pictures, so they take that form
    // even with one frame.
    if (texture.name.empty() && !texture.cube && texture.FrameCount() == 1 &&
        texture.frameNames == texture.frameFiles) {
      Array(Plain, WithZero(texture.frameFiles.front()));
      return;
    }
    const auto writeFrames = [&] {
      for (int i = 0; i < texture.FrameCount(); ++i) {
        Chunk(Frame, std::nullopt, [&] {
          const std::string& name = texture.frameNames[i];
          // Both kinds of chunk store the frame's name; the entry in frameFiles only decides
          // between them. CanBeWritten has made sure that the two lists are equally long.
          Array(name == texture.frameFiles[i] ? File : RelativeFile, WithZero(name));
          if (texture.cube) Marker(Cube);
        });
      }
    };
    Counted(Animated, texture.FrameCount(), writeFrames, texture.name);
  }

  void Write(const MshMaterial& material) {
    using enum MshMaterialChunk;
    Chunk(Element, material.name, [&] {
      Raw(Type, material.type);
      Counted(Stages, material.stageCount, [&] {
        for (int i = 0; i < material.stageCount; ++i) Write(material.stages.at(i));
      });
    });
  }

  void Write(const MshTextureStage& stage) {
    using enum MshStageChunk;
    Chunk(Element, std::nullopt, [&] {
      Raw(Texture, stage.textureIndex);
      Raw(Addressing, (stage.flagU ? kMshRepeatU : 0) | (stage.flagV ? kMshRepeatV : 0));
      Raw(Codes, MshStageCodes{static_cast<uint8_t>(stage.input1), static_cast<uint8_t>(stage.input2),
                               static_cast<uint8_t>(stage.operation), static_cast<uint8_t>(stage.extra)});
    });
  }

  void Write(const MshLight& light) {
    using enum MshLightChunk;
    Chunk(Element, light.name, [&] {
      Raw(Type, light.type);
      Raw(Position, light.position);
      Raw(Direction, light.direction);
      Raw(Ambient, light.ambient);
      Raw(Diffuse, light.diffuse);
      Raw(Specular, light.specular);
    });
  }

  void Write(const MshMesh& mesh) {
    using enum MshMeshChunk;
    Chunk(Element, mesh.name, [&] {
      Raw(Position, mesh.position);
      Raw(BoxMin, mesh.boxMin);
      Raw(BoxMax, mesh.boxMax);
      List(Parts, mesh.parts);
      Array(Lights, mesh.lightIndices);
    });
  }

  // Taken by value, because the flags are changed on a copy and the scene stays as it was.
  void Write(MshMeshPart part) {
    using enum MshPartChunk;
    // Flags are only added, so normals that the part has are kept and marked below.
    part.ChangeVertexFlags(part.vertexFlags | kMshUnlitVertex);
    Chunk(Element, std::nullopt, [&] {
      Raw(Material, part.materialIndex);
      if (part.HasNormals()) Marker(HasNormals);
      Array(Faces, part.faces);
      // The count is of vertices; in WriteGeometry the chunk of the same name counts bytes.
      Counted(Vertices, part.VertexCount(), [&] { out_.WriteArray(part.vertices); });
    });
  }

  void Write(const MshObject& object) {
    using enum MshObjectChunk;
    Chunk(Element, object.name, [&] {
      Raw(ClipLength, object.clipLength);
      if (!object.secondText.empty()) Marker(SecondText, object.secondText);
      List(Lods, object.lods);
      List(Properties, object.properties);
    });
  }

  void Write(const MshLod& lod) {
    using enum MshLodChunk;
    Chunk(Element, std::nullopt, [&] {
      Raw(Value, lod.levelValue);
      Raw(FramesPerSecond, lod.framesPerSecond);
      Raw(Box, std::array{lod.boxMin, lod.boxMax});
      Array(Origins, lod.origins);
      List(Meshes, lod.meshes);
    });
  }

  void Write(const MshLodMesh& mesh) {
    using enum MshLodMeshChunk;
    Chunk(Element, mesh.name, [&] {
      // Written without a count; FitsLevel ties a mesh's frame count to the level's Origins, which
      // have one.
      if (mesh.kind == MshMeshKind::MatrixFrames) RawArray(Matrices, mesh.matrices);
      Array(Lights, mesh.lightIndices);
      // Leaves the callback only; Chunk still closes the chunk.
      if (mesh.frames.empty()) return;
      // One table serves all frames, which is why HaveSameParts demands equal materials and flags
      // in each.
      WritePartTables(mesh.frames.front().parts);
      WriteGeometry(mesh.frames);
    });
  }

  void WritePartTables(const std::vector<MshMeshPart>& parts) {
    Counted(MshLodMeshChunk::Parts, parts.size(), [&] {
      for (const MshMeshPart& part : parts) {
        Chunk(MshPartChunk::Element, std::nullopt, [&] {
          Raw(MshPartChunk::Material, part.materialIndex);
          Raw(MshPartChunk::VertexFlags, part.vertexFlags);
        });
      }
    });
  }

  // Lays the geometry end to end, by frame and within a frame by part, so part p of frame f has
  // entry f * parts + p in both count arrays. Two frames of two parts with 4 and 6 vertices give
  // the counts 4, 6, 4, 6. Face corners are copied unchanged and so still count from the start of
  // their own part.
  void WriteGeometry(const std::vector<MshMeshFrame>& frames) {
    using enum MshLodMeshChunk;
    Bytes vertices;
    std::vector<MshFace> faces;
    std::vector<int> vertexCounts;
    std::vector<int> faceCounts;
    for (const MshMeshFrame& frame : frames) {
      for (const MshMeshPart& part : frame.parts) {
        AppendBytes(vertices, part.vertices);
        faces.insert(faces.end(), part.faces.begin(), part.faces.end());
        vertexCounts.push_back(part.VertexCount());
        faceCounts.push_back(static_cast<int>(part.faces.size()));
      }
    }
    Array(Vertices, vertices);
    Array(Faces, faces);
    RawArray(VertexCounts, vertexCounts);
    RawArray(FaceCounts, faceCounts);
  }

  void Write(const MshProperty& property) {
    using enum MshPropertyChunk;
    if (const auto* whole = std::get_if<int>(&property.value)) {
      Raw(Integer, *whole, property.name);
    } else if (const auto* real = std::get_if<float>(&property.value)) {
      Raw(Float, *real, property.name);
    } else if (const auto* text = std::get_if<std::string>(&property.value)) {
      Chunk(Text, property.name, [&] {
        // The length includes the closing zero, and no end tag follows as it would from Counted.
        out_.WriteRaw(static_cast<int>(WithZero(*text).size()));
        out_.WriteBytes(WithZero(*text));
      });
    } else {
      Marker(Empty, property.name);
    }
  }

  // The text is the chunk's name. The items that AddActor makes refer to entries by position, so
  // the order must not change.
  void Write(const MshNameEntry& entry) { Marker(MshNameChunk::Element, entry.text); }
  void Write(const MshPathLabel& label) { Raw(MshPathChunk::Label, label.distance, label.text); }
  void Write(const MshModifierSource& source) { Marker(MshModifierChunk::Source, source.objectName); }

  void Write(const MshPropertySet& set) {
    using enum MshSetChunk;
    Chunk(Element, set.name, [&] {
      Raw(Position, set.position);
      Raw(Value, set.value);
      List(Items, set.items);
    });
  }

  void Write(const MshPropertyItem& item) {
    using enum MshItemChunk;
    Chunk(Element, item.name, [&] {
      Raw(ValueA, item.valueA);
      Raw(Vector, item.vector);
      Raw(ValueB, item.valueB);
    });
  }

  void Write(const MshStringList& list) {
    Chunk(MshStringListChunk::Element, list.name, [&] {
      // A count without an end tag, so Counted does not serve here; an empty list still gets its
      // 0.
      out_.WriteInt(static_cast<int>(list.strings.size()));
      for (const std::string& text : list.strings) Marker(MshStringListChunk::String, text);
    });
  }

  void Write(const MshPointSet& set) {
    using enum MshPointSetChunk;
    Chunk(Element, set.name, [&] {
      Raw(Value, set.value);
      Array(Points, set.points);
      List(Properties, set.properties);
      if (!set.secondText.empty()) Marker(SecondText, set.secondText);
    });
  }

  void Write(const MshModifier& modifier) {
    Chunk(MshModifierChunk::Element, modifier.sourceFile, [&] {
      List(MshModifierChunk::Items, modifier.items);
      List(MshModifierChunk::Sources, modifier.sources);
    });
  }

  void Write(const MshModifierItem& item) {
    using enum MshModifierItemChunk;
    Chunk(Element, std::nullopt, [&] {
      Raw(Source, item.sourceIndex);
      if (item.kind == MshModifierKind::Matrix) Raw(Matrix, item.matrix);
      if (item.kind != MshModifierKind::Lattice) return;
      Chunk(Lattice, std::nullopt, [&] {
        // The three sizes stand in for a count: the points follow directly, without one of their
        // own.
        out_.WriteRaw(std::array{item.lattice.nx, item.lattice.ny, item.lattice.nz});
        out_.WriteArray(item.lattice.points);
      });
      Raw(BoxMin, item.lattice.boxMin);
      Raw(BoxMax, item.lattice.boxMax);
    });
  }

  void Write(const MshPath& path) {
    using enum MshPathChunk;
    Chunk(MshSceneChunk::Path, std::nullopt, [&] {
      Raw(Length, path.length);
      // Coefficients are grouped by power, not by segment: all c0 of curve B, all c0 of curve A,
      // then c1 and c2 likewise, B before A each time.
      WriteCoefficients(B0, path.curveB, &MshCurveSegment::c0);
      WriteCoefficients(A0, path.curveA, &MshCurveSegment::c0);
      WriteCoefficients(B1, path.curveB, &MshCurveSegment::c1);
      WriteCoefficients(A1, path.curveA, &MshCurveSegment::c1);
      WriteCoefficients(B2, path.curveB, &MshCurveSegment::c2);
      WriteCoefficients(A2, path.curveA, &MshCurveSegment::c2);
      Array(Values, path.values);
      List(Labels, path.labels);
    });
  }

  // Counts segments, with one vector for each: a curve that FitPath made from 3 points gives 3, as
  // it adds a segment for the last point.
  void WriteCoefficients(MshPathChunk id, const std::vector<MshCurveSegment>& curve,
                         Vector3 MshCurveSegment::*coefficient) {
    Counted(id, curve.size(), [&] {
      for (const MshCurveSegment& segment : curve) out_.WriteRaw(segment.*coefficient);
    });
  }

  void Write(const MshIndexTable& table) {
    Chunk(MshSceneChunk::IndexTable, std::nullopt, [&] {
      Array(MshIndexChunk::First, table.first);
      Array(MshIndexChunk::Second, table.second);
    });
  }

  ChunkWriter& out_;
};

// With both ends given, std::equal also fails when the numbers of parts differ. Vertex and face
// counts may vary from frame to frame, since WriteGeometry records them for each.
bool HaveSameParts(const MshMeshFrame& a, const MshMeshFrame& b) {
  return std::equal(a.parts.begin(), a.parts.end(), b.parts.begin(), b.parts.end(), [](const auto& p, const auto& q) {
    return p.materialIndex == q.materialIndex && p.vertexFlags == q.vertexFlags;
  });
}

bool FitsLevel(const MshLodMesh& mesh, const MshLod& lod) {
  if (mesh.FrameCount() != std::ssize(lod.origins)) return false;
  // Matrices move one stored geometry, so there is at most one frame of it, whatever the number of
  // matrices.
  if (mesh.kind == MshMeshKind::MatrixFrames) return mesh.frames.size() <= 1;
  return std::all_of(mesh.frames.begin(), mesh.frames.end(),
                     [&](const MshMeshFrame& frame) { return HaveSameParts(frame, mesh.frames.front()); });
}

bool CanBeWritten(const MshScene& scene) {
  for (const MshObject& object : scene.objects) {
    for (const MshLod& lod : object.lods) {
      if (std::all_of(lod.meshes.begin(), lod.meshes.end(), [&](const auto& mesh) { return FitsLevel(mesh, lod); })) {
        continue;
      }
      LogPrintf("The frames of object %s disagree with each other or with its origins\n", object.name.c_str());
      return false;
    }
  }
  for (const MshTexture& texture : scene.textures) {
    if (texture.frameNames.size() == texture.frameFiles.size()) continue;
    LogPrintf("Texture %s does not have a file for each frame name\n", texture.name.c_str());
    return false;
  }
  return true;
}

// For msh/a/b.msh this makes msh and then msh/a, parents first; the last name has no slash after
// it and is left for the file. The search starts at 1 so that a leading slash does not ask for a
// folder without a name.
void MakeFoldersFor(std::string_view fileName) {
  for (size_t end = fileName.find('/', 1); end != std::string_view::npos; end = fileName.find('/', end + 1)) {
    MakeDirectory(fileName.substr(0, end), PathOrigin::AsGiven);
  }
}

}  // namespace

std::optional<Bytes> EncodeScene(const MshScene& scene, ChunkCompression compression) {
  if (!CanBeWritten(scene)) return std::nullopt;
  ChunkWriter out(compression);
  SceneWriter(out).Write(scene);
  if (!out.Close()) return std::nullopt;
  // Fetched only after Close has succeeded, and copied because the writer ends with this function.
  return Bytes(out.GetMemoryData().begin(), out.GetMemoryData().end());
}

bool WriteScene(const MshScene& scene, std::string_view fileName, ChunkCompression compression) {
  // Asked before anything touches the disk, so a refused scene makes no folder and leaves an
  // existing file as it was.
  if (!CanBeWritten(scene)) return false;
  MakeFoldersFor(fileName);
  ChunkWriter out(compression);
  if (!out.Open(fileName)) return false;
  SceneWriter(out).Write(scene);
  return out.Close();
}

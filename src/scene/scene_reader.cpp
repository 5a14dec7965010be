/*
 * Fills an MshScene from the nested chunks of a mesh file. A Read overload handles the chunk that
 * has just been entered and passes its sub-chunks to a lambda that picks fields by id, while the
 * list helpers choose the overload by record type. They share one ChunkReader and its position, so
 * the order of reads is the order of the data. Damage is noted in the reader and asked for once,
 * at the end of MshReadScene.
 */
#include "scene/scene_reader.h"

#include <algorithm>

#include "core/chunk_lists.h"
#include "scene/scene.h"
#include "scene/scene_format.h"

namespace {

// Each Read fills a record from the chunk that has been entered. Unknown sub-chunks are skipped.
class SceneReader {
 public:
  SceneReader(ChunkReader& in, std::string_view textureDirectory) : in_(in), textureDirectory_(textureDirectory) {}

  void Read(MshScene& scene) {
    using enum MshSceneChunk;
    ReadChildren<MshSceneChunk>(in_, [&](auto id) {
      // When a chunk of one kind comes twice, ReadList starts again from empty records. UpdateList
      // reads over the existing ones, so a field that the second chunk leaves out keeps its
      // earlier value.
      if (id == Meshes) ReadList(scene.meshes);
      if (id == Textures) UpdateList(scene.textures);
      if (id == Materials) UpdateList(scene.materials);
      if (id == Path) Read(scene.path, scene.pathGeometryUnwanted);
      if (id == Names) ReadList(scene.names);
      if (id == PropertySets) ReadList(scene.propertySets);
      if (id == Lights) ReadList(scene.lights);
      if (id == Objects) ReadList(scene.objects);
      if (id == Modifiers) ReadList(scene.modifiers);
      if (id == StringLists) UpdateList(scene.stringLists);
      if (id == PointSets) UpdateList(scene.pointSets);
      if (id == IndexTable) Read(scene.indexTable);
    });
  }

 private:
  template <typename Record, typename Callback>
  void UpdateList(std::vector<Record>& records, const Callback& readRecord) {
    // Sizing the list first keeps the record references valid through the loop, so a callback must
    // not resize this list.
    records.resize(in_.ReadCount(kSmallestChunk));
    for (Record& record : records) {
      // A count that promises more elements than there are is damage, not a shorter list.
      if (in_.AtEnd()) in_.Fail();
      if (in_.EnterChunk()) readRecord(record);
      // LeaveChunk follows EnterChunk even when that returned false; the other loops over chunks
      // keep the same pairing.
      in_.LeaveChunk();
    }
  }

  // Reads over the records that are there already.
  template <typename Record>
  void UpdateList(std::vector<Record>& records) {
    UpdateList(records, [&](Record& record) { Read(record); });
  }

  template <typename Record>
  void ReadList(std::vector<Record>& records) {
    records.clear();
    UpdateList(records);
  }

  template <typename T>
  T Raw() {
    return in_.Content().Read<T>();
  }

  template <typename T>
  std::vector<T> Array() {
    return in_.Content().ReadArray<T>(in_.ReadInt());
  }

  // The product is taken in 64 bits: 100,000,000 items of 32 bytes make 3,200,000,000, more than
  // an int holds.
  ByteView ArrayBytes(size_t itemSize) { return in_.ReadBytes(in_.ReadInt() * static_cast<int64_t>(itemSize)); }
  // For tables without a count, which run to the end of their chunk. With 14 bytes left this gives
  // 3 integers and leaves 2 bytes unread.
  std::vector<int> RemainingIntegers() { return in_.Content().ReadArray<int>(in_.Content().Remaining() / sizeof(int)); }
  std::string Name() const { return std::string(in_.GetChunkName().value_or("")); }

  // The length counts the closing zero, so at most 1023 characters pass. A longer text consumes
  // nothing and gives no value, on which the callers leave their field as it was. The result ends
  // at the first zero, even if the length goes further.
  std::optional<std::string> Text(int length) {
    if (length > kMshMaxText) return std::nullopt;
    return std::string(TextBeforeZero(in_.ReadBytes(length)));
  }

  std::vector<int> LightIndices() {
    std::vector<int> indices = Array<int>();
    // Cut after the whole array has been read, so that the reader stands behind the surplus too.
    indices.resize(std::min(indices.size(), kMshMaxMeshLights));
    return indices;
  }

  void Read(MshMesh& mesh) {
    using enum MshMeshChunk;
    mesh.name = Name();
    ReadChildren<MshMeshChunk>(in_, [&](auto id) {
      if (id == Position) mesh.position = Raw<Vector3>();
      if (id == BoxMin) mesh.boxMin = Raw<Vector3>();
      if (id == BoxMax) mesh.boxMax = Raw<Vector3>();
      if (id == Parts) ReadList(mesh.parts);
      if (id == Lights) mesh.lightIndices = LightIndices();
    });
  }

  void Read(MshMeshPart& part) {
    using enum MshPartChunk;
    ReadChildren<MshPartChunk>(in_, [&](auto id) {
      if (id == Faces) part.faces = Array<MshFace>();
      if (id == Material) part.materialIndex = Raw<int>();
      if (id == HasNormals) part.ChangeVertexFlags(kMshLitVertex);
      if (id == Vertices) {
        // The stride follows the flags in force when this chunk arrives, so a HasNormals chunk
        // ahead of it changes how many bytes a vertex takes.
        const ByteView bytes = ArrayBytes(MshVertexStride(part.vertexFlags));
        part.vertices.assign(bytes.begin(), bytes.end());
      }
    });
  }

  void Read(MshTexture& texture) {
    using enum MshTextureChunk;
    // The element's own id tells the form. An element with another id leaves its record as it was
    // but still fills a place in the list, so the texture indices of the materials stay in step.
    const MshTextureChunk form{in_.GetChunkId()};
    if (form == Plain) {
      // A plain texture is one frame whose name and file are the same text, without the texture
      // directory.
      if (const auto file = Text(in_.ReadInt())) texture.frameNames = texture.frameFiles = {*file};
    } else if (form == Animated) {
      texture.name = Name();
      // Both lists are emptied together because they run in parallel: UpdateList sizes the names,
      // while ReadFrame adds the files one at a time.
      texture.frameFiles.clear();
      texture.frameNames.clear();
      UpdateList(texture.frameNames, [&](std::string& name) { ReadFrame(texture, name); });
    }
  }

  void ReadFrame(MshTexture& texture, std::string& name) {
    using enum MshTextureChunk;
    // Added before the sub-chunks are read, so a frame that names no file still takes its place.
    // If the second of three has none, index 1 is empty in both lists.
    std::string& file = texture.frameFiles.emplace_back();
    ReadChildren<MshTextureChunk>(in_, [&](auto id) {
      if (id == Cube) texture.cube = true;
      if (id != File && id != RelativeFile) return;
      if (const auto text = Text(in_.ReadInt())) {
        name = *text;
        // No separator is put between the two, so the directory has to bring its own closing
        // slash. The name stays as the file gave it.
        file = id == RelativeFile ? textureDirectory_ + name : name;
      }
    });
  }

  void Read(MshMaterial& material) {
    using enum MshMaterialChunk;
    material.name = Name();
    ReadChildren<MshMaterialChunk>(in_, [&](auto id) {
      if (id == Type) material.type = Raw<MshMaterialType>();
      if (id == Addressing) ReadAddressing(material.stages[0]);
      if (id == Stages) ReadStages(material);
      // The short form for a material with one texture. It sets up stage 0 and the count by
      // itself; if a Stages chunk is there as well, the later of the two decides the count.
      if (id == Texture) {
        material.stages[0].textureIndex = Raw<int>();
        material.stages[0].operation = MshStageOperation::Modulate;
        material.stageCount = 1;
      }
    });
  }

  void ReadStages(MshMaterial& material) {
    // Keeps the index below within the fixed stages: a negative count becomes 0, and stages beyond
    // kMaxStages are not read.
    material.stageCount = std::clamp(in_.ReadInt(), 0, MshMaterial::kMaxStages);
    for (int i = 0; i < material.stageCount; ++i) {
      if (in_.EnterChunk()) Read(material.stages[i]);
      in_.LeaveChunk();
    }
  }

  void Read(MshTextureStage& stage) {
    using enum MshStageChunk;
    ReadChildren<MshStageChunk>(in_, [&](auto id) {
      if (id == Texture) stage.textureIndex = Raw<int>();
      if (id == Addressing) ReadAddressing(stage);
      if (id == Codes) {
        const auto codes = Raw<MshStageCodes>();
        stage.input1 = MshStageInput{codes.input1};
        stage.input2 = MshStageInput{codes.input2};
        stage.operation = MshStageOperation{codes.operation};
        stage.extra = MshStageCoordinates{codes.extra};
      }
    });
  }

  void ReadAddressing(MshTextureStage& stage) {
    const auto bits = Raw<uint32_t>();
    // The two bits are independent: 1 sets U alone, 2 sets V alone and 3 sets both.
    stage.flagU = bits & kMshRepeatU;
    stage.flagV = bits & kMshRepeatV;
  }

  void Read(MshPath& path, bool geometryUnwanted) {
    using enum MshPathChunk;
    ReadChildren<MshPathChunk>(in_, [&](auto id) {
      if (id == Length) path.length = Raw<float>();
      if (id == Values) path.values = Array<float>();
      if (id == Labels) ReadList(path.labels);
      // Length, values and labels are handled above this line, so a caller that does not want the
      // geometry still gets them.
      if (geometryUnwanted) return;
      if (id == A0 || id == B0) ReadCoefficients(path, id == A0 ? path.curveA : path.curveB, &MshCurveSegment::c0);
      if (id == A1 || id == B1) ReadCoefficients(path, id == A1 ? path.curveA : path.curveB, &MshCurveSegment::c1);
      if (id == A2 || id == B2) ReadCoefficients(path, id == A2 ? path.curveA : path.curveB, &MshCurveSegment::c2);
    });
  }

  // Fills one coefficient of a whole curve, since the file keeps each coefficient in an array of
  // its own. The first array fixes the number of segments for both curves: 120 values make 120
  // segments in each, and later arrays of 120 fill in the rest. An array of another length, say
  // 100, discards what was read for both and starts again with 100.
  void ReadCoefficients(MshPath& path, std::vector<MshCurveSegment>& curve, Vector3 MshCurveSegment::*coefficient) {
    const std::vector<Vector3> values = Array<Vector3>();
    // Curve is one of these two vectors, so it is resized here as well and the loop below stays in
    // range.
    if (values.size() != curve.size()) path.curveA = path.curveB = std::vector<MshCurveSegment>(values.size());
    for (size_t i = 0; i < values.size(); ++i) curve[i].*coefficient = values[i];
  }

  void Read(MshPathLabel& label) { label = {Raw<float>(), Name()}; }
  void Read(MshNameEntry& entry) { entry.text = Name(); }
  void Read(MshModifierSource& source) { source.objectName = Name(); }
  void Read(std::string& text) { text = Name(); }

  void Read(MshPropertySet& set) {
    using enum MshSetChunk;
    set.name = Name();
    ReadChildren<MshSetChunk>(in_, [&](auto id) {
      if (id == Position) set.position = Raw<Vector3>();
      if (id == Value) set.value = Raw<int>();
      if (id == Items) ReadList(set.items);
    });
  }

  void Read(MshPropertyItem& item) {
    using enum MshItemChunk;
    item.name = Name();
    ReadChildren<MshItemChunk>(in_, [&](auto id) {
      if (id == ValueA) item.valueA = Raw<int>();
      if (id == Vector) item.vector = Raw<Vector3>();
      if (id == ValueB) item.valueB = Raw<float>();
    });
  }

  void Read(MshLight& light) {
    using enum MshLightChunk;
    light.name = Name();
    ReadChildren<MshLightChunk>(in_, [&](auto id) {
      if (id == Type) light.type = Raw<MshLightType>();
      if (id == Position) light.position = Raw<Vector3>();
      if (id == Direction) light.direction = Raw<Vector3>();
      if (id == Ambient) light.ambient = Raw<Vector3>();
      if (id == Diffuse) light.diffuse = Raw<Vector3>();
      if (id == Specular) light.specular = Raw<Vector3>();
    });
  }

  void Read(MshObject& object) {
    using enum MshObjectChunk;
    object.name = Name();
    ReadChildren<MshObjectChunk>(in_, [&](auto id) {
      if (id == Lods) ReadList(object.lods);
      if (id == Properties) ReadList(object.properties);
      if (id == ClipLength) object.clipLength = Raw<float>();
      if (id == SecondText) object.secondText = Name();
    });
  }

  void Read(MshLod& lod) {
    using enum MshLodChunk;
    ReadChildren<MshLodChunk>(in_, [&](auto id) {
      if (id == Value) lod.levelValue = Raw<float>();
      if (id == FramesPerSecond) lod.framesPerSecond = Raw<float>();
      if (id == Origins) lod.origins = Array<Vector3>();
      if (id == Box) {
        // One chunk holds both corners, so the order of these reads matters.
        lod.boxMin = Raw<Vector3>();
        lod.boxMax = Raw<Vector3>();
      }
      if (id == Meshes) {
        lod.meshes.clear();
        // The number of origins is the number of frames, which the meshes need to read their
        // matrices and build their tables. Origins therefore has to come before Meshes; otherwise
        // the count is 0.
        UpdateList(lod.meshes, [&](MshLodMesh& mesh) { Read(mesh, static_cast<int>(lod.origins.size())); });
      }
    });
  }

  void Read(MshLodMesh& mesh, int frameCount) {
    using enum MshLodMeshChunk;
    mesh.name = Name();
    // Gathers the tables as they come, in whatever order, because they can be split into frames
    // and parts only when all are there.
    MshPackedFrames packed;
    ReadChildren<MshLodMeshChunk>(in_, [&](auto id) {
      if (id == Parts) ReadPartTables(packed);
      if (id == VertexCounts) packed.vertexCounts = RemainingIntegers();
      if (id == FaceCounts) packed.faceCounts = RemainingIntegers();
      // Counted in bytes, not vertices, since the parts have flags of their own and may differ in
      // stride. Faces have one size and are counted as items.
      if (id == Vertices) packed.vertexBytes = ArrayBytes(1);
      if (id == Faces) packed.faceBytes = ArrayBytes(sizeof(MshFace));
      if (id == Lights) mesh.lightIndices = LightIndices();
      if (id == Matrices) {
        mesh.kind = MshMeshKind::MatrixFrames;
        // This chunk has no count of its own; it holds one matrix for each frame.
        mesh.matrices = in_.Content().ReadArray<Matrix4>(frameCount);
      }
    });
    // Tables that do not fit together make the whole file count as damaged.
    if (!mesh.BuildFrameTables(packed, frameCount)) in_.Fail();
  }

  void ReadPartTables(MshPackedFrames& packed) {
    packed.materialIndices.clear();
    packed.partFlags.clear();
    UpdateList(packed.materialIndices, [&](int& materialIndex) {
      // The flags run parallel to the material indices, so an entry is added even if the part
      // names none. Such a part is taken as unlit.
      uint32_t& flags = packed.partFlags.emplace_back(kMshUnlitVertex);
      ReadChildren<MshPartChunk>(in_, [&](auto id) {
        if (id == MshPartChunk::Material) materialIndex = Raw<int>();
        if (id == MshPartChunk::VertexFlags) flags = Raw<uint32_t>();
      });
    });
    // A part that could not be entered added no flags; this brings both lists back to one length.
    packed.partFlags.resize(packed.materialIndices.size());
  }

  void Read(MshProperty& property) {
    // The chunk id is the type of the value. With an Empty chunk, an unknown type or a text that
    // is too long, the value stays as it was.
    const MshPropertyChunk type{in_.GetChunkId()};
    property.name = Name();
    if (type == MshPropertyChunk::Integer) property.value = Raw<int>();
    if (type == MshPropertyChunk::Float) property.value = Raw<float>();
    if (type != MshPropertyChunk::Text) return;
    // The length is a raw integer here, whereas other texts take theirs through ReadInt.
    if (const auto text = Text(Raw<int>())) property.value = *text;
  }

  void Read(MshModifier& modifier) {
    // Left unset rather than empty when there is no name, because the loader takes an unset file
    // to mean that the modifier works on its own scene.
    if (in_.GetChunkName()) modifier.sourceFile = Name();
    ReadChildren<MshModifierChunk>(in_, [&](auto id) {
      if (id == MshModifierChunk::Items) ReadList(modifier.items);
      if (id == MshModifierChunk::Sources) ReadList(modifier.sources);
    });
  }

  void Read(MshModifierItem& item) {
    using enum MshModifierItemChunk;
    ReadChildren<MshModifierItemChunk>(in_, [&](auto id) {
      if (id == Source) item.sourceIndex = Raw<int>();
      if (id == BoxMin) item.lattice.boxMin = Raw<Vector3>();
      if (id == BoxMax) item.lattice.boxMax = Raw<Vector3>();
      // Matrix and Lattice both set the kind, so the later chunk decides. The box corners may come
      // before or after the grid.
      if (id == Matrix) {
        item.kind = MshModifierKind::Matrix;
        item.matrix = Raw<Matrix4>();
      }
      if (id == Lattice) {
        item.kind = MshModifierKind::Lattice;
        ReadGrid(item.lattice);
      }
    });
  }

  void ReadGrid(MshLatticeDeformer& lattice) {
    lattice.nx = Raw<int>();
    lattice.ny = Raw<int>();
    lattice.nz = Raw<int>();
    // One layer is checked before nz is multiplied in. A layer of 2,000,000,000 by 2,000,000,000
    // points still fits 64 bits, but three such layers would not.
    const int64_t layer = int64_t{lattice.nx} * lattice.ny;
    if (!lattice.HasGrid() || !in_.Content().Expect(layer, sizeof(Vector3))) return;
    lattice.points = in_.Content().ReadArray<Vector3>(layer * lattice.nz);
  }

  void Read(MshStringList& list) {
    list.name = Name();
    ReadList(list.strings);
  }

  void Read(MshPointSet& set) {
    using enum MshPointSetChunk;
    set.name = Name();
    ReadChildren<MshPointSetChunk>(in_, [&](auto id) {
      if (id == Value) set.value = Raw<int>();
      if (id == Points) set.points = Array<Vector3>();
      if (id == Properties) ReadList(set.properties);
      if (id == SecondText) set.secondText = Name();
    });
  }

  void Read(std::optional<MshIndexTable>& table) {
    ReadChildren<MshIndexChunk>(in_, [&](auto id) {
      if (id == MshIndexChunk::First) {
        table = MshIndexTable{Array<uint32_t>()};
        // The second column starts as zeros, so both have one length even if no usable Second
        // chunk follows.
        table->second.resize(table->first.size());
      }
      // A Second chunk ahead of First is ignored, as there is no table yet to match it with.
      if (id != MshIndexChunk::Second || !table) return;
      const int count = in_.ReadInt();
      // A count that differs is passed over without failing the file: with 3 entries in First and
      // 2 in Second, the second column stays 0, 0, 0.
      if (count == std::ssize(table->first)) table->second = in_.Content().ReadArray<uint32_t>(count);
    });
  }

  ChunkReader& in_;
  std::string textureDirectory_;
};

}  // namespace

bool MshReadScene(ChunkReader& reader, std::string_view textureDirectory, MshScene& scene) {
  // A file without a single chunk counts as damaged, not as an empty scene.
  if (reader.AtEnd()) return false;
  if (reader.EnterChunk()) SceneReader(reader, textureDirectory).Read(scene);
  reader.LeaveChunk();
  // Asked after the outer chunk is left, so trouble noted while leaving it counts too.
  return !reader.Failed();
}

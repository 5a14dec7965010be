/*
 * Carries out a modifier: it copies named objects into a scene and bends the copies that have a
 * lattice. Apply first takes a private copy of each source object it finds and, if the source is
 * another scene, has MaterialCarrier renumber the materials in that copy. Only then does it add
 * objects, one for each usable item. The lattice works on points in the object's space, so
 * vertices are shifted by the level's origin before and after.
 */
#include "scene/modifier.h"

#include "core/numbers.h"
#include "scene/scene.h"

namespace {

// Marks a material or texture not yet looked up, and is also compared with the result of the
// scene's searches by name.
constexpr int kNotCarried = -1;
constexpr const char* kStandInPicture = "Null.tga";

struct GridPlace {
  int cell = 0;
  float fraction = 0;
};

// Needs at least two points. With 5 points over an extent of 10, offset 6 gives 2.4: cell 2,
// fraction 0.4. Offset 12 gives 4.8, but the cell stops at 3 and the fraction becomes 1.8, which
// carries the last cell on past the box. A flat axis uses coordinate 0 and so avoids dividing by
// zero.
GridPlace PlaceOnAxis(float offset, float extent, int pointCount) {
  const float coordinate = extent == 0 ? 0 : static_cast<float>(pointCount - 1) * offset / extent;
  const int cell = std::clamp(ToInt(coordinate), 0, pointCount - 2);
  return {cell, coordinate - static_cast<float>(cell)};
}

// Finds or adds, in one scene, the materials and textures of another.
class MaterialCarrier {
 public:
  MaterialCarrier(MshScene& scene, const MshScene& source)
      : scene_(scene),
        source_(source),
        materials_(source.materials.size(), kNotCarried),
        textures_(source.textures.size(), kNotCarried) {}

  void CarryMaterialsOf(MshObject& object) {
    for (MshLod& lod : object.lods) {
      ForEachPart(lod, [&](MshMeshPart& part) { part.materialIndex = CarryMaterial(part.materialIndex); });
    }
  }

 private:
  int CarryMaterial(int index) {
    if (!IsIndexOf(index, materials_)) return kNotCarried;
    // Remembers the result for each source index, so parts that share a material search and add
    // just once.
    int& carried = materials_[index];
    if (carried != kNotCarried) return carried;

    MshMaterial material = source_.materials[index];
    for (int i = 0; i < material.stageCount; ++i) {
      material.stages[i].textureIndex = CarryTexture(material.stages[i].textureIndex);
    }
    // A material of the same name already in the scene wins, and the source's settings are then
    // not copied.
    carried = scene_.FindMaterial(material.name);
    if (carried == kNotCarried) {
      carried = scene_.AddMaterial(material.name);
      scene_.materials[carried] = material;
    }
    return carried;
  }

  int CarryTexture(int index) {
    if (!IsIndexOf(index, textures_)) return index;
    int& carried = textures_[index];
    const MshTexture& original = source_.textures[index];
    if (carried == kNotCarried) carried = scene_.FindTexture(original.name);
    if (carried == kNotCarried) {
      carried = scene_.AddTexture(original.name);
      MshTexture& texture = scene_.GetTexture(carried) = original;
      // Gives a texture without frames one picture, so that there is a file to open.
      if (texture.FrameCount() == 0) texture.frameNames = texture.frameFiles = {kStandInPicture};
    }
    return carried;
  }

  MshScene& scene_;
  const MshScene& source_;
  std::vector<int> materials_;
  std::vector<int> textures_;
};

}  // namespace

Vector3 MshLatticeDeformer::Deform(const Vector3& point) const {
  if (!HasGrid()) return point;
  const Vector3 offset = point - boxMin;
  const Vector3 extent = boxMax - boxMin;
  const GridPlace x = PlaceOnAxis(offset.x, extent.x, nx);
  const GridPlace y = PlaceOnAxis(offset.y, extent.y, ny);
  const GridPlace z = PlaceOnAxis(offset.z, extent.z, nz);

  // Blends two neighbours along x, then two such results along y, then two along z, so eight
  // points shape the result. With nx = 3 and ny = 4, cell 1 in row 2 of layer 1 starts at (1 * 4 +
  // 2) * 3 + 1 = 19.
  const auto alongX = [&](int j, int k) {
    const int first = (k * ny + j) * nx + x.cell;
    return Lerp(points[first], points[first + 1], x.fraction);
  };
  const auto alongY = [&](int k) { return Lerp(alongX(y.cell, k), alongX(y.cell + 1, k), y.fraction); };
  return Lerp(alongY(z.cell), alongY(z.cell + 1), z.fraction);
}

void MshLatticeDeformer::Deform(MshLod& lod) const {
  if (!HasGrid()) return;
  const Vector3 origin = lod.Origin();
  ForEachPart(lod, [&](MshMeshPart& part) {
    // All frames use the level's first origin, and the origins themselves don't change.
    for (int i = 0; i < part.VertexCount(); ++i) part.SetPosition(i, Deform(part.GetPosition(i) + origin) - origin);
  });
}

void MshModifier::Apply(MshScene& scene, const MshScene& source) const {
  MaterialCarrier carrier(scene, source);
  // Copies are taken before any object is added. When the source is the scene itself, growing its
  // object list could move the objects, and added copies could be found as sources.
  std::vector<std::optional<MshObject>> originals(sources.size());
  for (size_t i = 0; i < sources.size(); ++i) {
    const int index = source.FindObjectIndex(sources[i].objectName);
    if (index < 0) continue;
    originals[i] = source.objects[index];
    if (&source != &scene) carrier.CarryMaterialsOf(*originals[i]);
  }

  for (const MshModifierItem& item : items) {
    // An item whose source is out of range or was not found is skipped, and adds no object.
    if (!IsIndexOf(item.sourceIndex, originals) || !originals[item.sourceIndex]) continue;
    MshObject& copy = scene.objects.emplace_back();
    copy.CopyFrom(*originals[item.sourceIndex]);
    if (item.kind != MshModifierKind::Lattice) continue;
    for (MshLod& lod : copy.lods) item.lattice.Deform(lod);
  }
}

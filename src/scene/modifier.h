#pragma once

#include <optional>
#include <string>
#include <vector>

#include "scene/mesh.h"

struct MshScene;

// Bends what lies in a box: a regular grid over the box is moved onto the control points.
struct MshLatticeDeformer {
  int nx = 0;
  int ny = 0;
  int nz = 0;
  // x runs fastest, then y, then z.
  std::vector<Vector3> points;
  Vector3 boxMin;
  Vector3 boxMax;

  // It takes two points on every axis to make a cell.
  bool HasGrid() const { return nx >= 2 && ny >= 2 && nz >= 2; }
  // Points outside the box continue the nearest cell.
  Vector3 Deform(const Vector3& point) const;
  void Deform(MshLod& lod) const;

  bool operator==(const MshLatticeDeformer&) const = default;
};

enum class MshModifierKind { None, Matrix, Lattice };

struct MshModifierItem {
  int sourceIndex = -1;
  MshModifierKind kind = MshModifierKind::None;
  MshLatticeDeformer lattice;
  // Kept, but not applied to the copy.
  Matrix4 matrix;

  bool operator==(const MshModifierItem&) const = default;
};

struct MshModifierSource {
  std::string objectName;

  bool operator==(const MshModifierSource&) const = default;
};

// Copies objects into a scene while it loads, one for each item.
struct MshModifier {
  // Without one, the objects are the scene's own.
  std::optional<std::string> sourceFile;
  std::vector<MshModifierItem> items;
  std::vector<MshModifierSource> sources;

  // The source may be the scene itself. If it is not, materials and textures come along, matched by name.
  void Apply(MshScene& scene, const MshScene& source) const;

  bool operator==(const MshModifier&) const = default;
};

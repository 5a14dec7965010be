#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "scene/material.h"
#include "scene/mesh.h"
#include "scene/modifier.h"
#include "scene/path.h"

struct MshProperty {
  std::string name;
  std::variant<std::monostate, int, float, std::string> value;

  bool operator==(const MshProperty&) const = default;
};

// A thing to draw, or one clip of an animated thing.
struct MshObject {
  std::string name;
  std::string secondText;
  float clipLength = 0;
  // The finest first.
  std::vector<MshLod> lods;
  std::vector<MshProperty> properties;

  const MshProperty* FindProperty(std::string_view propertyName) const;
  void CopyFrom(const MshObject& other) { *this = other; }

  bool operator==(const MshObject&) const = default;
};

enum class MshLightType { None, Point, Spot, Directional };

// Colours are red, green and blue from 0 to 1.
struct MshLight {
  std::string name;
  MshLightType type = MshLightType::None;
  Vector3 ambient;
  Vector3 diffuse;
  Vector3 specular;
  Vector3 position;
  Vector3 direction;

  bool operator==(const MshLight&) const = default;
};

struct MshNameEntry {
  std::string text;

  bool operator==(const MshNameEntry&) const = default;
};

// In a racecourse this places an actor: valueA is its entry in the scene's names, and valueB its size.
struct MshPropertyItem {
  std::string name;
  int valueA = 0;
  Vector3 vector;
  float valueB = 0;

  bool operator==(const MshPropertyItem&) const = default;
};

struct MshPropertySet {
  std::string name;
  Vector3 position;
  int value = 0;
  std::vector<MshPropertyItem> items;

  bool operator==(const MshPropertySet&) const = default;
};

struct MshStringList {
  std::string name;
  std::vector<std::string> strings;

  bool operator==(const MshStringList&) const = default;
};

struct MshPointSet {
  std::string name;
  std::string secondText;
  int value = 0;
  std::vector<Vector3> points;
  std::vector<MshProperty> properties;

  bool operator==(const MshPointSet&) const = default;
};

// Two arrays of the same length.
struct MshIndexTable {
  std::vector<uint32_t> first;
  std::vector<uint32_t> second;

  bool operator==(const MshIndexTable&) const = default;
};

enum class MshCopyRelease { KeepBlendedFaces, Everything };

// What of a part's geometry something still reads.
struct MshPartUse {
  bool vertices = false;
  bool faces = false;
};

// Everything in one mesh file. Lookups by name heed case, and give the first match or -1.
struct MshScene {
  std::string fileName;
  std::vector<MshTexture> textures;
  std::vector<MshMaterial> materials;
  std::vector<MshMesh> meshes;
  std::vector<MshObject> objects;
  std::vector<MshLight> lights;
  std::vector<MshNameEntry> names;
  std::vector<MshPropertySet> propertySets;
  std::vector<MshStringList> stringLists;
  std::vector<MshPointSet> pointSets;
  std::vector<MshModifier> modifiers;
  MshPath path;
  std::optional<MshIndexTable> indexTable;
  bool pathGeometryUnwanted = false;

  // Before loading: the path's curves are then left in the file.
  void SetPathGeometryUnwanted() { pathGeometryUnwanted = true; }
  const MshPath& GetPath() const { return path; }

  int AddObject(std::string_view name);
  int AddMaterial(std::string_view name);
  int AddTexture(std::string_view name);
  int FindObjectIndex(std::string_view name) const;
  int FindMaterial(std::string_view name) const;
  int FindTexture(std::string_view name) const;

  MshObject& GetObject(int index) { return objects.at(index); }
  MshTexture& GetTexture(int index) { return textures.at(index); }
  const MshLight& GetLight(int index) const { return lights.at(index); }
  int GetNameCount() const { return static_cast<int>(names.size()); }
  const std::string& GetName(int index) const { return names.at(index).text; }
  int GetPropertySetCount() const { return static_cast<int>(propertySets.size()); }
  const MshPropertySet& GetPropertySet(int index) const { return propertySets.at(index); }

  // These two use up the flat meshes: as the frames of one object, or as an object each.
  void BuildAnimatedObject(std::string_view objectName, std::string_view meshName, float framesPerSecond);
  void BuildObjectPerMesh();
  // Replaces all objects by one, unless any of them is animated.
  void MergeIntoWorldObject();
  // Also centres each flat mesh on its position.
  void ComputeBounds();
  // Drops the objects' geometry once the device holds it, except for what `useOf` says is still read.
  void ReleaseMeshCopies(MshCopyRelease release, const std::function<MshPartUse(const MshMeshPart&)>& useOf = nullptr);

  bool operator==(const MshScene&) const = default;
};

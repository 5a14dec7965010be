#pragma once

#include <deque>
#include <string>

#include "core/vector3.h"
#include "graphics/display_list.h"
#include "graphics/material_state.h"
#include "sprites/kit.h"

class MshRenderLod;
struct MshRenderObject;

// A mesh of a kit. The level of detail that is selected holds for every sprite that shows it.
class MeshLod final : public HandleTarget {
 public:
  MeshLod(Kit& kit, MshRenderObject& object);
  ~MeshLod() override { ReleaseDeviceObjects(); }

  // Each does nothing the second time.
  void CreateDeviceObjects();
  void ReleaseDeviceObjects();

  int GetLodCount() const;
  int GetLod() const { return level_; }
  // Takes the nearest level there is.
  void SetLod(int index);

  // Of the selected level; the corner is relative to its centre.
  Vector3 GetBoxMin() const;
  Vector3 GetSize() const;
  // Brings the centre of the finest level to the origin.
  Vector3 GetPivotOffset() const;

  Kit& GetKit() const { return kit_; }
  const std::string& GetName() const;
  const DisplayList& GetDrawList() const { return drawList_; }

 private:
  MshRenderLod* FindLevel(int index) const;

  Kit& kit_;
  MshRenderObject& object_;
  bool created_ = false;
  int level_ = 0;
  DisplayList drawList_;
};

// The objects of a mesh file, for mesh sprites.
class MeshKit final : public Kit {
 public:
  using Kit::Kit;

  // Before loading: all the objects become one.
  void SetWorld() { world_ = true; }
  bool Load(std::string_view file) override;

  int GetMeshCount() const { return static_cast<int>(meshes_.size()); }
  MeshLod* GetMesh(int index);
  MeshLod* FindMesh(std::string_view name);

  void DisableZBuffer() { SetDepthMode(DepthMode::Off); }
  void EnableZBuffer() { SetDepthMode(DepthMode::TestAndWrite); }

 private:
  void UploadGeometry() override;
  void ReleaseGeometry() override;
  void SetDepthMode(DepthMode mode);

  bool world_ = false;
  std::deque<MeshLod> meshes_;
};

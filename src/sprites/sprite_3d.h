#pragma once

#include "core/matrix4.h"
#include "sprites/sprite.h"

class MeshLod;

// A mesh of a kit, seen through the menu camera, in which a unit at depth 0 is a pixel.
class Sprite3D final : public Sprite {
 public:
  using Sprite::Sprite;

  void ForgetKit(const Kit& kit) override;

  void SetMesh(MeshLod& mesh);
  MeshLod* GetMesh() const { return mesh_; }

  // These three turn the mesh about its centre.
  void Rotate(float a, float b, float c) override;
  void RelativeRotate(Axis axis, float angle);
  void RelativePreRotate(Axis axis, float angle);

  // These three act on the mesh once it is in its place.
  void MoveWorld(const Vector3& step);
  void RotateWorld(Axis axis, float angle);
  void PreRotateWorld(Axis axis, float angle);

  // A container has the last word on x and y.
  void MoveXY(float dx, float dy);
  void MoveZ(float dz);
  void ScaleZ(float scale);
  float GetZ() const { return position_.z; }
  float GetZScale() const { return scaleZ_; }

  const Matrix4& GetFinalMatrix() const { return final_; }

 private:
  void Build(const std::optional<SpriteLayout>& layout) override;
  void Change(Matrix4& matrix, const Matrix4& value);

  MeshLod* mesh_ = nullptr;
  Vector3 position_;
  float scaleZ_ = 1;
  Matrix4 rotation_;
  Matrix4 worldOffset_;
  Matrix4 final_;
};

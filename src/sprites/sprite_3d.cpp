/*
 * Places a mesh in a container's layout and combines its pivot, scale, rotation, position and
 * world offset into the one matrix its draw list loads. The setters store their part and queue a
 * rebuild, and Build works out the final matrix from all of them. Layout is reckoned with y down,
 * the mesh's space with y up, so y is flipped against the viewport height.
 */
#include "sprites/sprite_3d.h"

#include "sprites/menu_engine.h"
#include "sprites/mesh_kit.h"

namespace {

// A mesh does not shrink to fit: it takes that for an alignment it does not know.
bool IsMeshAlignment(Alignment alignment) { return alignment >= Alignment::Start && alignment <= Alignment::Fit; }

// From where the box starts to where the mesh's centre goes.
AxisPlacement PlaceCentre(AxisPlacement box, Alignment alignment, float boxMin, float layoutScale) {
  // A box that starts at 100 with boxMin -20 and scale 1 has its centre at 120. The check relies
  // on Shrink being the last enumerator.
  return IsMeshAlignment(alignment) ? AxisPlacement{box.Apply(-boxMin), box.scale} : AxisPlacement{0, layoutScale};
}

}  // namespace

void Sprite3D::ForgetKit(const Kit& kit) {
  if (!mesh_ || &mesh_->GetKit() != &kit) return;
  mesh_ = nullptr;
  drawList_.Clear();
}

// The matrix is loaded before the mesh's own commands. The list keeps the address of final_, so a
// rebuild moves the mesh without touching the list.
void Sprite3D::SetMesh(MeshLod& mesh) {
  mesh_ = &mesh;
  mesh.CreateDeviceObjects();
  drawList_.Clear();
  drawList_.Add({DisplayCommand::LoadMatrix, &final_});
  drawList_.Add({DisplayCommand::EnableSortedDraws});
  drawList_.Add(mesh.GetDrawList().Run());
  drawList_.Add({DisplayCommand::FlushSortedDraws});
  drawList_.Add({DisplayCommand::DisableSortedDraws});
  Invalidate();
}

void Sprite3D::Change(Matrix4& matrix, const Matrix4& value) {
  matrix = value;
  Invalidate();
}

void Sprite3D::Rotate(float a, float b, float c) {
  Change(rotation_, MatrixAxisRotation(Axis::Z, c) * MatrixAxisRotation(Axis::Y, b) * MatrixAxisRotation(Axis::X, a));
}

void Sprite3D::RelativeRotate(Axis axis, float angle) {
  Change(rotation_, rotation_ * MatrixAxisRotation(axis, angle));
}

// Multiplying on the left turns the mesh before its present rotation, about its own axes;
// RelativeRotate turns it afterwards, about fixed ones.
void Sprite3D::RelativePreRotate(Axis axis, float angle) {
  Change(rotation_, MatrixAxisRotation(axis, angle) * rotation_);
}

void Sprite3D::MoveWorld(const Vector3& step) { Change(worldOffset_, worldOffset_ * MatrixTranslation(step)); }

// Comes after the position, so it swings the mesh about the origin of the menu space, not about
// its centre.
void Sprite3D::RotateWorld(Axis axis, float angle) {
  Change(worldOffset_, worldOffset_ * MatrixAxisRotation(axis, angle));
}

void Sprite3D::PreRotateWorld(Axis axis, float angle) {
  Change(worldOffset_, MatrixAxisRotation(axis, angle) * worldOffset_);
}

void Sprite3D::MoveXY(float dx, float dy) {
  position_ += {dx, -dy, 0};
  Invalidate();
}

void Sprite3D::MoveZ(float dz) {
  position_.z += dz;
  Invalidate();
}

void Sprite3D::ScaleZ(float scale) {
  scaleZ_ = scale;
  Invalidate();
}

void Sprite3D::Build(const std::optional<SpriteLayout>& layout) {
  // Without a container or a mesh the last final matrix stays as it was.
  if (!layout || !mesh_) return;
  const Vector3 size = mesh_->GetSize();
  const SpritePlacement box = AlignAxes(*layout, {size.x, size.y});
  AxisPlacement x = PlaceCentre(box.x, layout->horizontal, mesh_->GetBoxMin().x, layout->scale);
  AxisPlacement y = PlaceCentre(box.y, layout->vertical, mesh_->GetBoxMin().y, layout->scale);
  // The centres were found with each axis's own scale, so a fitted mesh stays in the middle. A 50
  // by 50 mesh in a room of 200 by 100 at 0, 0 has its centre at 100, 50 and scales 4 and 2, and
  // both become 2.
  if (layout->KeepsAspect()) x.scale = y.scale = std::min(x.scale, y.scale);

  position_.x = x.start;
  position_.y = static_cast<float>(engine_.GetViewportHeight()) - y.start;
  if (layout->scale != 1) ScaleZ(layout->scale);

  const Matrix4 scale = MatrixFromAxes({x.scale, 0, 0}, {0, y.scale, 0}, {0, 0, scaleZ_}, {});
  // Factors apply from left to right: scale and rotation work about the origin, so the pivot has
  // to be brought there first and the position added after.
  final_ = MatrixTranslation(mesh_->GetPivotOffset()) * scale * rotation_ * MatrixTranslation(position_) * worldOffset_;
}

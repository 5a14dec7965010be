/*
 * Keeps the world, view and projection matrices and derives from them what the draw state and the
 * vertex shaders read. The setters copy a matrix and mark it changed, so Update works out the
 * products once however many changes came before it. When nothing has changed Update writes
 * nothing, so it relies on being handed the same state each time. LoadShaderConstants takes the
 * combined matrix from that state, and so has to run after Update.
 */
#include "graphics/renderer/transforms.h"

#include "graphics/render_primitive.h"

namespace {

// A matrix fills four registers from its first one, so the matrices take 0 to 3, 5 to 8 and 11 to
// 14, clear of the single vectors at 4 and 9.
constexpr int kWorldViewProjectionRegister = 0;
constexpr int kViewDirectionRegister = 4;
constexpr int kInverseWorldRegister = 5;
constexpr int kCommonNumbersRegister = 9;
constexpr int kWorldRegister = 11;

Matrix4 Transposed(const Matrix4& matrix) {
  Matrix4 result;
  for (int i = 0; i < 16; ++i) result[i] = matrix[i % 4 * 4 + i / 4];
  return result;
}

// The inverse transpose of the axes, which keeps normals upright under any scale, however small.
Matrix4 NormalTransform(const Matrix4& matrix) {
  const Vector3 x = matrix.Row(0), y = matrix.Row(1), z = matrix.Row(2);
  // For a uniform scale of 2 the cross products have length 4 and the determinant is 8, so each
  // axis comes out at 4 / 8 = 0.5. Only a determinant of exactly 0 skips the division.
  const float determinant = x.Dot(y.Cross(z));
  const float scale = determinant == 0 ? 1 : 1 / determinant;
  return MatrixFromAxes(y.Cross(z) * scale, z.Cross(x) * scale, x.Cross(y) * scale, {});
}

// Covers the three axes only. A caller that needs the whole inverse has to set the position
// itself.
Matrix4 InverseOfAxes(const Matrix4& matrix) { return Transposed(NormalTransform(matrix)); }

void LoadRows(const Matrix4& matrix, int firstRegister, platform::DrawState& state) {
  for (int i = 0; i < 16; ++i) state.constants[firstRegister + i / 4][i % 4] = matrix[i];
}

}  // namespace

void Transforms::Load(const Matrix4& base) {
  givenBase_ = &base;
  stack_.Load(base);
  ApplyTop();
}

void Transforms::Pop() {
  stack_.Pop();
  ApplyTop();
}

void Transforms::SetWorld(const Matrix4& world) {
  world_ = world;
  changed_ = true;
}

void Transforms::SetView(const Matrix4& view) {
  givenView_ = &view;
  view_ = view;
  changed_ = viewChanged_ = true;
}

void Transforms::SetProjection(const Matrix4& projection) {
  givenProjection_ = &projection;
  projection_ = projection;
  changed_ = true;
}

void Transforms::Update(platform::DrawState& state) {
  if (!changed_) return;
  const Matrix4 worldView = world_ * view_;
  state.worldView = worldView.m;
  state.worldViewProjection = (worldView * projection_).m;
  state.normalTransform = NormalTransform(worldView).m;
  // This depends on the view alone, so a new world matrix does not cause it to be worked out
  // again.
  if (viewChanged_) state.reflectionTransform = InverseOfAxes(view_).m;
  changed_ = viewChanged_ = false;
}

void Transforms::LoadShaderConstants(const VertexShaderDesc& shader, platform::DrawState& state) const {
  if (shader.wantsWorldViewProjection) {
    // Transposed, each register holds one column, and a row vector is transformed by four dot
    // products.
    LoadRows(Transposed({state.worldViewProjection}), kWorldViewProjectionRegister, state);
  }
  if (shader.wantsViewDirection) state.constants[kViewDirectionRegister] = {0, 0, -1, 0};
  if (shader.wantsInverseWorld) {
    Matrix4 inverse = InverseOfAxes(world_);
    // The inverse must undo the move after undoing the axes: with a scale of 2 and a position of
    // 6, the inverse has a scale of 0.5 and a position of -3.
    inverse.SetPosition(-inverse.TransformDirection(world_.Position()));
    LoadRows(inverse, kInverseWorldRegister, state);
  }
  if (shader.wantsCommonNumbers) state.constants[kCommonNumbersRegister] = {0, 0.5f, 1, -1};
  if (shader.wantsWorld) LoadRows(Transposed(world_), kWorldRegister, state);
}

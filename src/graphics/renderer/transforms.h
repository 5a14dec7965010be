#pragma once

#include "core/matrix_stack.h"
#include "platform/device/draw_state.h"

struct VertexShaderDesc;

// The world, view and projection matrices. Each is copied as its command runs.
class Transforms {
 public:
  void Load(const Matrix4& base);
  void Push(const Matrix4& local) { stack_.Push(local); }
  void Pop();
  void ApplyTop() { SetWorld(stack_.Top()); }
  void SetWorld(const Matrix4& world);
  void SetView(const Matrix4& view);
  void SetProjection(const Matrix4& projection);

  const Matrix4& Top() const { return stack_.Top(); }
  const Matrix4& World() const { return world_; }
  const Matrix4& View() const { return view_; }
  // The senders' own matrices; null until one is given.
  const Matrix4* GivenBase() const { return givenBase_; }
  const Matrix4* GivenView() const { return givenView_; }
  const Matrix4* GivenProjection() const { return givenProjection_; }

  // Works out what follows from the matrices, if they have changed.
  void Update(platform::DrawState& state);
  void LoadShaderConstants(const VertexShaderDesc& shader, platform::DrawState& state) const;

 private:
  static constexpr size_t kStackDepth = 16;

  MatrixStack stack_{kStackDepth};
  Matrix4 world_;
  Matrix4 view_;
  Matrix4 projection_;
  const Matrix4* givenBase_ = nullptr;
  const Matrix4* givenView_ = nullptr;
  const Matrix4* givenProjection_ = nullptr;
  bool changed_ = true;
  bool viewChanged_ = true;
};

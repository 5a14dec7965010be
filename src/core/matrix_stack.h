#pragma once

#include <vector>

#include "core/matrix4.h"

// Nested transforms over a base matrix, which starts as the identity and is never popped.
class MatrixStack {
 public:
  explicit MatrixStack(size_t capacity) : matrices_(capacity + 1) {}

  const Matrix4& Top() const { return matrices_[top_]; }

  void Load(const Matrix4& base) {
    matrices_.front() = base;
    top_ = 0;
    overflow_ = 0;
  }

  // A push that finds no room is only counted, so that its pop leaves the others in step.
  void Push(const Matrix4& local) {
    if (top_ + 1 == matrices_.size()) {
      ++overflow_;
      return;
    }
    matrices_[top_ + 1] = local * Top();
    ++top_;
  }

  void Pop() {
    if (overflow_ > 0) {
      --overflow_;
    } else if (top_ > 0) {
      --top_;
    }
  }

 private:
  std::vector<Matrix4> matrices_;
  size_t top_ = 0;
  size_t overflow_ = 0;
};

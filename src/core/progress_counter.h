#pragma once

#include <functional>
#include <utility>

// Counts work done and moves a progress bar to match, when there is one.
class ProgressCounter {
 public:
  explicit ProgressCounter(std::function<void(int position)> moveBar = nullptr) : moveBar_(std::move(moveBar)) {}

  void Add(int amount) {
    total_ += amount;
    if (moveBar_) moveBar_(total_);
  }
  int Total() const { return total_; }

 private:
  std::function<void(int)> moveBar_;
  int total_ = 0;
};

#pragma once

#include <cstddef>

// Counts this thread's calls of operator new since it was made.
class AllocationCounter {
 public:
  AllocationCounter();
  size_t Count() const;
  size_t Bytes() const;

 private:
  size_t countAtStart_;
  size_t bytesAtStart_;
};

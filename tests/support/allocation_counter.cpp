/*
 * Replaces the global operator new to add up calls and bytes per thread; a counter reports the
 * difference from its start. Frees are not subtracted.
 */
#include "tests/support/allocation_counter.h"

#include <cstdlib>
#include <new>

namespace {

thread_local size_t totalCount = 0;
thread_local size_t totalBytes = 0;

}  // namespace

AllocationCounter::AllocationCounter() : countAtStart_(totalCount), bytesAtStart_(totalBytes) {}

size_t AllocationCounter::Count() const { return totalCount - countAtStart_; }

size_t AllocationCounter::Bytes() const { return totalBytes - bytesAtStart_; }

void* operator new(size_t size, const std::nothrow_t&) noexcept {
  ++totalCount;
  totalBytes += size;
  // malloc(0) may return null, which the throwing form would take for a failure.
  return std::malloc(size > 0 ? size : 1);
}

void* operator new(size_t size) {
  if (void* memory = operator new(size, std::nothrow)) return memory;
  throw std::bad_alloc();
}

void operator delete(void* memory) noexcept { std::free(memory); }

void operator delete(void* memory, size_t) noexcept { std::free(memory); }

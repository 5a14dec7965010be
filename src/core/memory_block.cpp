/*
 * Puts the block interface on top of the C heap: blocks hold no memory of their own here, and
 * every allocation goes to malloc or realloc.
 */
#include "core/memory_block.h"

#include <algorithm>
#include <cstdlib>

void* MemAlloc(size_t size) { return std::malloc(size); }

void MemFree(void* memory) { std::free(memory); }

Mem_CBlock& Mem_CBlock::Init(BlockKind /*kind*/, size_t /*nominalSize*/, std::string_view /*name*/) {
  kind_ = BlockKind::Heap;
  return *this;
}

// Only marks the block. Memory it handed out stays allocated until it is freed.
void Mem_CBlock::Release() { kind_ = BlockKind::Released; }

void* Mem_CBlock::AllocEx(size_t size, size_t /*alignment*/, int /*tag*/) { return MemAlloc(size); }

void* Mem_CBlock::Realloc(void* memory, size_t size) { return memory ? std::realloc(memory, size) : Alloc(size); }

void Mem_CBlock::Free(void* memory) { MemFree(memory); }

void Mem_CRegistry::RemoveBlock(const Mem_CBlock& block) {
  // Matches by address, and a block that is not listed changes nothing.
  const auto found = std::ranges::find(blocks_, &block);
  if (found != blocks_.end()) blocks_.erase(found);
}

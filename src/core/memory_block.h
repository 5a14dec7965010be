#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

// Every block passes its requests to the C heap, so memory from any of them may be released through any other.
void* MemAlloc(size_t size);
void MemFree(void* memory);

struct BlockDeleter {
  template <typename T>
  void operator()(T* object) const {
    void* memory = object;
    if constexpr (std::is_polymorphic_v<T>) memory = dynamic_cast<void*>(object);
    object->~T();
    MemFree(memory);
  }
};

// Owns an object that was created in a block.
template <typename T>
using BlockPtr = std::unique_ptr<T, BlockDeleter>;

enum class BlockKind : uint32_t { Released = 0, Default = 0x7AAAAAAA, Heap = 0x7EEEEEEE };

// An owner's identity for memory: it holds one, named and sized for what it expects to need, and creates its parts in
// it.
class Mem_CBlock {
 public:
  Mem_CBlock(std::string_view name, size_t nominalSize, BlockKind kind = BlockKind::Default) {
    Init(kind, nominalSize, name);
  }
  ~Mem_CBlock() { Release(); }
  Mem_CBlock(const Mem_CBlock&) = delete;
  Mem_CBlock& operator=(const Mem_CBlock&) = delete;

  Mem_CBlock& Init(BlockKind kind, size_t nominalSize, std::string_view name);
  void Release();
  BlockKind Kind() const { return kind_; }

  void* AllocEx(size_t size, size_t alignment, int tag);
  void* Alloc(size_t size) { return AllocEx(size, 0, 1); }
  void* Realloc(void* memory, size_t size);
  void Free(void* memory);

  // Null when there is no memory.
  template <typename T, typename... Arguments>
  BlockPtr<T> Create(Arguments&&... arguments);

 private:
  BlockKind kind_ = BlockKind::Released;
};

inline void* BlockAlloc(size_t size, Mem_CBlock& block) { return block.Alloc(size); }
inline void BlockFree(void* memory, Mem_CBlock& block) { block.Free(memory); }

template <typename T, typename... Arguments>
BlockPtr<T> Mem_CBlock::Create(Arguments&&... arguments) {
  static_assert(alignof(T) <= alignof(std::max_align_t));
  void* memory = BlockAlloc(sizeof(T), *this);
  if (!memory) return nullptr;
  try {
    return BlockPtr<T>(new (memory) T(std::forward<Arguments>(arguments)...));
  } catch (...) {
    BlockFree(memory, *this);
    throw;
  }
}

// The program's list of blocks that keep memory of their own. Heap blocks keep none and do not join it.
class Mem_CRegistry {
 public:
  explicit Mem_CRegistry(std::string_view name) : name_(name) {}

  void AddBlock(Mem_CBlock& block) { blocks_.push_back(&block); }
  void RemoveBlock(const Mem_CBlock& block);
  const std::string& Name() const { return name_; }
  const std::vector<Mem_CBlock*>& Blocks() const { return blocks_; }

 private:
  std::vector<Mem_CBlock*> blocks_;
  std::string name_;
};

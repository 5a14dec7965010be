#pragma once

#include <unordered_map>

#include "core/handle.h"
#include "core/memory_block.h"

class VM_CParser;

// Plain file access for the scripts. It owns the streams, buffers and file lists that they have open.
class VM_CFileNatives {
 public:
  explicit VM_CFileNatives(VM_CParser& parser);

 private:
  Handle Keep(BlockPtr<HandleTarget> object);
  void Release(const HandleTarget& object) { objects_.erase(object.GetHandle()); }

  Mem_CBlock block_{"File natives", 0x10000};
  std::unordered_map<Handle, BlockPtr<HandleTarget>> objects_;
};

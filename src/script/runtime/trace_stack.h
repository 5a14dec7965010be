#pragma once

#include <cstddef>
#include <vector>

#include "script/opcodes.h"

class VM_CStringPool;
class VM_CValue;

// A debugging aid that the trace instructions feed: it logs entries, exits and steps while tracing or stepping is on,
// and keeps the names of each frame's variables where a debugger can show them.
class VM_CTraceStack {
 public:
  static constexpr size_t kMaxFrames = 256;
  static constexpr size_t kMaxVariables = 32;

  // The two bases are the running function's.
  void Execute(const VM_CInstruction& instruction, const VM_CStringPool& strings, const VM_CValue* argumentBase,
               const VM_CValue* localBase);

  size_t Depth() const { return frames_.size(); }
  // Drops the frames of a run that was abandoned.
  void Unwind(size_t depth);

 private:
  struct Variables {
    const VM_CValue* base = nullptr;
    std::vector<const char*> names;  // of the slots from the base on

    void Add(const char* name);
  };

  struct Frame {
    const char* function = "";
    Variables arguments;
    Variables locals;
    const char* file = "";
    int line = 0;
  };

  void ExecuteInFrame(const VM_CInstruction& instruction, const VM_CStringPool& strings, Frame& frame);
  void LogPath(const char* arrow) const;

  std::vector<Frame> frames_;
  int traceCounter_ = 0;
  int stepCounter_ = 0;
};

/*
 * Keeps a call stack from the trace instructions and logs from it. Execute handles what needs no
 * frame, such as the counters, the markers and the push of a frame, and passes the rest to
 * ExecuteInFrame for the top one. A push comes first, then the entry that gives the frame its file
 * and line, and the leave pops it.
 */
#include "script/runtime/trace_stack.h"

#include "core/log.h"
#include "script/program.h"

void VM_CTraceStack::Variables::Add(const char* name) {
  if (names.size() < kMaxVariables) names.push_back(name);
}

void VM_CTraceStack::Execute(const VM_CInstruction& instruction, const VM_CStringPool& strings,
                             const VM_CValue* argumentBase, const VM_CValue* localBase) {
  const char* file = frames_.empty() ? "" : frames_.back().file;
  const int line = frames_.empty() ? 0 : frames_.back().line;
  switch (instruction.opcode) {
    // Counts rather than flags, so they nest: after two TRACEON, one TRACEOFF leaves 1 and logging
    // stays on.
    case VM_OP_TRACEON: ++traceCounter_; break;
    case VM_OP_TRACEOFF: --traceCounter_; break;
    case VM_OP_STEPON: ++stepCounter_; break;
    case VM_OP_STEPOFF: --stepCounter_; break;
    case VM_OP_CHECKPOINT: LogPrintf("%s(%d): checkpoint\n", file, line); break;
    case VM_OP_BREAKPOINT: LogPrintf("%s(%d): breakpoint\n", file, line); break;
    case VM_OP_TRACEPUSH:
      if (Depth() < kMaxFrames) frames_.push_back({strings.Get(instruction.payload), {argumentBase}, {localBase}});
      break;
    default:
      if (!frames_.empty()) ExecuteInFrame(instruction, strings, frames_.back());
  }
}

void VM_CTraceStack::ExecuteInFrame(const VM_CInstruction& instruction, const VM_CStringPool& strings, Frame& frame) {
  switch (instruction.opcode) {
    case VM_OP_TRACEARG: frame.arguments.Add(strings.Get(instruction.payload)); break;
    case VM_OP_TRACELOCAL: frame.locals.Add(strings.Get(instruction.payload)); break;
    case VM_OP_LINE:
      // Kept even when nothing is stepping, because checkpoints, breakpoints and LogPath print it
      // later.
      frame.line = instruction.payload;
      if (stepCounter_) LogPrintf("%s(%d):\t *step*\n", frame.file, frame.line);
      break;
    case VM_OP_TRACEENTRY:
      frame.file = strings.Get(instruction.capacity);
      frame.line = instruction.payload;
      LogPath("->");
      break;
    case VM_OP_TRACELEAVE:
      // Logged before the pop, since LogPath reads the top frame and ends the path with the
      // function being left.
      LogPath("<-");
      frames_.pop_back();
      break;
    default: break;
  }
}

void VM_CTraceStack::Unwind(size_t depth) {
  // Without the test, a larger depth would make resize add blank frames.
  if (depth < Depth()) frames_.resize(depth);
}

void VM_CTraceStack::LogPath(const char* arrow) const {
  if (!traceCounter_ && !stepCounter_) return;
  LogPrintf("%s(%d):\t %s ", frames_.back().file, frames_.back().line, arrow);
  for (const Frame& frame : frames_) LogPrintf("/%s", frame.function);
  LogPrintf("\n");
}

#pragma once

class VM_CParser;

// The language's standard library: texts, numbers, bits, colours and the log.
class VM_CStdNatives {
 public:
  explicit VM_CStdNatives(VM_CParser& parser);
};

#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/memory_block.h"

class VM_CParser;

// Named texts that the scripts and the game's rules share, and that other texts refer to as $name. Names match without
// regard to case. It has nothing to do with the system's environment.
class EnvironmentLib {
 public:
  // A reference takes as many of these as follow its $.
  static constexpr std::string_view kNameCharacters =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_%";

  // The table grows when its slots are taken.
  explicit EnvironmentLib(int slotCount) { variables_.reserve(slotCount); }

  void SetVariable(std::string_view name, std::string_view value);
  void DeleteVariable(std::string_view name);
  // At most `capacity` characters. A reference to no variable stays as it is written.
  std::string ExpandVariables(std::string_view text, size_t capacity) const;

  void RegisterNatives(VM_CParser& parser);

 private:
  struct EnvVariable {
    std::string name;
    std::string value;

    void SetValue(std::string_view text) { value = text; }
  };

  EnvVariable* Find(std::string_view name) const;

  Mem_CBlock block_{"Schell Memory Block", 0x80000};
  std::vector<BlockPtr<EnvVariable>> variables_;
};

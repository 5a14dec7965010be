/*
 * Keeps a table of named texts in a memory block of its own and puts them in the place of $name
 * references. Setting, deleting and expanding all go through Find, a linear search; because
 * SetVariable changes an entry that it finds, a name is held only once. The natives keep a pointer
 * to this object, which must outlive the script's calls.
 */
#include "script/natives/environment_lib.h"

#include <algorithm>

#include "platform/text.h"
#include "script/native_binder.h"

namespace {

constexpr size_t kMaxName = 511;
constexpr int kMaxExpansion = 2047;
constexpr size_t kMaxReplaced = 1023;

std::string ReplaceFirst(std::string text, std::string_view search, std::string_view replacement) {
  // An empty search text would match at position 0, so it is ruled out first. Only a text in which
  // something was replaced is cut to kMaxReplaced.
  const size_t match = search.empty() ? std::string::npos : text.find(search);
  return match == std::string::npos ? text : text.replace(match, search.size(), replacement).substr(0, kMaxReplaced);
}

}  // namespace

EnvironmentLib::EnvVariable* EnvironmentLib::Find(std::string_view name) const {
  for (const BlockPtr<EnvVariable>& variable : variables_) {
    if (platform::EqualsIgnoreCase(variable->name, name)) return variable.get();
  }
  return nullptr;
}

void EnvironmentLib::SetVariable(std::string_view name, std::string_view value) {
  if (EnvVariable* variable = Find(name)) return variable->SetValue(value);
  BlockPtr<EnvVariable> added = block_.Create<EnvVariable>(EnvVariable{std::string(name), std::string(value)});
  // When the block cannot supply the entry, the table stays as it was and the caller is not told.
  if (added) variables_.push_back(std::move(added));
}

void EnvironmentLib::DeleteVariable(std::string_view name) {
  // Find runs once, before erase_if starts to move entries. For an unknown name it gives null,
  // which equals no entry.
  std::erase_if(variables_, [found = Find(name)](const auto& variable) { return variable.get() == found; });
}

std::string EnvironmentLib::ExpandVariables(std::string_view text, size_t capacity) const {
  std::string output;
  while (!text.empty() && output.size() < capacity) {
    const bool isReference = text.front() == '$';
    // The text is taken apart in plain stretches and references: "a$HP!" gives "a", "$HP" and "!".
    // A $ with no name after it is a piece of one character, so each round uses up some text.
    // Values are appended without being searched for further references.
    const std::string_view piece =
        text.substr(0, isReference ? text.find_first_not_of(kNameCharacters, 1) : text.find('$'));
    const EnvVariable* variable = isReference ? Find(piece.substr(1, kMaxName)) : nullptr;
    output += variable ? variable->value : piece;
    text.remove_prefix(piece.size());
  }
  // The loop tests the size only before a piece, so the last one may have gone past the capacity.
  output.resize(std::min(output.size(), capacity));
  return output;
}

void EnvironmentLib::RegisterNatives(VM_CParser& parser) {
  const NativeBinder natives(parser);
  natives.Bind("StringReplace", ReplaceFirst);
  natives.Bind("SetEnvironmentVariable", *this, &EnvironmentLib::SetVariable);
  natives.Bind("DeleteEnvironmentVariable", *this, &EnvironmentLib::DeleteVariable);
  natives.Bind("EvalFormatedString", [this](std::string_view text, int maxLength) {
    return ExpandVariables(text, std::clamp(maxLength, 0, kMaxExpansion));
  });
}

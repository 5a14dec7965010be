#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>

// For a variable, this is also the VM_LinkKind of the references to it.
enum class SymbolKind { Global = 0, Frame = 1, Function = 3, Extern = 4, Message = 5 };

// A variable, parameter, member, function, extern or message.
struct VM_CSymbol {
  static constexpr size_t kMaxName = 79;

  std::string name = "NoName";
  SymbolKind kind = SymbolKind::Global;
  int typeId = 0;            // negative for a dynamic array of the type with the positive id
  int slot = 0;              // or a function's entry, or an extern's index
  int dimension = 0;         // of an array that lies in the variable's own slots
  int frameSize = 0;         // the slots that a variable takes, or a function's parameters and locals
  bool isReference = false;  // a structure parameter, which points to the caller's structure
  bool assigned = false;     // a variable has been given a value, a function its body

  bool IsVariable() const { return kind == SymbolKind::Global || kind == SymbolKind::Frame; }
};

class VM_CScope {
 public:
  explicit VM_CScope(VM_CScope* enclosing = nullptr) : enclosing_(enclosing) {}
  VM_CScope(const VM_CScope&) = delete;
  VM_CScope& operator=(const VM_CScope&) = delete;

  // Null when the name is visible already, here or further out. Symbols stay where they are.
  VM_CSymbol* Insert(VM_CSymbol symbol);
  // Here or further out.
  VM_CSymbol* Lookup(std::string_view name) const;

  const std::deque<VM_CSymbol>& Symbols() const { return symbols_; }

 private:
  VM_CScope* enclosing_;
  std::deque<VM_CSymbol> symbols_;
  std::unordered_map<std::string_view, VM_CSymbol*> byName_;
};

/*
 * Keeps the symbols of one scope and finds names from the innermost scope outward.
 */
#include "script/compiler/scope.h"

VM_CSymbol* VM_CScope::Insert(VM_CSymbol symbol) {
  if (Lookup(symbol.name)) return nullptr;
  VM_CSymbol& inserted = symbols_.emplace_back(std::move(symbol));
  // The key is a view of the stored symbol's own name, so that name must not change.
  byName_[inserted.name] = &inserted;
  return &inserted;
}

VM_CSymbol* VM_CScope::Lookup(std::string_view name) const {
  for (const VM_CScope* scope = this; scope; scope = scope->enclosing_) {
    const auto found = scope->byName_.find(name);
    if (found != scope->byName_.end()) return found->second;
  }
  return nullptr;
}

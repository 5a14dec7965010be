/*
 * Holds the types of a program and decides which may stand in for which. The table owns them in a
 * deque and finds them by name or id through pointers into it.
 */
#include "script/compiler/types.h"

#include <algorithm>
#include <cstdlib>

// A class falls to the second case and takes one slot, however many members it has. An empty
// structure still takes one.
int VM_CType::GetSize() const { return std::max(kind == VM_TypeKind::Structure ? memberSlots : GetParamCount(), 1); }

bool VM_CType::IsCompatibleWith(const VM_CType& given) const {
  if (id == given.id) return true;
  // One-sided: an interface accepts any type based on int, but not the reverse.
  if (kind == VM_TypeKind::Interface) return given.base == kIntType;
  if (kind != given.kind || base != given.base) return false;
  if (kind == VM_TypeKind::Function || kind == VM_TypeKind::Message) return parameterTypes == given.parameterTypes;
  // Basic types with one base are interchangeable, such as boolx and i32x; two different classes
  // are not.
  return kind == VM_TypeKind::Basic;
}

VM_CTypeTable::VM_CTypeTable() {
  Add({.name = "void", .base = kVoidType, .id = kVoidType});
  Add({.name = "i32x", .base = kIntType, .id = kIntType});
  Add({.name = "f32x", .base = kFloatType, .id = kFloatType});
  Add({.name = "szx", .base = kStringType, .id = kStringType});
  // Ids start at 10 here, so Interface, the third, gets 12 and must match kInterfaceType.
  // Inserting another type before it would break that.
  Insert({.name = "boolx", .base = kIntType});
  Insert({.name = "f64x", .base = kFloatType});
  Insert({.name = "Interface", .kind = VM_TypeKind::Interface, .base = kInterfaceType});
}

VM_CType& VM_CTypeTable::Insert(VM_CType type) {
  type.id = nextId_++;
  // A structure stands in for no other type.
  if (type.kind == VM_TypeKind::Structure) type.base = type.id;
  return Add(std::move(type));
}

VM_CType& VM_CTypeTable::Add(VM_CType type) {
  VM_CType& added = types_.emplace_back(std::move(type));
  byName_.emplace(added.name, &added);
  byId_.emplace(added.id, &added);
  return added;
}

VM_CType* VM_CTypeTable::FindByName(const std::string& name) const {
  const auto found = byName_.find(name);
  return found == byName_.end() ? nullptr : found->second;
}

// Throws std::out_of_range for an unknown id.
const VM_CType& VM_CTypeTable::FindById(int id) const { return *byId_.at(std::abs(id)); }

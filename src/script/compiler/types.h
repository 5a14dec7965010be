#pragma once

#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "script/compiler/scope.h"

enum class VM_TypeKind { Basic = 0, Function = 2, Structure = 4, Class = 5, Message = 6, Interface = 7 };

// The built-in types' ids, which are also the bases that other types reduce to.
constexpr int kVoidType = 0;
constexpr int kStringType = 1;
constexpr int kIntType = 2;
constexpr int kFloatType = 3;
constexpr int kClassBase = 6;
constexpr int kInterfaceType = 12;

struct VM_CType {
  std::string name = "???";
  VM_TypeKind kind = VM_TypeKind::Basic;
  int base = kVoidType;  // for a function, the id of what it returns
  int id = 0;

  // Of a function or a message.
  std::vector<int32_t> parameterTypes;
  bool isVariadic = false;

  // Of a structure or a class. A class that has only been announced has no scope yet.
  std::unique_ptr<VM_CScope> members;
  int memberSlots = 0;

  int GetParamCount() const { return static_cast<int>(parameterTypes.size()); }
  // The slots that a variable of this type takes.
  int GetSize() const;
  // Whether a value of the given type will do where this one is expected.
  bool IsCompatibleWith(const VM_CType& given) const;
};

class VM_CTypeTable {
 public:
  VM_CTypeTable();

  // Gives the type the next id. Types stay where they are.
  VM_CType& Insert(VM_CType type);
  void AddAlias(const std::string& name, VM_CType& type) { byName_[name] = &type; }

  VM_CType* FindByName(const std::string& name) const;
  // For a dynamic array, the type of its elements. The id must be one that this table gave out.
  const VM_CType& FindById(int id) const;

 private:
  VM_CType& Add(VM_CType type);

  std::deque<VM_CType> types_;
  std::unordered_map<std::string, VM_CType*> byName_;
  std::unordered_map<int, VM_CType*> byId_;
  int nextId_ = 10;
};

/*
 * Compiles the way from a variable through its fields and indexes to a Place, and the loads and
 * stores on that place. ParseMember emits code that leaves at most one item on the stack, an
 * offset, link or pointer, and place.access records which. ParseField and ParseIndex each push a
 * distance in slots, and EmitStep folds it into that item. EmitLoad or EmitStore then picks the
 * instruction by the access, so access must always match what has been emitted.
 */
#include "script/compiler/compiler.h"

// With `asLink`, a structure that lies in the variable's own slots ends up as a link to it, for a callee to follow.
VM_CCompiler::Place VM_CCompiler::ParseMember(VM_CScope& scope, VM_CSymbol& variable, bool asLink) {
  Place place{variable, &variable, variable.typeId, variable.dimension > 0};
  // The slot of a reference holds a pointer to the caller's structure, so the steps start from its
  // value.
  if (variable.isReference) {
    emitter_.EmitSymbol(VM_OP_PUSHVAR, variable);
    place.access = Access::Pointer;
  } else if (asLink && IsOfKind(variable.typeId, VM_TypeKind::Structure)) {
    const bool isGlobal = variable.kind == SymbolKind::Global;
    VM_CValue link;
    // The frame size has 16 bits here; a larger one is given as 0.
    link.SetLink(isGlobal ? VM_LINK_GLOBAL : VM_LINK_STACK, variable.slot,
                 variable.frameSize <= UINT16_MAX ? variable.frameSize : 0);
    emitter_.EmitConst(link);
    // A local's slot counts from the start of its function's frame, so the constant alone does not
    // settle the place.
    if (!isGlobal) emitter_.Emit(VM_OP_ADDFRAME);
    place.access = Access::Link;
  }

  // For s.f[2], with f at slot 3 and ints as elements, this pushes 3, which becomes the offset,
  // then pushes 2 and adds them to 5.
  while (At(TokenType::Dot) || At(TokenType::OpenBracket)) {
    if (At(TokenType::Dot)) {
      ParseField(place);
    } else {
      ParseIndex(scope, place);
    }
    EmitStep(place);
  }
  return place;
}

void VM_CCompiler::ParseField(Place& place) {
  if (IsOfKind(place.typeId, VM_TypeKind::Class)) {
    // Must come before the member's slot is pushed, as the distance has to lie above the pointer.
    // The fields of a structure lie in the place itself and need no such step.
    EmitFollow(place);
  } else if (!IsOfKind(place.typeId, VM_TypeKind::Structure)) {
    CompileError("The variable '%s' is not a structure or a class.", place.part->name);
  }
  Advance();
  const char* const noSuchMember = "The structure have no member %s.";
  const VM_CType& type = TypeOf(place.typeId);
  // A class that has only been announced has no members to look in.
  if (!type.members) CompileError(noSuchMember, token_.text);
  place.part = &ExpectSymbol(*type.members, noSuchMember);
  place.typeId = place.part->typeId;
  place.hasDimension = place.part->dimension > 0;
  emitter_.EmitConst(VM_CValue(place.part->slot));
}

void VM_CCompiler::ParseIndex(VM_CScope& scope, Place& place) {
  if (place.typeId < 0) {
    // Emitted ahead of the index expression, so that the pointer lies below the index.
    EmitFollow(place);
    place.typeId = -place.typeId;
  } else if (!place.hasDimension) {
    CompileError("The variable '%s' is not an array.", place.part->name);
  }
  // Each array can be indexed once: a second '[' finds neither a dimension nor a negative type id,
  // and is refused.
  place.hasDimension = false;
  Advance();
  CheckTypes(kIntType, ParseExpression(scope));
  Expect(TokenType::CloseBracket, "Expecting ']', got %s.");
  // Needs the element's type, so the id must be positive by now. Index 2 into structures of 3
  // slots gives a distance of 6.
  EmitScale(place.typeId);
}

// Moves the place on by the distance on top of the stack.
void VM_CCompiler::EmitStep(Place& place) {
  if (place.access == Access::Variable) {
    // The first distance is itself the offset from the variable, so there is nothing to add it to.
    place.access = Access::Element;
  } else {
    emitter_.Emit(place.access == Access::Pointer ? VM_OP_PTRADD : VM_OP_ADDI);
  }
}

// Turns a count of elements into a count of slots.
void VM_CCompiler::EmitScale(int typeId) {
  const int size = TypeOf(typeId).GetSize();
  if (size == 1) return;
  emitter_.EmitConst(VM_CValue(size));
  emitter_.Emit(VM_OP_MULI);
}

// Goes from a place that holds an object or a dynamic array to its first element.
void VM_CCompiler::EmitFollow(Place& place) {
  if (place.access == Access::Variable) {
    emitter_.EmitSymbol(VM_OP_PUSHPTR, place.variable);
  } else {
    EmitLoad(place);
  }
  place.access = Access::Pointer;
}

void VM_CCompiler::EmitLoad(const Place& place) {
  if (place.variable.kind == SymbolKind::Function) return emitter_.EmitFunction(VM_OP_PUSHCODE, place.variable, 0);
  if (!place.variable.IsVariable()) CompileError("'%s' can only be called.", place.variable.name);
  switch (place.access) {
    case Access::Variable: emitter_.EmitSymbol(VM_OP_PUSHVAR, place.variable); break;
    case Access::Element: emitter_.EmitSymbol(VM_OP_LOADELEM, place.variable); break;
    case Access::Link:
    case Access::Pointer: emitter_.Emit(VM_OP_DEREF); break;
  }
}

// Expects the value on top of the stack, above whatever ParseMember left for the place.
void VM_CCompiler::EmitStore(const Place& place) {
  switch (place.access) {
    case Access::Variable: emitter_.EmitSymbol(VM_OP_STORE, place.variable); break;
    case Access::Element: emitter_.EmitSymbol(VM_OP_STOREELEM, place.variable); break;
    case Access::Link:
    case Access::Pointer: emitter_.Emit(VM_OP_STOREPTR); break;
  }
}

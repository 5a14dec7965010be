/*
 * Turns expressions into stack code, with one function for each level of precedence, from
 * ParseExpression, which binds loosest, down to ParsePrimary. A level has the next one emit the
 * operands and then emits its own operator. The left operand decides the type: CheckTypes brings
 * the right one into line while it is still on top of the stack, so it has to run before the
 * operator is emitted. Parentheses lead back to ParseExpression, which counts the nesting.
 */
#include "script/compiler/compiler.h"

namespace {

struct Comparison {
  TokenType token;
  VM_Opcode forInts;
  VM_Opcode forFloats;
  VM_Opcode forStrings;
};

constexpr Comparison kComparisons[] = {
    {TokenType::Equal, VM_OP_EQI, VM_OP_EQF, VM_OP_EQS},   {TokenType::Unequal, VM_OP_NEI, VM_OP_NEF, VM_OP_NES},
    {TokenType::Greater, VM_OP_GTI, VM_OP_GTF, VM_OP_GTS}, {TokenType::AtLeast, VM_OP_GEI, VM_OP_GEF, VM_OP_GES},
    {TokenType::Less, VM_OP_LTI, VM_OP_LTF, VM_OP_LTS},    {TokenType::AtMost, VM_OP_LEI, VM_OP_LEF, VM_OP_LES},
};

const Comparison* FindComparison(TokenType token) {
  for (const Comparison& comparison : kComparisons) {
    if (comparison.token == token) return &comparison;
  }
  return nullptr;
}

bool IsNumber(int typeId) { return typeId == kIntType || typeId == kFloatType; }

}  // namespace

// Converts the given value, which is on top of the stack, where that is what it takes.
VM_CCompiler::Match VM_CCompiler::CheckTypes(int expected, int given, bool strict) {
  if (expected == given) return Match::Same;
  // A negative id has no type to look up, so this comes before TypeOf. It fails even when strict
  // is false.
  if ((expected < 0) != (given < 0)) CompileError("type checking error.");
  // Bases alone count here. Classes share kClassBase, so one class is taken where another is
  // expected.
  if (TypeOf(expected).base == TypeOf(given).base) return Match::Same;
  if (IsNumber(expected) && IsNumber(given)) {
    // Thus 1 + 2.5 emits TOINT and ADDI, while 2.5 + 1 emits TOFLOAT and ADDF.
    emitter_.Emit(expected == kIntType ? VM_OP_TOINT : VM_OP_TOFLOAT);
    return Match::Converted;
  }
  // This rule and the next work in one direction and emit no code: an interface passes for an int,
  // and an int for a class.
  if (expected == kIntType && given == kInterfaceType) return Match::Same;
  if (IsOfKind(expected, VM_TypeKind::Class) && given == kIntType) return Match::Converted;
  if (strict) CompileError("type checking error.");
  return Match::None;
}

void VM_CCompiler::RequireOperands(bool suitable) const {
  if (!suitable) CompileError("The type of the expression is not correct.");
}

// For two operands typeId is that of the left one, so CheckTypes must have matched the right one
// to it.
void VM_CCompiler::EmitArithmetic(int typeId, VM_Opcode forInts, VM_Opcode forFloats) {
  RequireOperands(IsNumber(typeId));
  emitter_.Emit(typeId == kIntType ? forInts : forFloats);
}

// Or and And share one level and group from the left, so a || b && c is read as (a || b) && c.
// Both sides are evaluated in every case, since no jump skips the right one.
int VM_CCompiler::ParseExpression(VM_CScope& scope) {
  const Nesting nesting(*this);
  const auto isTruthValue = [this](int id) { return IsNumber(id) || TypeOf(id).base == kIntType; };
  const int left = ParseBitwise(scope);
  while (At(TokenType::Or) || At(TokenType::And)) {
    const bool isOr = At(TokenType::Or);
    Advance();
    const int right = ParseBitwise(scope);
    CheckTypes(left, right);
    RequireOperands(isOr ? IsNumber(left) : isTruthValue(left) && isTruthValue(right));
    emitter_.Emit(isOr ? VM_OP_LOR : VM_OP_LAND);
  }
  return left;
}

// The three operators share one level, so a | b & c is read as (a | b) & c. Comparisons bind
// tighter: a & b == c tests b == c first.
int VM_CCompiler::ParseBitwise(VM_CScope& scope) {
  int left = ParseComparison(scope);
  while (At(TokenType::Bar) || At(TokenType::Ampersand) || At(TokenType::Caret)) {
    const VM_Opcode opcode = At(TokenType::Bar) ? VM_OP_OR : At(TokenType::Caret) ? VM_OP_XOR : VM_OP_AND;
    Advance();
    const int right = ParseComparison(scope);
    CheckTypes(left, right);
    RequireOperands(IsNumber(left) && (opcode != VM_OP_AND || IsNumber(right)));
    emitter_.Emit(opcode);
    left = kIntType;
  }
  return left;
}

int VM_CCompiler::ParseComparison(VM_CScope& scope) {
  int left = ParseAdditive(scope);
  while (const Comparison* comparison = FindComparison(token_.type)) {
    const bool isEquality = At(TokenType::Equal) || At(TokenType::Unequal);
    Advance();
    CheckTypes(left, ParseAdditive(scope));
    const VM_CType& type = TypeOf(left);
    // Values of classes can be tested for equality, by the integer opcodes.
    if (type.IsCompatibleWith(TypeOf(kIntType)) || (type.base == kClassBase && isEquality)) {
      emitter_.Emit(comparison->forInts);
    } else if (type.IsCompatibleWith(TypeOf(kFloatType))) {
      emitter_.Emit(comparison->forFloats);
    } else {
      RequireOperands(left == kStringType);
      emitter_.Emit(comparison->forStrings);
    }
    // A comparison gives an int, so a < b < c compares the outcome of a < b with c.
    left = kIntType;
  }
  return left;
}

int VM_CCompiler::ParseAdditive(VM_CScope& scope) {
  const int left = ParseMultiplicative(scope);
  while (At(TokenType::Plus) || At(TokenType::Minus)) {
    const bool isPlus = At(TokenType::Plus);
    Advance();
    CheckTypes(left, ParseMultiplicative(scope));
    // Strings can be added but not subtracted, as EmitArithmetic takes numbers alone.
    if (!isPlus) {
      EmitArithmetic(left, VM_OP_SUBI, VM_OP_SUBF);
    } else if (left == kStringType) {
      emitter_.Emit(VM_OP_CONCAT);
    } else {
      EmitArithmetic(left, VM_OP_ADDI, VM_OP_ADDF);
    }
  }
  return left;
}

int VM_CCompiler::ParseMultiplicative(VM_CScope& scope) {
  const int left = ParseUnary(scope);
  while (At(TokenType::Star) || At(TokenType::Slash) || At(TokenType::Percent)) {
    const TokenType operation = token_.type;
    Advance();
    const int right = ParseUnary(scope);
    CheckTypes(left, right);
    if (operation == TokenType::Star) {
      EmitArithmetic(left, VM_OP_MULI, VM_OP_MULF);
    } else if (operation == TokenType::Slash) {
      EmitArithmetic(left, VM_OP_DIVI, VM_OP_DIVF);
    } else {
      // right is still the type from before the conversion, so 7 % 2.0 is refused although
      // CheckTypes has already emitted TOINT.
      if (right != kIntType || TypeOf(left).base != kIntType) CompileError("Expecting an integral type (integers...).");
      emitter_.Emit(VM_OP_MODI);
    }
  }
  return left;
}

int VM_CCompiler::ParseUnary(VM_CScope& scope) {
  // Kept because the operand's code has to come before the operator's. At most one prefix is read,
  // so - -x fails in ParsePrimary and has to be written -(-x).
  const TokenType operation = token_.type;
  if (At(TokenType::Plus) || At(TokenType::Minus) || At(TokenType::Tilde) || At(TokenType::Not)) Advance();
  const int typeId = ParsePrimary(scope);
  if (operation == TokenType::Minus) {
    if (!IsNumber(typeId)) CompileError("Cannot negate a value that is not a number.");
    EmitArithmetic(typeId, VM_OP_NEGI, VM_OP_NEGF);
  } else if (operation == TokenType::Tilde) {
    if (typeId != kIntType) CompileError("Type checking error: expecting an integer.");
    emitter_.Emit(VM_OP_BITNOT);
  } else if (operation == TokenType::Not) {
    emitter_.Emit(typeId == kFloatType ? VM_OP_NOTF : VM_OP_NOTI);
  }
  return typeId;
}

int VM_CCompiler::ParsePrimary(VM_CScope& scope) {
  int typeId = At(TokenType::Float) ? kFloatType : kIntType;
  switch (token_.type) {
    case TokenType::Identifier: return ParseName(scope);
    case TokenType::Integer:
    case TokenType::Float:
    case TokenType::True:
    case TokenType::False: emitter_.EmitConst(NumberOfToken()); break;
    case TokenType::String:
      emitter_.EmitString(VM_OP_PUSHSTR, token_.text);
      typeId = kStringType;
      break;
    case TokenType::OpenParenthesis:
      Advance();
      typeId = ParseExpression(scope);
      // Checked but not consumed, because the Advance at the end takes the parenthesis just as it
      // takes a literal.
      Require(TokenType::CloseParenthesis, "expecting ')', got '%s'.");
      break;
    default: CompileError("unexpected %s!", token_.text);
  }
  Advance();
  return typeId;
}

// A name before an opening parenthesis is a call. Otherwise ParseMember works out the place that
// the name and the members and indexes after it stand for, and EmitLoad pushes its value. A
// structure or a message as a whole is refused before that load.
int VM_CCompiler::ParseName(VM_CScope& scope) {
  VM_CSymbol& symbol = ExpectSymbol(scope, "unknown identifier '%s'");
  if (At(TokenType::OpenParenthesis)) return ParseCall(scope, symbol);

  const Place place = ParseMember(scope, symbol);
  if (IsOfKind(place.typeId, VM_TypeKind::Structure) || IsOfKind(place.typeId, VM_TypeKind::Message)) {
    CompileError("Can't use a standalone compound variable.");
  }
  EmitLoad(place);
  return place.typeId;
}

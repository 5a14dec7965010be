#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "script/compiler/compile.h"
#include "script/native_binder.h"

// Compiles a script from text. What it includes is read from content/, as in: include "scripts/natives/gui.znd"
Compilation CompileScriptText(std::string_view source, CompileOptions options = {});

// A script that is ready to have its natives bound and its exported functions called. One that does not compile fails
// the test, and the log says why.
class ScriptFixture {
 public:
  explicit ScriptFixture(std::string_view source, const CompileOptions& options = {});

  VM_CParser& Parser() { return parser_; }
  VM_CMachine& Machine() { return parser_.GetMachine(); }
  NativeBinder Natives() { return NativeBinder(parser_); }

  // The arguments are ints (handles too), floats, texts and values. A fault fails the test.
  template <typename... Values>
  VM_CValue Call(std::string_view function, const Values&... values) {
    return CallWith(function, std::array<VM_CValue, sizeof...(values)>{VM_CValue(values)...});
  }

 private:
  VM_CValue CallWith(std::string_view function, VM_Arguments arguments);

  VM_CParser parser_;
};

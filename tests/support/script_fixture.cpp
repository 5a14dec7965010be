/*
 * Compiles script text held in memory by giving the compiler a reader that serves this text under
 * one fixed path and looks up other paths in the content folder. The fixture loads the result into
 * its machine, and reports a failed load or call to the test without ending it.
 */
#include "tests/support/script_fixture.h"

#include <gtest/gtest.h>

#include "platform/text.h"
#include "tests/support/project_paths.h"

namespace {

constexpr std::string_view kMainFile = "/test.znd";

Bytes ToBytes(std::string_view text) { return {text.begin(), text.end()}; }

}  // namespace

Compilation CompileScriptText(std::string_view source, CompileOptions options) {
  // Replaces a reader set by the caller. It holds a view of the source, so it must not outlive
  // that text.
  options.readFile = [source](std::string_view path) -> std::optional<Bytes> {
    if (path == kMainFile) return ToBytes(source);
    const std::optional<Bytes> file = platform::ReadFile(SourcePath("content/" + std::string(path)));
    // A file that cannot be read and one that cannot be converted both give nullopt. The main text
    // skips this conversion.
    const std::optional<std::string> text = file ? platform::ToGameText(AsText(*file)) : std::nullopt;
    return text ? std::optional(ToBytes(*text)) : std::nullopt;
  };
  return CompileScripts(kMainFile, options);
}

ScriptFixture::ScriptFixture(std::string_view source, const CompileOptions& options) : parser_(options.limits) {
  Compilation compilation = CompileScriptText(source, options);
  if (!compilation.program || !Machine().Load(std::move(*compilation.program))) {
    ADD_FAILURE() << "the script does not compile or load";
  }
  Machine().SetSourceMap(std::move(compilation.sourceMap));
}

VM_CValue ScriptFixture::CallWith(std::string_view function, VM_Arguments arguments) {
  VM_CValue result;
  EXPECT_TRUE(parser_.CallFunction(function, arguments, &result)) << "in the script function " << function;
  return result;
}

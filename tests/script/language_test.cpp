/*
 * Runs the script compiler and machine on files of test scripts and compares the captured log with
 * what those files announce. For a language script, the expected lines come from its comments and
 * the actual ones from the log, cleaned of text that the comments leave out; the two lists must
 * match in number and order. The error scripts are compiled but not run.
 */
#include <gmock/gmock.h>

#include <sstream>

#include "tests/support/log_capture.h"
#include "tests/support/project_paths.h"
#include "tests/support/script_fixture.h"

// Each file of language/ is a script whose exported functions are run in order. A comment "// logs: text" stands for
// the next line of the log: what FOO printed, a warning or a fault.
// Each line of errors.txt is a script, "=>", and the error that it ends with.

namespace {

std::string ReadTestFile(const std::string& name) {
  return std::string(AsText(platform::ReadFile(SourcePath("tests/script/" + name)).value()));
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

std::vector<std::string> ExpectedLines(const std::string& source) {
  constexpr std::string_view kMark = "// logs: ";
  std::vector<std::string> expected;
  int number = 0;
  for (const std::string& line : Lines(source)) {
    ++number;
    const size_t mark = line.find(kMark);
    if (mark == std::string::npos) continue;
    std::string text = line.substr(mark + kMark.size());
    if (text.ends_with('@')) text.replace(text.size() - 1, 1, FormatText("at /test.znd(%d)", number));
    expected.push_back(text);
  }
  return expected;
}

std::vector<std::string> LoggedLines(const LogCapture& log) {
  std::vector<std::string> logged;
  for (std::string line : Lines(log.Text())) {
    if (line.starts_with("compiling ") || line == "*** Compiling ok.") continue;
    // Removes the prefix up to and including its space, leaving what the script printed.
    if (line.starts_with("Sortie: ")) line.erase(0, line.find(' ') + 1);
    // Cuts off where the fault was called from. Without ", from " the search gives npos and the
    // line stays whole.
    if (line.starts_with("script fault")) line = line.substr(0, line.find(", from "));
    logged.push_back(line);
  }
  return logged;
}

class Language : public testing::TestWithParam<std::string> {};

TEST_P(Language, LogsWhatItsCommentsSay) {
  const std::string source = ReadTestFile("language/" + GetParam());
  // The capture starts before the script is compiled, so that compiler warnings can be matched
  // too.
  LogCapture log;
  ScriptFixture script(source);
  ASSERT_TRUE(script.Machine().IsLoaded()) << log.Text();
  // The functions share one machine and one log, so their order in the interface decides the order
  // of the expected lines.
  for (const VM_CFunction& function : script.Machine().GetInterface(0)->functions) script.Machine().Run(function.entry);
  EXPECT_EQ(LoggedLines(log), ExpectedLines(source));
}

INSTANTIATE_TEST_SUITE_P(Scripts, Language,
                         testing::ValuesIn(platform::FindFiles(SourcePath("tests/script/language/*.znd"))),
                         [](const auto& test) { return test.param.substr(0, test.param.find('.')); });

TEST(Diagnostics, EachFaultyScriptEndsWithItsError) {
  constexpr std::string_view kArrow = "  => ";
  for (const std::string& line : Lines(ReadTestFile("errors.txt"))) {
    if (line.empty()) continue;
    const size_t arrow = line.find(kArrow);
    // A line without the arrow ends the test, because the split below needs its position.
    ASSERT_NE(arrow, std::string::npos) << line;
    // A new capture for each line keeps the error of one script from satisfying the next.
    LogCapture log;
    EXPECT_FALSE(CompileScriptText(line.substr(0, arrow)).program) << line;
    EXPECT_THAT(log.Text(), testing::HasSubstr(line.substr(arrow + kArrow.size()))) << line;
  }
}

}  // namespace

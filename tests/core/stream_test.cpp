/*
 * Covers the text side of the core: streams on disk and in memory, path helpers, splitting a
 * command line into tokens, and the log. The file tests work in a ScratchDirectory, and the log
 * tests read back what LogCapture caught. Much of what is pinned down is a limit or a cut, where
 * the result is shortened instead of refused.
 */
#include "core/stream.h"

#include <gmock/gmock.h>

#include "core/log.h"
#include "core/paths.h"
#include "core/token_table.h"
#include "tests/support/log_capture.h"
#include "tests/support/scratch_directory.h"

namespace {

using testing::ElementsAre;

TEST(Stream, ReadsLinesUnderTheBaseDirectoryWhereverTheProgramIs) {
  const ScratchDirectory scratch;
  ASSERT_TRUE(MakeDirectory("Data", PathOrigin::BaseDirectory));
  // Made as "Data" and entered as "data", so names must be found without regard to case.
  ASSERT_TRUE(ChangeDirectory("data", PathOrigin::AsGiven));
  Stream stream;
  ASSERT_TRUE(stream.Open("a.txt", StreamMode::WriteText));
  stream.Printf("; %d\t\r\n// two\nx\t\n", 1);
  EXPECT_TRUE(stream.Close());

  ASSERT_TRUE(stream.Open("A.TXT", StreamMode::ReadText, StreamLocation::BaseDirectory, "data"));
  // ReadLine drops the line ending, \r included, but keeps the tab. ReadLineSkipComments passes
  // over lines that start with ; or // and trims the tab after x.
  EXPECT_EQ(stream.ReadLine(), "; 1\t");
  stream.Seek(0, SeekOrigin::Start);
  EXPECT_EQ(stream.ReadLineSkipComments(), "x");
  EXPECT_FALSE(stream.ReadLine());

  ASSERT_TRUE(ChangeToBaseDirectory());
  // The file lies in Data, so its bare name no longer finds it from the base directory.
  EXPECT_FALSE(stream.Open("a.txt", StreamMode::ReadText));
  const FileList files("data/*.txt");
  ASSERT_EQ(files.Count(), 1);
  EXPECT_EQ(files.GetPtrArrayItem(0), "a.txt");
}

TEST(Stream, InMemoryStaysInsideItsData) {
  const std::string original = "0123456789";
  Stream stream;
  stream.AttachMemory(AsBytes(original));
  Bytes buffer(100);
  EXPECT_EQ(stream.Read(buffer), 10u);
  EXPECT_EQ(stream.Read(buffer), 0u);

  // Seeks stop at the ends of the data: -50 lands on 0 and 99 on the end. Writing "cd" from
  // position 9 replaces the last digit and grows the data to 11 bytes, and "e" makes it 12. The
  // attached string stays as it was, so the stream works on a copy.
  stream.Seek(-50, SeekOrigin::Current);
  stream.Write(AsBytes("ab"));
  stream.Seek(-1, SeekOrigin::End);
  stream.Write(AsBytes("cd"));
  stream.Seek(99, SeekOrigin::Start);
  stream.Write(AsBytes("e"));
  EXPECT_EQ(AsText(stream.Memory()), "ab2345678cde");
  EXPECT_EQ(original, "0123456789");
}

TEST(Paths, AreTakenApart) {
  // A dot in a directory's name starts no extension, a new extension is cut to three characters,
  // and a line break ends the name.
  EXPECT_EQ(ReplaceExtension("dir.old/file", "tga"), "dir.old/file.tga");
  EXPECT_EQ(ReplaceExtension("a.b.c", "jpeg2"), "a.b.jpe");
  EXPECT_EQ(ReplaceExtension("name\nrest", "ztz"), "name.ztz");
  EXPECT_EQ(SkipPathRoot("C:\\x\\y"), "x\\y");
  EXPECT_EQ(SkipPathRoot("//host/share/f"), "share/f");
  EXPECT_EQ(GetDirectoryPart("a/b\\c"), "a/b\\");
  for (const char* inside : {"a", "a/b..c/d", "./a"}) EXPECT_TRUE(IsContainedPath(inside)) << inside;
  // The fifth path goes down one level and up two, so it ends outside.
  for (const char* outside : {"", "/a", "\\a", "..", "a\\..\\..\\b", "C:/a"}) EXPECT_FALSE(IsContainedPath(outside));
}

TEST(TokenTable, QuotesOpenOnlyAtTheStartOfAToken) {
  const auto split = [](const std::string& line) {
    TokenTable table;
    table.Split(line);
    std::vector<std::string> tokens(table.Count());
    for (int i = 0; i < table.Count(); ++i) tokens[i] = table.GetToken(i);
    return tokens;
  };
  EXPECT_THAT(split("  -join  \"my host\" -mode 2"), ElementsAre("-join", "my host", "-mode", "2"));
  // A closing quote does not end the token, so c joins "a b". A quote inside a token is an
  // ordinary character, and one left open runs to the end of the line, trailing space included.
  EXPECT_THAT(split("\"a b\"c d\"e \"\" \"open "), ElementsAre("a bc", "d\"e", "", "open "));
  // What exceeds 254 characters is lost and does not start another token.
  EXPECT_THAT(split(std::string(300, 'x')), ElementsAre(std::string(254, 'x')));
  std::string many;
  for (int i = 0; i < 300; ++i) many += "t ";
  EXPECT_EQ(split(many).size(), 255u);
}

TEST(Log, FiltersFormatsOnceAndCuts) {
  LogCapture log;
  SetLogLevel(kLogSound);
  LogPrintf("general");
  // The %d comes from an argument, so a second round of formatting would spoil it.
  LogMessage(kLogSound, "%s", "100%d");
  LogMessage(kLogAlways, "!");
  EXPECT_EQ(log.Text(), "100%d!");

  log.Clear();
  SetLogLevel(kLogEverything);
  LogPrintf("%s", std::string(3000, 'x').c_str());
  EXPECT_EQ(log.Text().size(), 2047u);
}

TEST(Log, TheFileIsStartedAfreshAndIsWholeAfterEveryLine) {
  const ScratchDirectory scratch;
  scratch.Write("Title.log", "last time");
  DebugConsole console("Title");
  console.Log("one\n");
  // The console is still alive here, so Log must have written the line out already.
  EXPECT_EQ(scratch.ReadText("Title.log"), "one\n");
}

}  // namespace

/*
 * Exercises the file functions inside a scratch directory, and the conversion between game text
 * and UTF-8. Names must match whatever their case or slash, and a write that dies or fails must
 * leave the old contents alone. The two death tests write in a child process, so the size limit
 * and the signal setting do not stay with the test program.
 */
#include "platform/files.h"

#include <gmock/gmock.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>

#include "platform/text.h"
#include "tests/support/scratch_directory.h"

namespace {

using namespace platform;
using testing::ElementsAre;

// Makes the disk seem full after a few bytes.
void LimitFileSize() {
  // Soft and hard limit are both 100 bytes. Writing past them raises SIGXFSZ; if that is ignored,
  // the write fails with an error instead.
  const rlimit limit{100, 100};
  setrlimit(RLIMIT_FSIZE, &limit);
}

TEST(Files, NamesMatchWithoutCaseAndWithEitherSlash) {
  const ScratchDirectory scratch;
  scratch.Write("Database/Local.zdb", "old");

  EXPECT_TRUE(FileExists("DATABASE\\local.ZDB"));
  ASSERT_TRUE(WriteFile("database/local.zdb", AsBytes("new")));
  // The byte E9 is é in game text. On disk the name is UTF-8, as ResolvePath shows, while
  // FindFiles gives game text back.
  ASSERT_TRUE(WriteFile("database/Caf\xE9.zdb", {}));

  EXPECT_EQ(scratch.ReadText("Database/Local.zdb"), "new");
  EXPECT_EQ(ResolvePath("database/caf\xE9.zdb"), "Database/Café.zdb");
  EXPECT_THAT(FindFiles("DataBase/*.ZDB"), ElementsAre("Caf\xE9.zdb", "Local.zdb"));
  EXPECT_THAT(FindFiles("nowhere/*"), ElementsAre());
  EXPECT_FALSE(ReadFile("Database"));
  EXPECT_TRUE(RemoveFile("database/LOCAL.zdb"));
  EXPECT_FALSE(FileExists("Database/Local.zdb"));
}

TEST(FilesDeathTest, AWriterKilledHalfWayLeavesTheOldFileWhole) {
  const ScratchDirectory scratch;
  scratch.Write("career", "precious");
  const auto dieWhileWriting = [] {
    LimitFileSize();
    // SIGKILL cannot be caught, so the writer gets no chance to tidy up.
    std::signal(SIGXFSZ, [](int) { std::raise(SIGKILL); });
    (void)WriteFile("career", Bytes(100000));
  };

  EXPECT_EXIT(dieWhileWriting(), testing::KilledBySignal(SIGKILL), "");
  EXPECT_EQ(scratch.ReadText("career"), "precious");
  ASSERT_TRUE(WriteFile("career", AsBytes("next")));
  EXPECT_THAT(FindFiles("*"), ElementsAre("career"));
}

TEST(FilesDeathTest, AFullDiskIsReportedAndCostsNothing) {
  const ScratchDirectory scratch;
  scratch.Write("career", "precious");
  const auto writeToFullDisk = [] {
    LimitFileSize();
    std::signal(SIGXFSZ, SIG_IGN);
    // Code 7 means that the failure was reported; a write that claimed success would exit with 0.
    _exit(WriteFile("career", Bytes(1000)) ? 0 : 7);
  };

  EXPECT_EXIT(writeToFullDisk(), testing::ExitedWithCode(7), "");
  EXPECT_EQ(scratch.ReadText("career"), "precious");
  EXPECT_THAT(FindFiles("*"), ElementsAre("career"));
}

TEST(Text, EveryGameCharacterSurvivesUtf8) {
  std::string all;
  for (int byte = 1; byte < 256; ++byte) all += static_cast<char>(byte);
  EXPECT_EQ(ToGameText(ToUtf8(all)), all);
  EXPECT_EQ(ToUtf8("\x80 \x9C \xE9"), "€ œ é");
  // Refused are cut off sequences (E9, C3), the overlong C0 AF, a letter that game text lacks, and
  // U+0080, since byte 80 is the euro sign.
  for (const char* foreign : {"\xE9", "\xC3", "\xC0\xAF", "Ω", "\xC2\x80"}) EXPECT_FALSE(ToGameText(foreign));
}

}  // namespace

/*
 * Checks that databases and views survive a trip through a file, that a load is all or nothing,
 * and that a failed save leaves the old file alone. SmallFile builds a valid file by hand from
 * parts that a test can replace one at a time, which gives both the reference layout and the
 * damaged variants. Loading into an empty Database gives a copy, while loading into the sample one
 * merges rows into its schema. The last two tests cover the HTML dump.
 */
#include <sys/resource.h>

#include <csignal>

#include "core/chunk_reader.h"
#include "core/paths.h"
#include "tests/database/chunk_bytes.h"
#include "tests/database/database_fixture.h"
#include "tests/support/log_capture.h"
#include "tests/support/scratch_directory.h"

namespace {

using enum RowRefMode;
using testing::HasSubstr;

class FileTest : public SampleDatabaseTest {
 protected:
  ScratchDirectory scratch_;
  LogCapture log_;
};

// A file of one table with two rows, in the parts that a test may spoil.
struct SmallFile {
  // Cells are stored column by column. Text and list columns keep a length per row, and a pool
  // chunk holds the content behind its own byte count. Row 8 has an empty name and the places 7
  // and 9; row 2 has "ab" and no places. The text lengths 1 and 3 include terminators and add up
  // to the pool's 4.
  Bytes Build() const {
    const auto column = [](const char* name, uint32_t id, uint32_t type, const Bytes& words, const Bytes& pool) {
      return Chunk(32, name, {WordChunk(36, {id}), Chunk(33, name, {Words({type})}), Chunk(34, {}, {words}), pool});
    };
    const Bytes columns = ListChunk(
        18, {column("ID", 0, keyType, keys, {}), column("Name", nameId, 2, lengths, texts),
             column("Places", 2, 11, sizes, WordChunk(35, {8, 7, 9})), column("Times", 3, 10, Words({0, 0}), {})});
    const Bytes table =
        Chunk(16, "Horses", {WordChunk(21, {tableId}), WordChunk(17, {rows}), WordChunk(22, {3}), columns});
    return Chunk(0, rootName, {WordChunk(2, {highestTableId}), ListChunk(1, {table})});
  }

  std::string rootName = "Zentrik database";
  uint32_t highestTableId = 6;
  uint32_t tableId = 5;
  uint32_t rows = 2;
  uint32_t keyType = 0;
  uint32_t nameId = 1;
  Bytes keys = Words({8, 2});
  Bytes lengths = Words({1, 3});
  Bytes texts = Chunk(35, {}, {Words({4}), Text(""), Text("ab")});
  Bytes sizes = Words({2, 0});
};

TEST_F(FileTest, AnEmptyDatabaseIs124Bytes) {
  ASSERT_EQ(Database().Save("empty.zdb"), FileStatus::Ok);
  EXPECT_EQ(scratch_.Read("empty.zdb").size(), 124);
  // The named root takes 48 bytes before its content, the two children 32 and 40, and the end tag
  // 4.
  EXPECT_EQ(scratch_.Read("empty.zdb"), Chunk(0, "Zentrik database", {WordChunk(2, {0}), ListChunk(1, {})}));
  EXPECT_EQ(Database().Load("empty.zdb"), FileStatus::Ok);
}

TEST_F(FileTest, TheLayoutIsReadAndWrittenByteForByte) {
  scratch_.Write("small.zdb", SmallFile().Build());
  Database loaded;
  ASSERT_EQ(loaded.Load("small.zdb"), FileStatus::Ok);
  EXPECT_EQ(loaded.GetStringData("Horses.Name", Key, 2), "ab");
  EXPECT_EQ(loaded.GetListIntData("Horses.Places", Key, 8, 1), 9);
  // A row added and deleted again must leave no trace in the saved bytes.
  loaded.GetTable(0)->DeleteRow(loaded.GetTable(0)->AddRowAndGetKey());
  ASSERT_EQ(loaded.Save("again.zdb"), FileStatus::Ok);
  EXPECT_EQ(scratch_.Read("again.zdb"), SmallFile().Build());
}

TEST_F(FileTest, ADatabaseOrAViewComesBackTheSame) {
  horses_->AddColumn("Untyped", ColumnType::None);
  database_.AddTable("");
  view_->SelectRow(2);
  view_->SelectRow(0);
  // Saving what was loaded must give the first file again, even with a column of no type and a
  // table without a name. Keys are compared with the source's own, so a view is held to its
  // selection and not to the whole table.
  for (DatabaseInterface* source : std::initializer_list<DatabaseInterface*>{&database_, &subset_}) {
    Database loaded;
    ASSERT_EQ(source->Save("first.zdb", ChunkCompression::Zlib), FileStatus::Ok);
    ASSERT_EQ(loaded.Load("first.zdb"), FileStatus::Ok);
    ASSERT_EQ(loaded.Save("second.zdb", ChunkCompression::Zlib), FileStatus::Ok);
    EXPECT_EQ(scratch_.Read("second.zdb"), scratch_.Read("first.zdb"));
    EXPECT_EQ(loaded.FindTable("Horses")->GetKeys(), source->FindTable("Horses")->GetKeys());
    EXPECT_EQ(loaded.GetFloatData("Horses.Form", Key, 3), -2.7f);
    EXPECT_EQ(loaded.GetListFloatData("Horses.Times", Key, 1, 2), 3);
  }
}

TEST_F(FileTest, AMergeReplacesRowsAndKeepsTheSchemaJoinsAndViews) {
  const Join name = OnHorses("Name");
  view_->SelectAllRows();
  database_.BeginSynchronize();
  Table& stables = *database_.FindTable("Stables");
  const int stableCount = stables.GetNumRows();
  // The deleted row is there to be purged by the merge, without changing the number of rows.
  stables.DeleteRow(stables.AddRowAndGetKey());
  scratch_.Write("small.zdb", SmallFile().Build());
  ASSERT_EQ(database_.Load("small.zdb"), FileStatus::Ok);
  EXPECT_EQ(stables.GetNumRows(), stableCount) << "a table that the file lacks is purged too";
  EXPECT_EQ(name.GetString(2), "ab");
  // The file has no Age column, so the new row gets the default of 0.
  EXPECT_EQ(OnHorses("Age").GetInt(2), 0);
  EXPECT_THAT(view_->GetKeys(), ElementsAre(8, 2));
  // The file calls this table 5 and Places 2, but a merge goes by name and the ids in memory stay.
  EXPECT_EQ(horses_->GetId(), 2);
  EXPECT_EQ(horses_->GetColumnByName("Places")->GetId(), 5);
  EXPECT_EQ(database_.GetStringData("Stables.Name", Key, 1), "North");
  EXPECT_FALSE(database_.IsSynchronizing());
}

TEST_F(FileTest, AMergeNeverReinterpretsAColumn) {
  ASSERT_EQ(database_.Save("sample.zdb"), FileStatus::Ok);
  // The file still holds the old types. A whole number converts to a float, while text does not
  // become a number nor a number text, and those cells come out as 0 or empty.
  horses_->GetColumnByName("Age")->SetType(ColumnType::Float);
  horses_->GetColumnByName("Name")->SetType(ColumnType::Int);
  horses_->GetColumnByName("fkStable")->SetType(ColumnType::String);
  ASSERT_EQ(database_.Load("sample.zdb"), FileStatus::Ok);
  EXPECT_EQ(OnHorses("Age").GetFloat(1), 5.0f);
  EXPECT_EQ(OnHorses("Name").GetInt(1), 0);
  EXPECT_EQ(OnHorses("fkStable").GetString(1), "");
  EXPECT_TRUE(log_.Contains("Horses.Name"));
}

TEST_F(FileTest, ADamagedFileChangesNothing) {
  // Each entry breaks one rule: ids above the highest or used twice, counts that disagree with the
  // data, keys that are zero, repeated or too large. Lengths of 2 and 2 add up to 4 but cut a text
  // away from its terminator. Two entries aim at 32-bit arithmetic: 1 + 0xFFFFFFFF wraps to 0, and
  // 0x40000002 * 4 wraps to 8, just the size of the pool.
  const SmallFile damaged[] = {
      {.rootName = "Something else"},
      {.highestTableId = 0x7FFFFFFF},
      {.tableId = 7},
      {.tableId = 0},
      {.rows = 1},
      {.rows = 0x7FFFFFFF},
      {.keyType = 1},
      {.nameId = 0},
      {.nameId = 255},
      {.keys = Words({2, 2})},
      {.keys = Words({0, 2})},
      {.keys = Words({1, 0x7FFFFFFF})},
      {.lengths = Words({2, 2})},
      {.lengths = Words({1, 4})},
      {.lengths = Words({1, 0xFFFFFFFF})},
      {.texts = {}},
      {.sizes = Words({1, 0})},
      {.sizes = Words({0x40000002, 0})},
  };
  const Bytes before = Serialized(database_);
  database_.BeginSynchronize();
  for (const SmallFile& file : damaged) {
    SCOPED_TRACE(&file - damaged);
    scratch_.Write("damaged.zdb", file.Build());
    Database empty;
    EXPECT_EQ(empty.Load("damaged.zdb"), FileStatus::Damaged);
    EXPECT_EQ(empty.GetNumTables(), 0);
    EXPECT_EQ(database_.Load("damaged.zdb"), FileStatus::Damaged);
  }
  EXPECT_EQ(database_.Load("missing.zdb"), FileStatus::CannotRead);
  EXPECT_EQ(Serialized(database_), before);
  // A successful merge ends the synchronization, so a refused one must leave it running.
  EXPECT_TRUE(database_.IsSynchronizing());
  EXPECT_TRUE(log_.Contains("damaged.zdb") && log_.Contains("missing.zdb"));
}

TEST_F(FileTest, EveryTruncationIsRefused) {
  for (const ChunkCompression compression : {ChunkCompression::None, ChunkCompression::Zlib}) {
    const Bytes whole = Serialized(database_, compression);
    for (size_t size = 0; size < whole.size(); ++size) {
      ChunkReader reader;
      // An uncompressed file may open without its closing tag, so it is opening and deserializing
      // together that must fail.
      EXPECT_FALSE(reader.OpenMemory(ByteView(whole).first(size)) && Database().Deserialize(reader)) << size;
    }
  }
}

TEST_F(FileTest, AFailedSaveKeepsThePreviousFile) {
  scratch_.Write("career.zdb", "previous");
  EXPECT_EQ(database_.Save("missing/career.zdb"), FileStatus::CannotWrite);

  // A limit on the size of files stands in for a full disk.
  rlimit usual;
  getrlimit(RLIMIT_FSIZE, &usual);
  const rlimit tight = {100, usual.rlim_max};
  // Going over the limit raises SIGXFSZ, which would end the process. With the signal ignored, the
  // write fails with an error instead. Only the soft limit is lowered, so that it can be raised
  // again afterwards.
  const auto usualHandler = std::signal(SIGXFSZ, SIG_IGN);
  setrlimit(RLIMIT_FSIZE, &tight);
  const FileStatus onFullDisk = database_.Save("career.zdb");
  // Limit and handler are put back before the result is checked, so that a failure report can be
  // written.
  setrlimit(RLIMIT_FSIZE, &usual);
  std::signal(SIGXFSZ, usualHandler);
  EXPECT_EQ(onFullDisk, FileStatus::CannotWrite);

  // Neither of these could be loaded again.
  for (const char* table : {"Horses", "Stables"}) database_.FindTable(table)->AddRow(kMaxKey);
  EXPECT_EQ(database_.Save("career.zdb"), FileStatus::CannotWrite);
  database_.DeleteAllTables();
  // The view's table is gone from the database by now.
  EXPECT_EQ(subset_.Save("career.zdb"), FileStatus::CannotWrite);

  EXPECT_EQ(scratch_.ReadText("career.zdb"), "previous");
  // No partly written file may be left beside the old one.
  EXPECT_EQ(FileList("*").Count(), 1);
  EXPECT_TRUE(log_.Contains("career.zdb"));
}

TEST_F(FileTest, TheDumpListsEveryCell) {
  // Holds every character that needs escaping in HTML, and a %s that must not be taken for a
  // format.
  OnHorses("Name").SetString(1, "<b>'5%s' & \"x\"");
  OnHorses("Places").SetListSize(2, 20);
  OnHorses("Times").SetListSize(2, 16);
  ASSERT_TRUE(database_.HTMLDebugPrint());
  EXPECT_EQ(log_.Text(), "DebugHtmlPrint on database :Sample.\n");
  EXPECT_THAT(scratch_.ReadText("DebugHtmlPrint/index.html"), HasSubstr("SRC='menu.html'"));
  EXPECT_THAT(scratch_.ReadText("DebugHtmlPrint/menu.html"),
              HasSubstr("<A HREF='Horses.html' TARGET='main'>Horses</A><BR>\n"));

  const auto cells = [](std::initializer_list<std::string> texts) {
    std::string html;
    for (const std::string& text : texts) html += "<TD ALIGN='CENTER'>" + text + "</TD>\n";
    return html + "</TR><TR>\n";
  };
  const std::string page = scratch_.ReadText("DebugHtmlPrint/Horses.html");
  // Lists of 20 and of 16 elements print alike, so the dots already appear at 16.
  const std::string zeros = "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,...";
  EXPECT_THAT(
      page,
      HasSubstr("Times &nbsp;&nbsp;</B></TD>\n</TR><TR>\n" +
                cells({"1", "&lt;b&gt;&#39;5%s&#39; &amp; &quot;x&quot;", "5", "0.500000", "2", "1,3", "(1.5,2,3)"}) +
                cells({"2", "Birch", "3", "5.900000", "0", zeros, '(' + zeros + ')'})));
}

TEST_F(FileTest, ATablesNameCannotMisplaceItsPage) {
  Database database;
  // The first two names both turn into .._out, so the second gets another underscore. Index would
  // clash with the dump's own index page where case is ignored. The menu still shows the real
  // name, escaped.
  for (const char* name : {"../out", "..\\out", "Index", "a'><i>"}) database.AddTable(name);
  database.HTMLDebugPrint("dump");
  EXPECT_FALSE(platform::FileExists("out.html"));
  for (const char* page : {".._out", ".._out_", "Index_", "a___i_"}) {
    EXPECT_THAT(scratch_.ReadText(std::string("dump/") + page + ".html"), HasSubstr("CLASS='titre'")) << page;
  }
  EXPECT_THAT(scratch_.ReadText("dump/index.html"), HasSubstr("FRAMESET"));
  EXPECT_THAT(scratch_.ReadText("dump/menu.html"), HasSubstr(">a&#39;&gt;&lt;i&gt;</A>"));
}

}  // namespace

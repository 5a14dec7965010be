/*
 * Sends databases over a test network and checks that clients end up with the server's contents,
 * and that damaged data leaves them as they were. A Guest holds a client's database and both ends
 * of its connection; an End hands each blob it is sent to its database and keeps the blob, the
 * name and the status for the tests. Admit brings in a guest with a whole copy, SendDelta passes
 * on later changes, and Forge sends bytes built by hand. They wait through Deliver, so on their
 * return the receiving end has handled what was sent.
 */
#include <algorithm>
#include <deque>
#include <random>

#include "core/compression.h"
#include "tests/database/chunk_bytes.h"
#include "tests/database/database_fixture.h"
#include "tests/support/log_capture.h"
#include "tests/support/network_fixture.h"

namespace {

using enum RowRefMode;

// The contents, whatever the order of the rows.
Bytes ByKey(Database& database) {
  // Databases with equal contents may order their rows differently, so the rows are selected by
  // ascending key. An unused key has no index, and selecting that must add nothing.
  DatabaseSubset ordered(database);
  for (int index = 0; index < database.GetNumTables(); ++index) {
    const Table& table = *database.GetTable(index);
    TableSubset& view = *ordered.SelectTable(table.GetName());
    view.SelectColumns("*");
    for (int key = 1; key <= table.GetHighestKey(); ++key) view.SelectRow(table.GetIndexFromKey(key));
  }
  return Serialized(ordered);
}

// One end of a connection, which answers the database messages as the scripts do.
struct End {
  explicit End(Database& database) {
    // The handler keeps this, and the network gets a pointer to component, so an End must not move
    // once it is built.
    component.handler = [this, &database](const VM_CMessage& message) {
      const std::string name = message.GetArg(0).GetString();
      if (name == "Connect") connection = FromHandle<Net_CClient>(message.GetArg(1).GetHandle());
      if (name == "Mark") marked = true;
      if (!name.starts_with("Database_")) return;
      // Copied first, because receiving takes the blob off the connection; Forge checks that it is
      // gone.
      lastBlob.assign(connection->GetBlob().begin(), connection->GetBlob().end());
      lastName = message.GetArg(1).GetString();
      const bool isWhole = name == "Database_Data";
      status = isWhole ? database.Receive(*connection) : database.ReceiveSynchronization(*connection);
      // From here on the client records its own edits, which it can then send to the server.
      if (isWhole && status == FileStatus::Ok) database.BeginSynchronize();
    };
  }

  MessageRecorder component;
  Net_CClient* connection = nullptr;
  bool marked = false;
  Bytes lastBlob;
  std::string lastName;
  std::optional<FileStatus> status;
};

struct Guest {
  explicit Guest(Database& server) : hostEnd(server) {}

  // Declared before end, which is built with a reference to it. hostEnd answers for the server's
  // database instead.
  Database database;
  End end{database};
  End hostEnd;
};

class TransferTest : public SampleDatabaseTest {
 protected:
  Guest& Connect() {
    // Adding to the end of a deque leaves the earlier guests in place, so pointers into them stay
    // valid.
    Guest& guest = guests_.emplace_back(database_);
    network_.Connect(network_.Listen(&guest.hostEnd.component), &guest.end.component);
    EXPECT_TRUE(network_.PumpUntil([&] { return guest.end.connection && guest.hostEnd.connection; }));
    return guest;
  }

  Guest& Admit() {
    // Has to come before Send: a client that was sent the database before synchronizing began gets
    // no deltas.
    if (!database_.IsSynchronizing()) database_.BeginSynchronize();
    Guest& guest = Connect();
    database_.Send(*guest.hostEnd.connection, "Game", ChunkCompression::Zlib);
    Deliver(guest.hostEnd, guest.end);
    return guest;
  }

  // Until all that was sent from one end has reached the other.
  void Deliver(End& from, End& to) {
    // Messages arrive in the order they were sent, so once Mark is there, the data ahead of it has
    // been handled.
    to.marked = false;
    from.connection->Send(VM_CMessage("Mark"));
    EXPECT_TRUE(network_.PumpUntil([&] { return to.marked; }));
  }

  void SendDelta() {
    database_.SendSynchronization();
    for (Guest& guest : guests_) Deliver(guest.hostEnd, guest.end);
  }

  FileStatus Forge(Guest& guest, const char* message, const Bytes& blob) {
    guest.hostEnd.connection->SendBlob(blob);
    guest.hostEnd.connection->Send(VM_CMessage(message, ""));
    Deliver(guest.hostEnd, guest.end);
    EXPECT_FALSE(guest.end.connection->HasBlob());
    return guest.end.status.value();
  }

  void EditAtRandom(std::mt19937& random) {
    const auto below = [&random](int count) { return static_cast<int>(random() % count); };
    Table& table = *database_.GetTable(below(2));
    const int key = 1 + below(12);
    const int column = below(table.GetNumColumns());
    const int value = below(1000);
    const CellCursor cell = table.GetCellFromKey(column, key);
    switch (below(8)) {
      case 0: table.AddRow(below(2) ? key : kNoKey); break;
      // Above 12 rows the first row goes instead of the drawn key, which may not exist; this keeps
      // the table from growing without limit.
      case 1: table.DeleteRow(table.GetNumRows() > 12 ? 0 : key, table.GetNumRows() > 12 ? Index : Key); break;
      case 2: table.CopyRow(1 + below(12), key); break;
      case 3: below(2) ? table.ResetRow(key) : table.PurgeDeletedRows(); break;
      case 4: cell.SetListSize(below(5)); break;
      default:
        // A setter that does not suit the column's type has no effect, so calling all four covers
        // whichever column was drawn.
        cell.SetInt(value);
        cell.SetString(std::to_string(value));
        cell.SetListIntData(value % 4, value);
        cell.SetListFloatData(value % 4, static_cast<float>(value));
    }
  }

  LogCapture log_;
  TestNetwork network_;
  std::deque<Guest> guests_;
};

// The cells must follow the order of the keys in the ID column, as nothing else ties them to a
// row.
Bytes ChangedColumn(const char* name, const std::vector<Bytes>& cells) {
  return Chunk(32, name, {Chunk(34, {}, cells)});
}

Bytes HorsesDelta(const std::vector<Bytes>& chunks) {
  return Chunk(0, {}, {ListChunk(1, {Chunk(16, "Horses", chunks)})});
}

TEST_F(TransferTest, ADeltaHoldsOnlyChangedRowsAndDirtyColumns) {
  Guest& guest = Admit();
  EXPECT_EQ(guest.end.lastName, "Game");
  EXPECT_EQ(guest.end.lastBlob, Serialized(database_, ChunkCompression::Zlib));
  EXPECT_TRUE(guest.database.IsClient());

  OnHorses("Name").SetString(horses_->AddRowAndGetKey(), "Elm");
  OnHorses("Places").SetListIntData(1, 0, 6);
  horses_->DeleteRow(3);
  SendDelta();
  // Nothing was edited in between, so this call must send nothing: Names below lists one
  // Database_Sync and then two marks.
  SendDelta();
  // Key 3 was deleted, key 5 added, and 2 counts the rows that follow, 1 and 5. A column changed
  // in one of them is sent for both: Ash is unchanged but goes along with Elm, while Age, Form and
  // Times are left out. The text lengths of 4 include the closing zero, and the list of key 1 goes
  // as its size 2 and then 6 and 3.
  Bytes expected =
      HorsesDelta({ListChunk(19, {Words({3})}), ListChunk(20, {Words({5})}), WordChunk(17, {2}),
                   ListChunk(18, {ChangedColumn("ID", {Words({1, 5})}),
                                  ChangedColumn("Name", {Words({4}), Text("Ash"), Words({4}), Text("Elm")}),
                                  ChangedColumn("Places", {Words({2, 6, 3, 0})})})});
  // The compressed part starts 12 bytes into the blob and is compared without the final ChunkTag.
  expected.resize(expected.size() - sizeof(ChunkTag));
  Bytes sent;
  ASSERT_TRUE(Inflater().Inflate(ByteView(guest.end.lastBlob).subspan(12), expected.size(), sent));
  EXPECT_EQ(sent, expected);
  EXPECT_EQ(guest.end.lastName, "Sample");
  EXPECT_EQ(guest.end.component.Names(), "Connect Database_Data Mark Database_Sync Mark Mark ");
}

TEST_F(TransferTest, AKeyUsedAgainArrivesWithoutTheOldRowsValues) {
  Guest& guest = Admit();
  horses_->DeleteRow(1);
  // Takes the free key 1 again, so the row counts as modified, not as deleted and added. Its
  // emptied cells have to be sent, or the guest would still show Ash.
  horses_->AddRow();
  SendDelta();
  EXPECT_EQ(guest.database.GetStringData("Horses.Name", Key, 1), "");
  EXPECT_EQ(ByKey(guest.database), ByKey(database_));
}

TEST_F(TransferTest, AGuestWhoJoinsBetweenDeltasKeepsNoStaleRow) {
  Admit();
  const int key = horses_->AddRowAndGetKey();
  Admit();
  // Added and deleted between two deltas, the row would normally leave no change behind. The
  // second guest received it with the whole database, though, and has to lose it; the first never
  // had it.
  horses_->DeleteRow(key);
  SendDelta();
  for (Guest& guest : guests_) EXPECT_EQ(ByKey(guest.database), ByKey(database_));
}

TEST_F(TransferTest, ClientsEqualTheServerAfterLongRandomEdits) {
  std::mt19937 random(1);
  Admit();
  for (int round = 0; round < 300; ++round) {
    for (int edits = static_cast<int>(random() % 40); edits > 0; --edits) EditAtRandom(random);
    // This guest joins while edits are still unsent, so the next delta repeats changes that its
    // copy already contains.
    if (round == 20) Admit();
    SendDelta();
    for (Guest& guest : guests_) {
      ASSERT_EQ(ByKey(guest.database), ByKey(database_)) << "round " << round;
      // Applying a delta must not count as the guest's own edits, or it would send them back.
      ASSERT_FALSE(guest.database.FindTable("Horses")->HasChanges());
    }
  }
}

TEST_F(TransferTest, TheServerTakesOnlyAClientsCellsAndKeepsThemToItself) {
  Guest& writer = Admit();
  Guest& other = Admit();
  Table& horses = *writer.database.FindTable("Horses");
  writer.database.SetIntData("Horses.Age", Key, 1, 20);
  writer.database.SetIntData("Horses.Age", Key, horses.AddRowAndGetKey(), 21);
  horses.DeleteRow(2);
  OnHorses("Age").SetInt(3, 30);
  // This delta carries a new age for key 1, an added row 5 and the deletion of key 2. The server
  // takes over the age alone and keeps its four rows.
  writer.database.SendSynchronization();
  Deliver(writer.end, writer.hostEnd);
  // SendDelta has not run, yet the age of 30 must arrive: receiving a client's delta makes the
  // server send its own pending changes.
  Deliver(other.hostEnd, other.end);
  EXPECT_THAT(horses_->GetKeys(), ElementsAre(1, 2, 3, 4));
  EXPECT_EQ(OnHorses("Age").GetInt(1), 20);
  EXPECT_EQ(other.database.GetIntData("Horses.Age", Key, 3), 30);

  ASSERT_EQ(horses_->AddRowAndGetKey(), 5);
  SendDelta();
  // The age of 20 was not passed on, so the other client still has 5. In the writer, the server's
  // row 5 replaces the local one and its age goes from 21 to 0, but the local deletion of key 2
  // remains.
  EXPECT_EQ(other.database.GetIntData("Horses.Age", Key, 1), 5);
  EXPECT_THAT(horses.GetKeys(), ElementsAre(1, 3, 4, 5));
  EXPECT_EQ(writer.database.GetIntData("Horses.Age", Key, 5), 0);
}

TEST_F(TransferTest, ChangesWithNowhereToGoAreForgotten) {
  Guest& early = Connect();
  database_.Send(*early.hostEnd.connection, "", ChunkCompression::None);
  // Comes after Send here, so this guest is sent no delta, and the change must be dropped all the
  // same.
  database_.BeginSynchronize();
  OnHorses("Age").SetInt(1, 9);
  SendDelta();
  EXPECT_FALSE(horses_->HasChanges());
  EXPECT_EQ(early.end.component.Names(), "Connect Database_Data Mark ");

  Guest& gone = Admit();
  network_.system.Destroy(*gone.end.connection);
  network_.system.Destroy(*gone.hostEnd.connection);
  // SendSynchronization is called directly, since the Deliver inside SendDelta would use
  // connections that no longer exist.
  for (Database* database : {&database_, &gone.database}) {
    database->SetIntData("Horses.Age", Key, 1, 10);
    database->SendSynchronization();
    EXPECT_FALSE(database->FindTable("Horses")->HasChanges());
  }
}

TEST_F(TransferTest, WhatTheClientLacksIsPassedOver) {
  Guest& guest = Admit();
  // The guest has key 2 but not 99, so of the ages 7 and 8 only 8 is stored. The second ID column
  // must be ignored, or both ages would be meant for key 1. The type of Colour is unknown, so its
  // cells have to be skipped unread.
  const Bytes columns = ListChunk(18, {ChangedColumn("ID", {Words({99, 2})}), ChangedColumn("Colour", {Text("any")}),
                                       ChangedColumn("ID", {Words({1, 1})}), ChangedColumn("Age", {Words({7, 8})})});
  const Bytes tables = ListChunk(1, {Chunk(16, "Barns", {}), Chunk(16, "Horses", {WordChunk(17, {2}), columns})});
  EXPECT_EQ(Forge(guest, "Database_Sync", Chunk(0, {}, {tables})), FileStatus::Ok);
  OnHorses("Age").SetInt(2, 8);
  EXPECT_EQ(Serialized(guest.database), Serialized(database_));
}

TEST_F(TransferTest, DamagedDataChangesNothing) {
  Guest& guest = Admit();
  // Valid in itself and placed ahead of the faults, so a guest that applied a delta before
  // checking it to the end would lose key 1.
  const Bytes deletion = ListChunk(19, {Words({1})});
  // One key and a sound Form cell precede the column under test. With rows at 2 the single key is
  // too few. With rows at 1, two ages are too many, and a text of length 100 or a list of
  // 0xFFFFFFFF elements runs past the bytes given.
  const auto withColumn = [&](uint32_t rows, const Bytes& column) {
    return HorsesDelta(
        {deletion, WordChunk(17, {rows}),
         ListChunk(18, {ChangedColumn("ID", {Words({2})}), ChangedColumn("Form", {Words({0})}), column})});
  };
  const Bytes farKey = ListChunk(20, {Words({kMaxKey})});
  const Bytes whole = Serialized(database_);
  const Bytes damaged[] = {
      Text("not a chunk"),
      HorsesDelta({deletion, ListChunk(20, {Words({0})})}),
      HorsesDelta({deletion, ListChunk(20, {Words({0x7FFFFFFF})})}),
      HorsesDelta({deletion, WordChunk(20, {0xDDDDDDDD, 1000, 7})}),
      Chunk(0, {}, {ListChunk(1, {Chunk(16, "Horses", {farKey}), Chunk(16, "Stables", {farKey})})}),
      withColumn(2, ChangedColumn("Age", {Words({1, 1})})),
      withColumn(1, ChangedColumn("Age", {Words({1, 1})})),
      withColumn(1, ChangedColumn("Name", {Words({100}), Text("short")})),
      withColumn(1, ChangedColumn("Places", {Words({0xFFFFFFFF})})),
      Bytes(whole.begin(), whole.end() - 20),
  };
  for (const Bytes& blob : damaged) {
    EXPECT_EQ(Forge(guest, "Database_Sync", blob), FileStatus::Damaged) << &blob - damaged;
    EXPECT_EQ(Forge(guest, "Database_Data", blob), FileStatus::Damaged) << &blob - damaged;
  }
  // An intact blob of the wrong kind is refused too. It was also taken off the connection, so the
  // Receive after it finds nothing to read.
  EXPECT_EQ(Forge(guest, "Database_Sync", whole), FileStatus::Damaged);
  EXPECT_EQ(guest.database.Receive(*guest.end.connection), FileStatus::CannotRead);
  EXPECT_EQ(Serialized(guest.database), whole);
  EXPECT_TRUE(guest.database.IsClient());
  EXPECT_TRUE(log_.Contains("damaged"));
}

TEST_F(TransferTest, AFiveMegabyteDatabaseReachesASlowReader) {
  const Join name = OnHorses("Name");
  for (int row = 0; row < 5000; ++row)
    name.SetString(horses_->AddRowAndGetKey(), std::string(1000, 'a') + std::to_string(row));

  // The guest has a main loop of its own, which runs only now and then.
  TestNetwork guestNetwork;
  // Built here because Connect would put both ends on one network. The wait that follows can cover
  // the host's end alone, as nothing pumps guestNetwork yet.
  Guest guest(database_);
  guestNetwork.Connect(network_.Listen(&guest.hostEnd.component), &guest.end.component);
  ASSERT_TRUE(network_.PumpUntil([&] { return guest.hostEnd.connection != nullptr; }));
  database_.Send(*guest.hostEnd.connection, "Game", ChunkCompression::None);
  int pass = 0;
  ASSERT_TRUE(network_.PumpUntil([&] {
    // The guest runs on every tenth pass, so the server has to hold back what has not been taken
    // yet.
    if (++pass % 10 == 0) guestNetwork.Pump();
    return guest.end.status.has_value();
  }));
  // 5000 names of 1001 characters or more, sent uncompressed, exceed this size by themselves.
  EXPECT_GT(guest.end.lastBlob.size(), 5'000'000);
  // Compared inside EXPECT_TRUE so that a failure does not print megabytes of data.
  EXPECT_TRUE(Serialized(guest.database) == Serialized(database_));
}

}  // namespace

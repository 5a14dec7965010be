#pragma once

#include <memory>
#include <vector>

#include "database/database_interface.h"
#include "database/table.h"
#include "net/socket_list.h"

class ChunkReader;

// A named set of tables. Over a network the server begins to synchronise and sends itself to each client, which
// receives it and begins too; from then on both sides send deltas. A client's delta changes only cells of rows that the
// server has, and is not passed on to the other clients.
class Database final : public DatabaseInterface {
 public:
  explicit Database(std::string_view name = {}) : DatabaseInterface(name) {}

  DatabaseKind GetKind() const override { return DatabaseKind::Database; }
  int GetNumTables() const override { return static_cast<int>(tables_.size()); }
  int GetHighestTableId() const override { return highestTableId_; }
  void SetHighestTableId(int id) { highestTableId_ = id; }
  Table* GetTable(int index) const override { return IsIndexOf(index, tables_) ? tables_[index].get() : nullptr; }
  Table* FindTable(std::string_view name) const override { return GetTable(GetTableIndex(name)); }

  // Appends a table with the next id and no columns.
  Table& AddTable(std::string_view name);
  void CreateTables(int count) override;
  void DeleteAllTables();
  // Replaces the tables with copies of the source's: of a view, its selected columns and rows.
  void CopyFrom(const DatabaseInterface& source);

  // An empty database takes the file's tables. One that has tables keeps them, with their joins and views, and each
  // takes the rows of the file's table of the same name. A failure is logged and changes nothing.
  FileStatus Load(std::string_view fileName);
  // A success ends synchronisation.
  [[nodiscard]] bool Deserialize(ChunkReader& reader);

  // While synchronising, the connection becomes a peer.
  void Send(Net_CClient& connection, std::string_view name, ChunkCompression compression) override;
  // Loads the blob that the connection holds, and releases it. The connection becomes this database's source.
  FileStatus Receive(Net_CClient& connection);
  // Starts tracking changes: as a client when there is a source, else as the server.
  void BeginSynchronize();
  bool IsSynchronizing() const { return role_ != Role::Alone; }
  bool IsClient() const { return role_ == Role::Client; }
  // Purges, and sends what has changed as a blob followed by "Database_Sync". With nobody to send to it is forgotten.
  void SendSynchronization(const Net_CClient* excluded = nullptr);
  // Applies the delta that the connection holds, and releases it. A damaged one is logged and changes nothing.
  FileStatus ReceiveSynchronization(Net_CClient& connection);

 private:
  enum class Role { Alone, Server, Client };

  void EndSynchronize();
  std::vector<Net_CClient*> GetDestinations(const Net_CClient* excluded) const;

  std::vector<std::unique_ptr<Table>> tables_;
  int highestTableId_ = 0;
  Role role_ = Role::Alone;
  Net_CList peers_;
  WeakRef<Net_CClient> source_;
};

#pragma once

#include <string>
#include <string_view>

#include "core/chunk_writer.h"
#include "core/handle.h"
#include "database/table_interface.h"

class Net_CClient;

// What a database and a view of one have in common. Its GetHandle serves weak references only: scripts know a database
// by the number that the DatabaseManager gives it.
class DatabaseInterface : public HandleTarget {
 public:
  const std::string& GetName() const { return name_; }
  void SetName(std::string_view name) { name_ = name; }
  virtual DatabaseKind GetKind() const = 0;

  virtual int GetNumTables() const = 0;
  virtual int GetHighestTableId() const = 0;
  // Appends tables that are yet to be given their names.
  virtual void CreateTables(int count) = 0;
  // These give null or -1 when there is no such table. Names match exactly.
  virtual TableInterface* GetTable(int index) const = 0;
  virtual TableInterface* FindTable(std::string_view name) const = 0;
  TableInterface* GetTableById(int id) const;
  int GetTableIndex(std::string_view name) const;

  // Purges the deleted rows of every table.
  void DeleteNow();

  // A failure is logged, and leaves the previous file as it was.
  FileStatus Save(std::string_view fileName, ChunkCompression compression = ChunkCompression::None);
  // Purges first. Logs and gives false rather than write what could not be loaded again.
  [[nodiscard]] bool Serialize(ChunkWriter& writer);
  // Sends the whole of it as a blob, followed by the message "Database_Data" with the name.
  virtual void Send(Net_CClient& connection, std::string_view name, ChunkCompression compression);

  // One-off access by a path such as "Horses.fkStable.Stables.Name", looked up on every call; a Join looks it up once.
  CellCursor ResolvePath(std::string_view path, RowRefMode mode, int ref) const;
  int GetIntData(std::string_view path, RowRefMode mode, int ref) const;
  float GetFloatData(std::string_view path, RowRefMode mode, int ref) const;
  const std::string& GetStringData(std::string_view path, RowRefMode mode, int ref) const;
  int GetListSizeData(std::string_view path, RowRefMode mode, int ref) const;
  int GetListIntData(std::string_view path, RowRefMode mode, int ref, int element) const;
  float GetListFloatData(std::string_view path, RowRefMode mode, int ref, int element) const;
  void SetIntData(std::string_view path, RowRefMode mode, int ref, int value);
  void SetFloatData(std::string_view path, RowRefMode mode, int ref, float value);
  void SetStringData(std::string_view path, RowRefMode mode, int ref, std::string_view text);
  void SetListSize(std::string_view path, RowRefMode mode, int ref, int size);
  void SetListIntData(std::string_view path, RowRefMode mode, int ref, int element, int value);
  void SetListFloatData(std::string_view path, RowRefMode mode, int ref, int element, float value);

  // Writes a web page per table into a folder of the base directory, and ends in the base directory; false when it
  // cannot.
  bool HTMLDebugPrint(std::string_view directory = "DebugHtmlPrint") const;

 protected:
  explicit DatabaseInterface(std::string_view name) : name_(name) {}

 private:
  std::string name_;
};

#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/chunk_lists.h"

class DatabaseInterface;

// The chunks of a database file and of a delta:
//
//   Root                                     Root
//     HighestTableId                           Tables
//     Tables                                     Table
//       Table                                      DeletedKeys, AddedKeys
//         TableId, RowCount, HighestColumnId       RowCount
//         Columns                                  Columns
//           Column                                   Column
//             ColumnId, ColumnType, Cells, Pool        Cells
//
// In a file Cells holds the word of each StoredCell and Pool their data; in a delta each word is followed by its data.
enum class DatabaseChunk : uint32_t {
  Root = 0,
  Tables = 1,
  HighestTableId = 2,
  Table = 16,
  RowCount = 17,
  Columns = 18,
  DeletedKeys = 19,
  AddedKeys = 20,
  TableId = 21,
  HighestColumnId = 22,
  Column = 32,
  ColumnType = 33,
  Cells = 34,
  Pool = 35,
  ColumnId = 36,
};

constexpr std::string_view kDatabaseRootName = "Zentrik database";

// Every key below a table's highest costs memory. This many may be out of use in all the tables of a file together.
constexpr int kMaxUnusedKeys = 1 << 22;

// Why the ids or keys could not be those of a sound file, if so.
std::optional<std::string> FindFault(const DatabaseInterface& database);

// Fails the reader unless an end tag comes next.
void ExpectEndTag(ChunkReader& reader);

// Calls `read()` inside each chunk of the current list chunk. They must all have the given id.
template <typename Reader>
void ReadChunkList(ChunkReader& reader, DatabaseChunk id, Reader read) {
  for (int left = reader.ReadCount(kSmallestChunk); left > 0 && !reader.Failed(); --left) {
    ExpectChunk(reader, id);
    read();
    reader.LeaveChunk();
  }
  ExpectEndTag(reader);
}

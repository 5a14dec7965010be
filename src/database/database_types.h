#pragma once

// How a number names a row.
enum class RowRefMode {
  Index = 0,      // its place among the rows of the table or view
  Key = 1,        // the value of its key column
  Sorted = 2,     // its position in the sort order, which is its index until the first sort
  SourceRow = 3,  // its index in the table under a view
};

enum class ColumnType { Int = 0, Float = 1, String = 2, FloatList = 10, IntList = 11, None = 666 };

// Any other positive number ascends and any other negative one descends.
enum class SortDirection { Descending = -1, Unchanged = 0, Ascending = 1, Shuffle = 42 };

enum class DatabaseKind { Database = 0, Subset = 1 };

enum class FileStatus { Ok = 0, CannotRead = 1, Damaged = 2, CannotWrite = 3 };

// Keys start at 1. No row has kNoKey, so a foreign key holding it leads nowhere.
constexpr int kNoKey = 0;
// In the key cell of a row that is deleted and not yet purged.
constexpr int kDeletedKey = -1;
constexpr int kMaxKey = 1 << 22;
constexpr int kNoRow = -1;
constexpr int kNoColumn = -1;
constexpr int kKeyColumn = 0;

// A row of a join's first table. A plain number is a key.
struct RowRef {
  constexpr RowRef(int ref, RowRefMode mode = RowRefMode::Key) : ref(ref), mode(mode) {}

  int ref;
  RowRefMode mode;
};

constexpr RowRef AtIndex(int index) { return {index, RowRefMode::Index}; }
constexpr RowRef AtSorted(int position) { return {position, RowRefMode::Sorted}; }

// A table id above the eight bits of a column id.
using HopId = int;

constexpr int kMaxTableId = 0xFFFF;
// In place of a column id: the table alone.
constexpr int kTableOnly = 0xFF;

constexpr HopId MakeHopId(int tableId, int columnId = kTableOnly) { return tableId << 8 | columnId; }
constexpr int TableIdOf(HopId hop) { return hop >> 8; }
constexpr int ColumnIdOf(HopId hop) { return hop & 0xFF; }

#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/bytes.h"
#include "core/numbers.h"
#include "database/database_types.h"

class CellCursor;
class Table;

// Whether a write counts as a change to send to other machines.
enum class Tracking { On, Off };

// A cell as files and deltas hold it: a number's bits; or the length of a text with its zero, or of a list, and its
// bytes.
struct StoredCell {
  int32_t word = 0;
  ByteView data;
};

// One value per row of a table. Ints and floats convert into each other; any other access of the wrong type, or outside
// the rows or a list, reads 0, 0.0 or "" and writes nothing.
class Column {
 public:
  static constexpr size_t kMaxNameLength = 4096;
  static constexpr int kMaxListSize = 1 << 24;

  Column(Table& table, int id) : table_(table), id_(id) {}
  Column(const Column&) = delete;
  Column& operator=(const Column&) = delete;

  const std::string& GetName() const { return name_; }
  bool SetName(std::string_view name);
  int GetId() const { return id_; }
  void SetId(int id) { id_ = id; }
  ColumnType GetType() const { return type_; }
  // A new type starts with empty cells.
  void SetType(ColumnType type);
  bool IsKeyColumn() const;

  int GetInt(int row) const {
    if (IsIndexOf(row, cells_.ints)) return cells_.ints[row];
    return IsIndexOf(row, cells_.floats) ? ToInt(cells_.floats[row]) : 0;
  }
  float GetFloat(int row) const {
    if (IsIndexOf(row, cells_.floats)) return cells_.floats[row];
    return IsIndexOf(row, cells_.ints) ? static_cast<float>(cells_.ints[row]) : 0;
  }
  // Good until the table changes.
  const std::string& GetString(int row) const;
  int GetListSize(int row) const;
  int GetListIntData(int row, int element) const;
  float GetListFloatData(int row, int element) const;
  // Every cell of an int column.
  std::span<const int> GetInts() const { return cells_.ints; }

  void SetInt(int row, int value, Tracking tracking = Tracking::On);
  void SetFloat(int row, float value, Tracking tracking = Tracking::On);
  // A text ends at its first zero byte.
  void SetString(int row, std::string_view text, Tracking tracking = Tracking::On);
  // A list that shrinks keeps its first elements; one that grows is all zeros.
  void SetListSize(int row, int size, Tracking tracking = Tracking::On);
  void SetListIntData(int row, int element, int value, Tracking tracking = Tracking::On);
  void SetListFloatData(int row, int element, float value, Tracking tracking = Tracking::On);
  void CopyCell(int row, const CellCursor& source, Tracking tracking = Tracking::On);
  // A list keeps its length.
  void ResetCell(int row, Tracking tracking);

  // The row must exist. Storing is not tracked.
  StoredCell GetStoredCell(int row) const;
  void SetStoredCell(int row, const StoredCell& cell);

  // Negative, zero or positive. Lists have no order.
  int CompareRows(int a, int b) const;

  // Whether a tracked write has changed a cell since the last delta.
  bool IsDirty() const { return dirty_; }
  void ClearDirty() { dirty_ = false; }

  // The table keeps its columns in step through these.
  void AddRow();
  void SetNumRows(int count);
  void Clear();
  // Moves each row down to its new index, and drops those that have kNoRow.
  void Compact(std::span<const int> newRows);
  // Takes over the cells of a column of the same length. Those of another type are converted one by one.
  void TakeCells(Column& other);

 private:
  // Only the array of the column's type holds anything, so a bounds check is a type check too.
  struct Cells {
    std::vector<int> ints;
    std::vector<float> floats;
    std::vector<std::string> strings;
    std::vector<std::vector<float>> floatLists;
    std::vector<std::vector<int>> intLists;
  };

  template <typename Visitor>
  void VisitCells(Visitor visit);
  void Track(int row, Tracking tracking);

  Table& table_;
  Cells cells_;
  std::string name_;
  int id_;
  ColumnType type_ = ColumnType::None;
  bool dirty_ = false;
};

// Whether a column of this type has cells at all.
bool HoldsCells(ColumnType type);
// Takes one cell of the type from the two readers, which may be the same one. What is wrong with it fails them.
StoredCell ReadStoredCell(ColumnType type, ByteReader& words, ByteReader& data);

// What every missing name and cell reads as.
const std::string& EmptyText();

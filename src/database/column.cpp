#include "database/column.h"

#include <bit>
#include <cmath>

#include "database/cell_cursor.h"
#include "database/table.h"

namespace {

template <typename T>
using Lists = std::vector<std::vector<T>>;

template <typename T>
bool HasElement(const Lists<T>& lists, int row, int element) {
  return IsIndexOf(row, lists) && IsIndexOf(element, lists[row]);
}

template <typename T>
void ResizeList(std::vector<T>& list, size_t size) {
  if (size > list.size()) list.clear();
  list.resize(size);
}

template <typename T>
StoredCell StoreList(const std::vector<T>& list) {
  return {static_cast<int32_t>(list.size()), AsBytes(list.data(), list.size() * sizeof(T))};
}

template <typename T>
int Compare(const T& a, const T& b) {
  return (a > b) - (a < b);
}

// Not-a-number goes before every number, so that a sort has a proper order to work with.
int CompareFloats(float a, float b) {
  return std::isnan(a) || std::isnan(b) ? Compare(std::isnan(b), std::isnan(a)) : Compare(a, b);
}

}  // namespace

const std::string& EmptyText() {
  static const std::string empty;
  return empty;
}

bool HoldsCells(ColumnType type) {
  return type == ColumnType::Int || type == ColumnType::Float || type == ColumnType::String ||
         type == ColumnType::FloatList || type == ColumnType::IntList;
}

StoredCell ReadStoredCell(ColumnType type, ByteReader& words, ByteReader& data) {
  StoredCell cell{words.Read<int32_t>()};
  if (type == ColumnType::String) {
    cell.data = data.Take(cell.word);
    if (!cell.data.empty() && cell.data.back() != 0) data.Fail();
  } else if (type == ColumnType::FloatList || type == ColumnType::IntList) {
    cell.data = data.Take(cell.word * int64_t{sizeof(int32_t)});
  }
  return cell;
}

template <typename Visitor>
void Column::VisitCells(Visitor visit) {
  switch (type_) {
    case ColumnType::Int: return visit(cells_.ints);
    case ColumnType::Float: return visit(cells_.floats);
    case ColumnType::String: return visit(cells_.strings);
    case ColumnType::FloatList: return visit(cells_.floatLists);
    case ColumnType::IntList: return visit(cells_.intLists);
    case ColumnType::None: return;
  }
}

bool Column::SetName(std::string_view name) {
  if (name.size() > kMaxNameLength) return false;
  name_ = name;
  return true;
}

void Column::SetType(ColumnType type) {
  if (type != type_) cells_ = {};
  type_ = type;
  SetNumRows(table_.GetNumRows());
}

bool Column::IsKeyColumn() const { return table_.GetColumn(kKeyColumn) == this; }

const std::string& Column::GetString(int row) const {
  return IsIndexOf(row, cells_.strings) ? cells_.strings[row] : EmptyText();
}

int Column::GetListSize(int row) const {
  if (IsIndexOf(row, cells_.intLists)) return static_cast<int>(cells_.intLists[row].size());
  return IsIndexOf(row, cells_.floatLists) ? static_cast<int>(cells_.floatLists[row].size()) : 0;
}

int Column::GetListIntData(int row, int element) const {
  return HasElement(cells_.intLists, row, element) ? cells_.intLists[row][element] : 0;
}

float Column::GetListFloatData(int row, int element) const {
  return HasElement(cells_.floatLists, row, element) ? cells_.floatLists[row][element] : 0;
}

void Column::SetInt(int row, int value, Tracking tracking) {
  if (type_ == ColumnType::Float) return SetFloat(row, static_cast<float>(value), tracking);
  if (!IsIndexOf(row, cells_.ints)) return;
  cells_.ints[row] = value;
  Track(row, tracking);
}

void Column::SetFloat(int row, float value, Tracking tracking) {
  if (type_ == ColumnType::Int) return SetInt(row, ToInt(value), tracking);
  if (!IsIndexOf(row, cells_.floats)) return;
  cells_.floats[row] = value;
  Track(row, tracking);
}

void Column::SetString(int row, std::string_view text, Tracking tracking) {
  if (!IsIndexOf(row, cells_.strings)) return;
  cells_.strings[row] = TextBeforeZero(AsBytes(text));
  Track(row, tracking);
}

void Column::SetListSize(int row, int size, Tracking tracking) {
  if (size < 0 || size > kMaxListSize) return;
  if (IsIndexOf(row, cells_.intLists)) {
    ResizeList(cells_.intLists[row], size);
  } else if (IsIndexOf(row, cells_.floatLists)) {
    ResizeList(cells_.floatLists[row], size);
  } else {
    return;
  }
  Track(row, tracking);
}

void Column::SetListIntData(int row, int element, int value, Tracking tracking) {
  if (!HasElement(cells_.intLists, row, element)) return;
  cells_.intLists[row][element] = value;
  Track(row, tracking);
}

void Column::SetListFloatData(int row, int element, float value, Tracking tracking) {
  if (!HasElement(cells_.floatLists, row, element)) return;
  cells_.floatLists[row][element] = value;
  Track(row, tracking);
}

void Column::CopyCell(int row, const CellCursor& source, Tracking tracking) {
  if (type_ == ColumnType::Int) return SetInt(row, source.GetInt(), tracking);
  if (type_ == ColumnType::Float) return SetFloat(row, source.GetFloat(), tracking);
  if (type_ == ColumnType::String) return SetString(row, source.GetString(), tracking);
  SetListSize(row, source.GetListSize(), tracking);
  for (int i = 0; i < source.GetListSize(); ++i) {
    SetListIntData(row, i, source.GetListIntData(i), tracking);
    SetListFloatData(row, i, source.GetListFloatData(i), tracking);
  }
}

void Column::ResetCell(int row, Tracking tracking) {
  const int listSize = GetListSize(row);
  CopyCell(row, CellCursor(), tracking);
  SetListSize(row, listSize, tracking);
}

StoredCell Column::GetStoredCell(int row) const {
  switch (type_) {
    case ColumnType::Int: return {cells_.ints[row]};
    case ColumnType::Float: return {std::bit_cast<int32_t>(cells_.floats[row])};
    case ColumnType::FloatList: return StoreList(cells_.floatLists[row]);
    case ColumnType::IntList: return StoreList(cells_.intLists[row]);
    case ColumnType::String: {
      const std::string& text = cells_.strings[row];
      return {static_cast<int32_t>(text.size() + 1), AsBytes(text.c_str(), text.size() + 1)};
    }
    case ColumnType::None: break;
  }
  return {};
}

void Column::SetStoredCell(int row, const StoredCell& cell) {
  switch (type_) {
    case ColumnType::Int: cells_.ints[row] = cell.word; break;
    case ColumnType::Float: cells_.floats[row] = std::bit_cast<float>(cell.word); break;
    case ColumnType::String: cells_.strings[row] = TextBeforeZero(cell.data); break;
    case ColumnType::FloatList: cells_.floatLists[row] = ByteReader(cell.data).ReadArray<float>(cell.word); break;
    case ColumnType::IntList: cells_.intLists[row] = ByteReader(cell.data).ReadArray<int>(cell.word); break;
    case ColumnType::None: break;
  }
}

int Column::CompareRows(int a, int b) const {
  if (type_ == ColumnType::Int) return Compare(GetInt(a), GetInt(b));
  if (type_ == ColumnType::Float) return CompareFloats(GetFloat(a), GetFloat(b));
  return GetString(a).compare(GetString(b));
}

void Column::AddRow() {
  VisitCells([](auto& cells) { cells.emplace_back(); });
}

void Column::SetNumRows(int count) {
  VisitCells([count](auto& cells) { cells.resize(count); });
}

void Column::Clear() {
  cells_ = {};
  dirty_ = false;
}

void Column::Compact(std::span<const int> newRows) {
  VisitCells([newRows](auto& cells) {
    size_t kept = 0;
    for (size_t row = 0; row < cells.size(); ++row) {
      if (newRows[row] != kNoRow) std::swap(cells[kept++], cells[row]);
    }
    cells.resize(kept);
  });
}

void Column::TakeCells(Column& other) {
  if (other.type_ == type_) {
    std::swap(cells_, other.cells_);
    return;
  }
  for (int row = 0; row < table_.GetNumRows(); ++row) CopyCell(row, CellCursor(&other, row), Tracking::Off);
}

void Column::Track(int row, Tracking tracking) {
  if (tracking == Tracking::Off || !table_.IsTracking()) return;
  dirty_ = true;
  table_.MarkRowModified(row);
}

/*
 * Ties a "table.column" path to a Join and passes typed reads and writes by row key through it.
 * Construction just notes the path and type and enters the object in its table's list. The
 * overloads differ by value type, so the templates over BoundPath reach the right Join call
 * through the type they store.
 */
#include "schema/field.h"

#include "database/join.h"

namespace {

ColumnType ColumnTypeOf(CellType type) {
  switch (type) {
    case CellType::Int: return ColumnType::Int;
    case CellType::Float: return ColumnType::Float;
    case CellType::String: return ColumnType::String;
    case CellType::IntList: return ColumnType::IntList;
    case CellType::FloatList: return ColumnType::FloatList;
  }
  return ColumnType::None;
}

}  // namespace

BoundPath::BoundPath(GameTable& table, std::string_view column, CellType type)
    : table_(table),
      path_(std::string(table.Name()).append(".").append(column)),
      type_(type),
      join_(std::make_unique<Join>()) {
  // The table keeps this address, so the object must stay in place while the table uses its list.
  // Copying is deleted, and FieldSeries uses a deque, which does not move its elements as it
  // grows.
  table.paths_.push_back(this);
}

// Defined here because the unique_ptr needs the complete Join to destroy it, and the header only
// declares that class.
BoundPath::~BoundPath() = default;

// The types must match exactly: an Int column declared as a float field does not resolve.
bool BoundPath::Resolves() const { return join_->GetDataType() == ColumnTypeOf(type_); }

void BoundPath::Read(int key, int& value) const { value = join_->GetInt(key); }
void BoundPath::Read(int key, float& value) const { value = join_->GetFloat(key); }
void BoundPath::Read(int key, std::string& value) const { value = join_->GetString(key); }

void BoundPath::Write(int key, int value) const { join_->SetInt(key, value); }
void BoundPath::Write(int key, float value) const { join_->SetFloat(key, value); }
void BoundPath::Write(int key, const std::string& value) const { join_->SetString(key, value); }

void BoundPath::ReadElement(int key, int index, int& value) const { value = join_->GetListIntData(key, index); }
void BoundPath::ReadElement(int key, int index, float& value) const { value = join_->GetListFloatData(key, index); }

void BoundPath::WriteElement(int key, int index, int value) const { join_->SetListIntData(key, index, value); }
void BoundPath::WriteElement(int key, int index, float value) const { join_->SetListFloatData(key, index, value); }

int BoundPath::ListSize(int key) const { return join_->GetListSize(key); }
void BoundPath::ResizeList(int key, int size) const { join_->SetListSize(key, size); }

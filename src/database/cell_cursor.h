#pragma once

#include "database/column.h"

// One cell, until its table is purged or reloaded; or no cell, which reads 0, 0.0 or "" and ignores writes. A key cell
// ignores writes too: only its table gives out keys.
class CellCursor {
 public:
  CellCursor() = default;
  CellCursor(Column* column, int row) : column_(row >= 0 ? column : nullptr), row_(row) {}

  void Clear() { *this = CellCursor(); }
  bool HasCell() const { return column_ != nullptr; }
  const Column* GetColumn() const { return column_; }
  int GetRow() const { return row_; }

  int GetInt() const { return column_ ? column_->GetInt(row_) : 0; }
  float GetFloat() const { return column_ ? column_->GetFloat(row_) : 0; }
  const std::string& GetString() const { return column_ ? column_->GetString(row_) : EmptyText(); }
  int GetListSize() const { return column_ ? column_->GetListSize(row_) : 0; }
  int GetListIntData(int element) const { return column_ ? column_->GetListIntData(row_, element) : 0; }
  float GetListFloatData(int element) const { return column_ ? column_->GetListFloatData(row_, element) : 0; }

  void SetInt(int value) const {
    if (IsWritable()) column_->SetInt(row_, value);
  }
  void SetFloat(float value) const {
    if (IsWritable()) column_->SetFloat(row_, value);
  }
  void SetString(std::string_view text) const {
    if (IsWritable()) column_->SetString(row_, text);
  }
  void SetListSize(int size) const {
    if (IsWritable()) column_->SetListSize(row_, size);
  }
  void SetListIntData(int element, int value) const {
    if (IsWritable()) column_->SetListIntData(row_, element, value);
  }
  void SetListFloatData(int element, float value) const {
    if (IsWritable()) column_->SetListFloatData(row_, element, value);
  }
  void CopyFrom(const CellCursor& source) const {
    if (IsWritable()) column_->CopyCell(row_, source);
  }

 private:
  bool IsWritable() const { return column_ && !column_->IsKeyColumn(); }

  Column* column_ = nullptr;
  int row_ = kNoRow;
};

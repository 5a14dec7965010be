/*
 * Looks tables up by linear search and reaches single cells by dotted path, for databases and
 * views alike, through the virtual table accessors. The getters and setters for data resolve their
 * path with ResolvePath and hand the call to the cell cursor that comes back. Nothing is kept
 * between calls.
 */
#include "database/database_interface.h"

#include "database/dotted_path.h"

TableInterface* DatabaseInterface::GetTableById(int id) const {
  for (int index = 0; index < GetNumTables(); ++index) {
    if (GetTable(index)->GetId() == id) return GetTable(index);
  }
  return nullptr;
}

int DatabaseInterface::GetTableIndex(std::string_view name) const {
  for (int index = 0; index < GetNumTables(); ++index) {
    if (GetTable(index)->GetName() == name) return index;
  }
  return -1;
}

void DatabaseInterface::DeleteNow() {
  for (int index = 0; index < GetNumTables(); ++index) GetTable(index)->PurgeDeletedRows();
}

// Names come in pairs, a table and a column, and the int in one pair's cell is the key of the row
// in the next pair's table. For "Horses.fkStable.Stables.Name" with ref 3 by index, row 3 of
// Horses may hold 12 in fkStable; the result is then Name in the Stables row with key 12.
CellCursor DatabaseInterface::ResolvePath(std::string_view path, RowRefMode mode, int ref) const {
  CellCursor cell;
  for (DottedPath names(path); !names.AtEnd();) {
    const TableInterface* table = FindTable(names.Next());
    // An unknown table ends the walk with the cell reached so far, which is an empty cursor if it
    // is the first name.
    if (!table) break;
    // A path that stops at a table name gives an empty cursor, even when the pairs before it led
    // to a cell.
    if (names.AtEnd()) return {};
    cell = table->GetCell(table->GetColumnIndex(names.Next()), ref, mode);
    ref = cell.GetInt();
    mode = RowRefMode::Key;
  }
  return cell;
}

int DatabaseInterface::GetIntData(std::string_view path, RowRefMode mode, int ref) const {
  return ResolvePath(path, mode, ref).GetInt();
}

float DatabaseInterface::GetFloatData(std::string_view path, RowRefMode mode, int ref) const {
  return ResolvePath(path, mode, ref).GetFloat();
}

const std::string& DatabaseInterface::GetStringData(std::string_view path, RowRefMode mode, int ref) const {
  return ResolvePath(path, mode, ref).GetString();
}

int DatabaseInterface::GetListSizeData(std::string_view path, RowRefMode mode, int ref) const {
  return ResolvePath(path, mode, ref).GetListSize();
}

int DatabaseInterface::GetListIntData(std::string_view path, RowRefMode mode, int ref, int element) const {
  return ResolvePath(path, mode, ref).GetListIntData(element);
}

float DatabaseInterface::GetListFloatData(std::string_view path, RowRefMode mode, int ref, int element) const {
  return ResolvePath(path, mode, ref).GetListFloatData(element);
}

void DatabaseInterface::SetIntData(std::string_view path, RowRefMode mode, int ref, int value) {
  ResolvePath(path, mode, ref).SetInt(value);
}

void DatabaseInterface::SetFloatData(std::string_view path, RowRefMode mode, int ref, float value) {
  ResolvePath(path, mode, ref).SetFloat(value);
}

void DatabaseInterface::SetStringData(std::string_view path, RowRefMode mode, int ref, std::string_view text) {
  ResolvePath(path, mode, ref).SetString(text);
}

void DatabaseInterface::SetListSize(std::string_view path, RowRefMode mode, int ref, int size) {
  ResolvePath(path, mode, ref).SetListSize(size);
}

void DatabaseInterface::SetListIntData(std::string_view path, RowRefMode mode, int ref, int element, int value) {
  ResolvePath(path, mode, ref).SetListIntData(element, value);
}

void DatabaseInterface::SetListFloatData(std::string_view path, RowRefMode mode, int ref, int element, float value) {
  ResolvePath(path, mode, ref).SetListFloatData(element, value);
}

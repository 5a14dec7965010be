/*
 * Finds the table behind each struct and works on its rows; while unbound, counts and keys are 0
 * and changes do nothing.
 */
#include "schema/game_table.h"

#include "database/database.h"
#include "database/join.h"
#include "schema/field.h"

void GameTable::Bind(Database* database) {
  table_ = database ? database->FindTable(name_) : nullptr;
  // Paths are renewed on release too, so none keeps a join into the old database.
  for (BoundPath* path : paths_) *path->join_ = database ? Join(*database, path->Path()) : Join();
}

int GameTable::Count() const { return table_ ? table_.Get()->GetNumRows() : 0; }

bool GameTable::Has(int key) const { return table_ && table_.Get()->IsKey(key); }

// A negative key becomes 0, the answer for no row.
int GameTable::KeyAt(int index) const { return table_ ? std::max(0, table_.Get()->GetKeyFromIndex(index)) : 0; }

Keys GameTable::All() const { return table_ ? table_.Get()->GetKeys() : Keys(); }

int GameTable::Add() const { return table_ ? KeyAt(table_.Get()->AddRow()) : 0; }

int GameTable::AddCopyOf(int key) const {
  if (!Has(key)) return 0;
  const int copy = Add();
  table_.Get()->CopyRow(key, copy);
  return copy;
}

void GameTable::Delete(const Keys& keys) const {
  // One purge after the loop serves the whole list.
  Table* table = table_.Get();
  if (!table) return;
  for (const int key : keys) table->DeleteRow(key);
  table->PurgeDeletedRows();
}

void GameTable::Reset(int key) const {
  if (table_) table_.Get()->ResetRow(key);
}

/*
 * Makes databases, views, joins and queries available to scripts by binding native names to
 * manager methods and lambdas. Scripts hold plain numbers, and the lambdas look the object up
 * through the manager when they are called. A number that names nothing is met in one of two ways:
 * DatabaseOf and JoinOf supply a fallback object, while other natives test for null and give a
 * fixed result or do nothing. The member templates turn member pointers into such lambdas, and the
 * constructor runs the Bind methods, one per group of natives.
 */
#include "database/database_natives.h"

#include "core/log.h"
#include "database/database_manager.h"
#include "net/connection.h"
#include "script/native_binder.h"

namespace {

constexpr RowRefMode kIndex = RowRefMode::Index;
constexpr RowRefMode kKey = RowRefMode::Key;
constexpr RowRefMode kSorted = RowRefMode::Sorted;
constexpr std::string_view kNoJoinText = "#NULL#";

// Logs the handle and passes the status through, so that a native can do both in one return. The
// caller picks the status: CannotRead for a load, CannotWrite for a save.
FileStatus NoSuchDatabase(int handle, FileStatus status) {
  LogPrintf("No database has the handle %d.\n", handle);
  return status;
}

}  // namespace

// An unknown handle gets the shared noDatabase_, so the wrappers built on this can call a method
// without a null check. Natives that must tell an unknown handle apart, such as Database_Save with
// its log line, ask the manager themselves.
DatabaseInterface& DatabaseNatives::DatabaseOf(int handle) {
  DatabaseInterface* database = manager_.GetDatabase(handle);
  return database ? *database : noDatabase_;
}

// The Join is const even for cell writes, because OnRow takes const member functions only and the
// setters are bound through it too.
const Join& DatabaseNatives::JoinOf(int id) const {
  const Join* join = manager_.GetJoin(id);
  return join ? *join : noJoin_;
}

// The script's parameters are deduced from the member pointer, with the handle put in front:
// GetIntData(path, mode, ref) becomes a native taking handle, path, mode and ref. The explicit
// result type matters for GetStringData, which returns a reference; a deduced one would drop the
// reference and copy the text.
template <typename Result, typename... Parameters>
auto DatabaseNatives::OnDatabase(Result (DatabaseInterface::*method)(Parameters...) const) {
  return [this, method](int handle, Parameters... arguments) -> Result {
    return (DatabaseOf(handle).*method)(arguments...);
  };
}

template <typename Result, typename... Parameters>
auto DatabaseNatives::OnDatabase(Result (DatabaseInterface::*method)(Parameters...)) {
  return [this, method](int handle, Parameters... arguments) { return (DatabaseOf(handle).*method)(arguments...); };
}

// Fits query methods without a result, so for an unknown id the native can simply do nothing:
// there is no value to make up.
template <typename... Parameters>
auto DatabaseNatives::OnQuery(void (Query::*method)(Parameters...)) {
  return [this, method](int id, Parameters... arguments) {
    if (Query* query = manager_.GetQuery(id)) (query->*method)(arguments...);
  };
}

// Fixes the mode at binding and joins it with the script's number into a RowRef, so one Join
// method serves several natives. Join_GetIntFromKey with id 3 and ref 7 calls GetInt({7, Key}) on
// join 3, while Join_GetIntFromIndex asks for row 7.
template <typename Result, typename... Parameters>
auto DatabaseNatives::OnRow(Result (Join::*method)(RowRef, Parameters...) const, RowRefMode mode) {
  return [this, method, mode](int id, int ref, Parameters... arguments) {
    return (JoinOf(id).*method)({ref, mode}, arguments...);
  };
}

// Runs the other way from OnRow: a value comes in and a row reference goes out, in the form that
// the mode asks for.
template <typename Value>
auto DatabaseNatives::Finder(int (Join::*method)(Value, RowRefMode) const, RowRefMode to) {
  return [this, method, to](int id, Value value) { return (JoinOf(id).*method)(value, to); };
}

// The lambdas capture this, so the object must stay at its address and live for as long as scripts
// can call the natives. The same goes for the manager, which is held by reference.
DatabaseNatives::DatabaseNatives(VM_CParser& scripts, DatabaseManager& manager) : manager_(manager) {
  const NativeBinder natives(scripts);
  BindDatabases(natives);
  BindFilesAndTransfer(natives);
  BindTables(natives);
  BindRows(natives);
  BindJoins(natives);
  BindJoinCells(natives);
  BindViews(natives);
  BindQueries(natives);
  BindPaths(natives);
}

void DatabaseNatives::BindDatabases(const NativeBinder& natives) {
  natives.Bind("DatabaseManager_GetNumActiveDatabases", manager_, &DatabaseManager::GetNumActiveDatabases);
  natives.Bind("Database_Constructor", manager_, &DatabaseManager::CreateDatabase);
  natives.Bind("Database_CopyConstructor", manager_, &DatabaseManager::CopyDatabase);
  natives.Bind("Database_Destructor", manager_, &DatabaseManager::DestroyDatabase);
  natives.Bind("Database_Find", manager_, &DatabaseManager::FindDatabase);
  // Finds databases only: a view's handle gives the empty text. The declared result type refers to
  // the stored name, where a deduced one would be a copied std::string.
  natives.Bind("Database_GetName", [this](int handle) -> std::string_view {
    const Database* database = manager_.GetConcreteDatabase(handle);
    return database ? database->GetName() : EmptyText();
  });
  natives.Bind("Database_Update", OnDatabase(&DatabaseInterface::DeleteNow));
  natives.Bind("Database_DeleteNow", OnDatabase(&DatabaseInterface::DeleteNow));
  natives.Bind("Database_GetNumTables", OnDatabase(&DatabaseInterface::GetNumTables));
  // Bound by hand because a member pointer does not carry the default directory, and the script
  // has no parameter for it. The success flag is dropped.
  natives.Bind("Database_HTMLDebugPrint", [this](int handle) {
    if (const DatabaseInterface* database = manager_.GetDatabase(handle)) database->HTMLDebugPrint();
  });
}

void DatabaseNatives::BindFilesAndTransfer(const NativeBinder& natives) {
  // A view's handle fails here as an unknown one does, log line included, because Load belongs to
  // Database alone. Database_Save below accepts views.
  natives.Bind("Database_Load", [this](int handle, std::string_view fileName) {
    Database* database = manager_.GetConcreteDatabase(handle);
    return database ? database->Load(fileName) : NoSuchDatabase(handle, FileStatus::CannotRead);
  });
  natives.Bind("Database_Save", [this](int handle, std::string_view fileName, bool compress) {
    DatabaseInterface* database = manager_.GetDatabase(handle);
    if (!database) return NoSuchDatabase(handle, FileStatus::CannotWrite);
    return database->Save(fileName, compress ? ChunkCompression::Zlib : ChunkCompression::None);
  });
  natives.Bind("Database_Send", [this](int handle, std::string_view name, Net_CClient& connection) {
    if (DatabaseInterface* database = manager_.GetDatabase(handle)) {
      database->Send(connection, name, ChunkCompression::Zlib);
    }
  });
  // A null connection and an unknown or wrong handle give the same status, and neither is logged
  // here. Database_ReceiveSynchronization follows the same rule.
  natives.Bind("Database_Receive", [this](int handle, Net_CClient* connection) {
    Database* database = manager_.GetConcreteDatabase(handle);
    return database && connection ? database->Receive(*connection) : FileStatus::CannotRead;
  });
  natives.Bind("Database_BeginSynchronize", [this](int handle) {
    if (Database* database = manager_.GetConcreteDatabase(handle)) database->BeginSynchronize();
  });
  natives.Bind("Database_SendSynchronization", [this](int handle) {
    if (Database* database = manager_.GetConcreteDatabase(handle)) database->SendSynchronization();
  });
  natives.Bind("Database_ReceiveSynchronization", [this](int handle, Net_CClient* connection) {
    Database* database = manager_.GetConcreteDatabase(handle);
    return database && connection ? database->ReceiveSynchronization(*connection) : FileStatus::CannotRead;
  });
}

void DatabaseNatives::BindTables(const NativeBinder& natives) {
  natives.Bind("Table_GetName", [this](int handle, int index) -> std::string_view {
    const TableInterface* table = manager_.GetTable(handle, index);
    return table ? table->GetName() : EmptyText();
  });
  natives.Bind("Table_GetIndexFromName", [this](int handle, std::string_view name) {
    const DatabaseInterface* database = manager_.GetDatabase(handle);
    return database ? database->GetTableIndex(name) : 0;
  });
  natives.Bind("Column_GetName", [this](int handle, int index, int column) -> std::string_view {
    const TableInterface* table = manager_.GetTable(handle, index);
    return table ? table->GetColumnName(column) : EmptyText();
  });
  natives.Bind("Table_GetNumRows", [this](int handle, int index) {
    const TableInterface* table = manager_.GetTable(handle, index);
    return table ? table->GetNumRows() : 0;
  });
  // Takes the table by name where its neighbours take an index. The result tells only whether the
  // table was found, 0 for yes and -1 for no; a column name that does not exist is not reported.
  natives.Bind("Table_Sort",
               [this](int handle, std::string_view name, std::string_view column, SortDirection direction) {
                 TableInterface* table = DatabaseOf(handle).FindTable(name);
                 if (table) table->Sort(column, direction);
                 return table ? 0 : -1;
               });
  natives.Bind("Table_GetSortDirection", [this](int handle, int index) {
    const TableInterface* table = manager_.GetTable(handle, index);
    return table ? table->GetSortDirection() : SortDirection::Unchanged;
  });
  natives.Bind("Table_GetRow", [this](int handle, int index, int ref, RowRefMode from, RowRefMode to) {
    const TableInterface* table = manager_.GetTable(handle, index);
    return table ? table->ConvertRowRef(ref, from, to) : 0;
  });
  natives.Bind("Table_IsKey", [this](int handle, int index, int key) {
    const TableInterface* table = manager_.GetTable(handle, index);
    return table && table->IsKey(key);
  });
}

void DatabaseNatives::BindRows(const NativeBinder& natives) {
  natives.Bind("Table_AddRow", [this](int handle, int index) {
    TableInterface* table = manager_.GetTable(handle, index);
    return table ? table->AddRow() : 0;
  });
  // The first pair names the table that grows, the second the table that the row is read from,
  // which may belong to another database. Nothing is added unless both exist.
  natives.Bind("Table_AddAndCopyRow", [this](int handle, int index, int sourceHandle, int sourceIndex, int row) {
    TableInterface* table = manager_.GetTable(handle, index);
    const TableInterface* source = manager_.GetTable(sourceHandle, sourceIndex);
    return table && source ? table->AddAndCopyRow(*source, row) : 0;
  });
  natives.Bind("Table_ResetRow", [this](int handle, int index, RowRefMode mode, int ref) {
    if (TableInterface* table = manager_.GetTable(handle, index)) table->ResetRow(ref, mode);
  });
  natives.Bind("Table_DeleteAllRows", [this](int handle, int index) {
    if (TableInterface* table = manager_.GetTable(handle, index)) table->DeleteAllRows();
    return VM_CValue();
  });
  natives.Bind("Table_DeleteRowFromIndex", [this](int handle, int index, int row) {
    if (TableInterface* table = manager_.GetTable(handle, index)) table->DeleteRow(row, kIndex);
  });
  // Deleting by key or by sorted position is limited to the tables of a Database, and does nothing
  // on a view's table. Deleting by index, above, is passed on to views too.
  natives.Bind("Table_DeleteRowFromKey", [this](int handle, int index, int key) {
    if (Table* table = manager_.GetConcreteTable(handle, index)) table->DeleteRow(key, kKey);
  });
  natives.Bind("Table_DeleteRowFromSortedIndex", [this](int handle, int index, int position) {
    if (Table* table = manager_.GetConcreteTable(handle, index)) table->DeleteRow(position, kSorted);
  });
}

void DatabaseNatives::BindJoins(const NativeBinder& natives) {
  natives.Bind("Join_Constructor", manager_, &DatabaseManager::CreateJoin);
  natives.Bind("Join_Destructor", manager_, &DatabaseManager::DestroyJoin);
  natives.Bind("Join_Find", manager_, &DatabaseManager::FindJoin);
  // Turns the join's database pointer back into a handle. An unknown join gives 0, which is no
  // database's handle, and a join whose database the manager does not hold gives -1.
  natives.Bind("Join_GetDatabase",
               [this](int id) { return manager_.GetJoin(id) ? manager_.FindHandle(JoinOf(id).GetDatabase()) : 0; });
  natives.Bind("Join_GetRow", [this](int id, int ref, RowRefMode from, RowRefMode to) {
    return manager_.GetJoin(id) ? JoinOf(id).GetRow(ref, from, to) : 0;
  });
  natives.Bind("Join_GetNumRows", [this](int id) { return JoinOf(id).GetNumRows(); });
  natives.Bind("Join_GetDesc", [this](int id) { return JoinOf(id).GetDesc(); });
  natives.Bind("Join_GetDataType", [this](int id) { return JoinOf(id).GetDataType(); });
  natives.Bind("Join_GetDataDesc", [this](int id) { return JoinOf(id).GetDataDesc(); });
  natives.Bind("Join_GetSortDirection", [this](int id) { return JoinOf(id).GetSortDirection(); });
  natives.Bind("Join_Sort", [this](int id, SortDirection direction) {
    if (const Join* join = manager_.GetJoin(id)) join->Sort(direction);
  });
  // The mode sets the form of the answer and not what is searched for: Index gives the index of
  // the row found, Key its key and Sorted its place in the sort order.
  natives.Bind("Join_FindIndexFromFloatData", Finder(&Join::FindFloatData, kIndex));
  natives.Bind("Join_FindIndexFromIntData", Finder(&Join::FindIntData, kIndex));
  natives.Bind("Join_FindIndexFromStringData", Finder(&Join::FindStringData, kIndex));
  natives.Bind("Join_FindKeyFromFloatData", Finder(&Join::FindFloatData, kKey));
  natives.Bind("Join_FindKeyFromIntData", Finder(&Join::FindIntData, kKey));
  natives.Bind("Join_FindKeyFromStringData", Finder(&Join::FindStringData, kKey));
  natives.Bind("Join_FindSortedFloatData", Finder(&Join::FindFloatData, kSorted));
  natives.Bind("Join_FindSortedIntData", Finder(&Join::FindIntData, kSorted));
  natives.Bind("Join_FindSortedStringData", Finder(&Join::FindStringData, kSorted));
}

void DatabaseNatives::BindJoinCells(const NativeBinder& natives) {
  // Texts do not go through OnRow, because an unknown join has to read as kNoJoinText and not as
  // whatever noJoin_ would give.
  const auto stringReader = [this](RowRefMode mode) {
    return [this, mode](int id, int ref) {
      const Join* join = manager_.GetJoin(id);
      return join ? std::string_view(join->GetString({ref, mode})) : kNoJoinText;
    };
  };
  natives.Bind("Join_GetFloatFromIndex", OnRow(&Join::GetFloat, kIndex));
  natives.Bind("Join_GetIntFromIndex", OnRow(&Join::GetInt, kIndex));
  natives.Bind("Join_GetStringFromIndex", stringReader(kIndex));
  natives.Bind("Join_GetListSizeFromIndex", OnRow(&Join::GetListSize, kIndex));
  natives.Bind("Join_GetListIntDataFromIndex", OnRow(&Join::GetListIntData, kIndex));
  natives.Bind("Join_GetListFloatDataFromIndex", OnRow(&Join::GetListFloatData, kIndex));
  natives.Bind("Join_SetFloatFromIndex", OnRow(&Join::SetFloat, kIndex));
  natives.Bind("Join_SetIntFromIndex", OnRow(&Join::SetInt, kIndex));
  natives.Bind("Join_SetStringFromIndex", OnRow(&Join::SetString, kIndex));
  natives.Bind("Join_SetListSizeFromIndex", OnRow(&Join::SetListSize, kIndex));
  natives.Bind("Join_SetListIntDataFromIndex", OnRow(&Join::SetListIntData, kIndex));
  natives.Bind("Join_SetListFloatDataFromIndex", OnRow(&Join::SetListFloatData, kIndex));

  // By sorted position there are only reads of single values: no lists and no writes.
  natives.Bind("Join_GetFloatFromSortedIndex", OnRow(&Join::GetFloat, kSorted));
  natives.Bind("Join_GetIntFromSortedIndex", OnRow(&Join::GetInt, kSorted));
  natives.Bind("Join_GetStringFromSortedIndex", stringReader(kSorted));

  natives.Bind("Join_GetFloatFromKey", OnRow(&Join::GetFloat, kKey));
  natives.Bind("Join_GetIntFromKey", OnRow(&Join::GetInt, kKey));
  natives.Bind("Join_GetStringFromKey", stringReader(kKey));
  natives.Bind("Join_GetListSizeFromKey", OnRow(&Join::GetListSize, kKey));
  natives.Bind("Join_GetListIntDataFromKey", OnRow(&Join::GetListIntData, kKey));
  natives.Bind("Join_GetListFloatDataFromKey", OnRow(&Join::GetListFloatData, kKey));
  natives.Bind("Join_SetFloatFromKey", OnRow(&Join::SetFloat, kKey));
  natives.Bind("Join_SetIntFromKey", OnRow(&Join::SetInt, kKey));
  natives.Bind("Join_SetStringFromKey", OnRow(&Join::SetString, kKey));
  natives.Bind("Join_SetListSizeFromKey", OnRow(&Join::SetListSize, kKey));
  natives.Bind("Join_SetListIntDataFromKey", OnRow(&Join::SetListIntData, kKey));
  natives.Bind("Join_SetListFloatDataFromKey", OnRow(&Join::SetListFloatData, kKey));
}

void DatabaseNatives::BindViews(const NativeBinder& natives) {
  // Selecting is for views, so on a database's handle both natives that use this do nothing. The
  // second one captures it by copy, since the local is gone once BindViews returns.
  const auto selectTable = [this](int handle, std::string_view name) {
    if (DatabaseSubset* subset = manager_.GetSubset(handle)) subset->SelectTable(name);
  };
  natives.Bind("Subset_Constructor", manager_, &DatabaseManager::CreateSubset);
  natives.Bind("Subset_Destructor", manager_, &DatabaseManager::DestroyDatabase);
  natives.Bind("Subset_SelectTable", selectTable);
  // Renames nothing: the table index is ignored, and the view selects the table with the given
  // name.
  natives.Bind("Table_SetName", [selectTable](int handle, int, std::string_view name) { selectTable(handle, name); });
  natives.Bind("DatabaseSubset_Clear", [this](int handle) {
    if (DatabaseSubset* subset = manager_.GetSubset(handle)) subset->Clear();
  });
  natives.Bind("TableSubset_SelectColumns", [this](int handle, int index, std::string_view pattern) {
    if (TableSubset* view = manager_.GetTableSubset(handle, index)) view->SelectColumns(pattern);
  });
  natives.Bind("TableSubset_SelectAllRows", [this](int handle, int index) {
    if (TableSubset* view = manager_.GetTableSubset(handle, index)) view->SelectAllRows();
  });
}

void DatabaseNatives::BindQueries(const NativeBinder& natives) {
  natives.Bind("DatabaseManager_SetNumQuery", manager_, &DatabaseManager::SetNumQuery);
  // A script picks the id of a numbered query itself, after DatabaseManager_SetNumQuery has made
  // room for it; an id beyond that room is ignored. Query_Constructor hands out ids from 256
  // upwards, and only those can be destroyed.
  natives.Bind("Query_Create", manager_, &DatabaseManager::CreateNumberedQuery);
  natives.Bind("Query_Constructor", manager_, &DatabaseManager::CreateQuery);
  natives.Bind("Query_Destructor", manager_, &DatabaseManager::DestroyQuery);
  natives.Bind("Query_SelectTable", OnQuery(&Query::SelectTable));
  natives.Bind("Query_SelectWhereIntEqual", OnQuery(&Query::SelectWhereIntEqual));
  natives.Bind("Query_SelectWhereFloatEqual", OnQuery(&Query::SelectWhereFloatEqual));
  natives.Bind("Query_SelectWhereStringEqual", OnQuery(&Query::SelectWhereStringEqual));
  natives.Bind("Query_SelectWhereIntDifferent", OnQuery(&Query::SelectWhereIntDifferent));
  natives.Bind("Query_SelectWhereFloatDifferent", OnQuery(&Query::SelectWhereFloatDifferent));
  natives.Bind("Query_SelectWhereStringDifferent", OnQuery(&Query::SelectWhereStringDifferent));
  natives.Bind("Query_SelectWhereIntLessThan", OnQuery(&Query::SelectWhereIntLessThan));
  natives.Bind("Query_SelectWhereFloatLessThan", OnQuery(&Query::SelectWhereFloatLessThan));
  natives.Bind("Query_SelectWhereStringLessThan", OnQuery(&Query::SelectWhereStringLessThan));
  natives.Bind("Query_SelectWhereIntGreaterThan", OnQuery(&Query::SelectWhereIntGreaterThan));
  natives.Bind("Query_SelectWhereFloatGreaterThan", OnQuery(&Query::SelectWhereFloatGreaterThan));
  natives.Bind("Query_SelectWhereStringGreaterThan", OnQuery(&Query::SelectWhereStringGreaterThan));
  natives.Bind("Query_Execute", [this](int id) {
    if (Query* query = manager_.GetQuery(id)) query->Execute();
  });
}

// These natives mirror the signatures in DatabaseInterface, handle first, so a parameter added or
// reordered there changes what scripts must pass. They work on views as well as databases. Each
// call walks its path again, so a script that reads the same column in a loop does better with a
// join.
void DatabaseNatives::BindPaths(const NativeBinder& natives) {
  natives.Bind("Database_GetFloatData", OnDatabase(&DatabaseInterface::GetFloatData));
  natives.Bind("Database_GetIntData", OnDatabase(&DatabaseInterface::GetIntData));
  natives.Bind("Database_GetStringData", OnDatabase(&DatabaseInterface::GetStringData));
  natives.Bind("Database_GetListSizeData", OnDatabase(&DatabaseInterface::GetListSizeData));
  natives.Bind("Database_GetListFloatData", OnDatabase(&DatabaseInterface::GetListFloatData));
  natives.Bind("Database_GetListIntData", OnDatabase(&DatabaseInterface::GetListIntData));
  natives.Bind("Database_SetFloatData", OnDatabase(&DatabaseInterface::SetFloatData));
  natives.Bind("Database_SetIntData", OnDatabase(&DatabaseInterface::SetIntData));
  natives.Bind("Database_SetStringData", OnDatabase(&DatabaseInterface::SetStringData));
  natives.Bind("Database_SetListSize", OnDatabase(&DatabaseInterface::SetListSize));
  natives.Bind("Database_SetListIntData", OnDatabase(&DatabaseInterface::SetListIntData));
  natives.Bind("Database_SetListFloatData", OnDatabase(&DatabaseInterface::SetListFloatData));
}

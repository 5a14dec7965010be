/*
 * Combines two options databases within one: it loads the built file, sets four of its tables
 * aside in memory, loads the installed file over it, and puts the four back before saving.
 */
#include "tools/options/options_update.h"

#include "core/chunk_reader.h"
#include "core/chunk_writer.h"
#include "database/database_manager.h"
#include "platform/files.h"

bool UpdateOptions(const std::string& builtFile, const std::string& installedFile) {
  DatabaseManager databases;
  const int handle = databases.CreateDatabase("Options");
  Database& options = *databases.GetConcreteDatabase(handle);
  if (options.Load(builtFile) != FileStatus::Ok) return false;

  DatabaseSubset& fixedTables = *databases.GetSubset(databases.CreateSubset("Fixed", handle));
  for (const char* name : {"Local_Strings", "Formated_Strings", "Language", "NetConnection"}) {
    TableSubset* table = fixedTables.SelectTable(name);
    if (!table) return false;
    table->SelectColumns("*");
    table->SelectAllRows();
  }
  // The copy must be made before the installed file is loaded, since that replaces these rows.
  ChunkWriter fixed;
  if (!fixedTables.Serialize(fixed)) return false;

  // Loading into a database that has tables replaces their rows.
  if (platform::FileExists(installedFile)) options.Load(installedFile);
  ChunkReader reader;
  // The save comes last, so a failure in restoring the tables leaves the installed file as it was.
  return reader.OpenMemory(fixed.GetMemoryData()) && options.Deserialize(reader) &&
         options.Save(installedFile, ChunkCompression::Zlib) == FileStatus::Ok;
}

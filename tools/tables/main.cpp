// build_tables <content folder>: makes the three databases, and the text ids for the scripts, in the working directory.

#include "core/bytes.h"
#include "core/log.h"
#include "database/database.h"
#include "platform/files.h"
#include "platform/text.h"
#include "tools/tables/table_reader.h"
#include "tools/tables/text_catalog.h"

namespace {

// A failed write is thrown as a ContentError, so main reports it the same way as a mistake in the
// content.
void Save(Database& database, const std::string& file) {
  if (database.Save(file, ChunkCompression::Zlib) != FileStatus::Ok) throw ContentError(file + ": cannot be written");
}

// The catalog is built first because the table files name texts by "@Name", which is looked up
// there. A mistake throws and ends the build at that point, leaving the databases saved before it
// on disk.
void Build(const std::string& content) {
  const TextCatalog texts(content + "/texts");
  const std::string tables = content + "/tables/";
  platform::CreateDirectory("Database");
  platform::CreateDirectory("scripts");

  Database local;
  ReadTableFolder(tables + "local", texts, local);
  texts.AddTables(local);
  Save(local, "Database/Local.zdb");

  for (const std::string name : {"Career", "Cup"}) {
    Database game;
    // The shared tables go in first, into an empty database for each name. The folder of that name
    // can then add columns and rows to them, or replace single cells.
    ReadTableFolder(tables + "game", texts, game);
    ReadTableFolder(tables + name, texts, game);
    Save(game, "Database/" + name + ".zdb");
  }

  if (!platform::WriteFile("scripts/text_ids.znd", AsBytes(texts.ScriptConstants()))) {
    throw ContentError("scripts/text_ids.znd: cannot be written");
  }
  // The compiled program holds the old ids.
  platform::RemoveFile("Vantrel.zxe");
}

}  // namespace

int main(int argc, char** argv) {
  SetLogLevel(kLogEverything);
  try {
    if (argc != 2) throw ContentError("usage: build_tables <content folder>");
    // An argument that cannot be converted to game text is used as it was given.
    Build(platform::ToGameText(argv[1]).value_or(argv[1]));
    return 0;
  } catch (const ContentError& error) {
    LogPrintf("%s\n", error.what());
    return 1;
  }
}

/*
 * Loads, saves and edits the options at one fixed file path, naming values by dotted column paths
 * and rows by key. ReadOption and WriteOption fix the row to kOptionsKey, while WriteQuality picks
 * a ConfigVideo row instead. They leave saving to the caller; the init flag writers save at once.
 */
#include "app/options_database.h"

#include "database/database.h"
#include "platform/text.h"

namespace {

constexpr char kOptionsFile[] = "Database/Local.zdb";

}  // namespace

void ReportFailedStart(std::string_view reason) {
  // It may come before the log is set up.
  const std::string line = "Brevanor cannot start: " + std::string(reason) + ".\n";
  platform::WriteDebugOutput(line);
  platform::WriteNotice(line);
}

// A file that loads but lacks the Options table, or its row with key 1, counts as damaged too,
// since ReadOption and WriteOption rely on that row.
bool LoadOptions(Database& options) {
  const bool loaded = options.Load(kOptionsFile) == FileStatus::Ok;
  const Table* table = options.FindTable("Options");
  if (loaded && table && table->GetIndexFromKey(kOptionsKey) >= 0) return true;
  ReportFailedStart(std::string(kOptionsFile) + " is missing or damaged");
  return false;
}

// A failure has been logged, and is no reason to keep anyone from playing.
void SaveOptions(DatabaseInterface& options, ChunkCompression compression) { options.Save(kOptionsFile, compression); }

int ReadOption(const DatabaseInterface& options, std::string_view path) {
  return options.GetIntData(path, RowRefMode::Key, kOptionsKey);
}

void WriteOption(DatabaseInterface& options, std::string_view path, int value) {
  options.SetIntData(path, RowRefMode::Key, kOptionsKey, value);
}

void WriteQuality(DatabaseInterface& options, int quality, std::string_view column, int value) {
  options.SetIntData(std::string("ConfigVideo.").append(column), RowRefMode::Key, quality, value);
}

std::array<int32_t, 4> ReadDeviceGuid(const DatabaseInterface& options, const std::string& devicePath) {
  std::array<int32_t, 4> guid{};
  // Columns count from 1 and the array from 0, so guid[0] comes from GUID1.
  for (size_t i = 0; i < guid.size(); ++i) guid[i] = ReadOption(options, devicePath + ".GUID" + std::to_string(i + 1));
  return guid;
}

void WriteSoundDeviceInitFlag(DatabaseInterface& options, bool value) {
  WriteOption(options, "Options.bInit_SoundDevice", value);
  SaveOptions(options, ChunkCompression::Zlib);
}

void WriteGraphicDeviceInitFlag(DatabaseInterface& options, bool value) {
  WriteOption(options, "Options.bInit_GraphicDevice", value);
  SaveOptions(options, ChunkCompression::Zlib);
}

// Saves once per flag. A stop in between leaves the flags unequal, and the setup dialog is skipped
// only when both are set.
void WriteInitFlags(DatabaseInterface& options, bool value) {
  WriteSoundDeviceInitFlag(options, value);
  WriteGraphicDeviceInitFlag(options, value);
}

#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/chunk_writer.h"
#include "race/simulation/race_setup.h"

class Database;
class DatabaseInterface;

// The options database holds this machine's choices and every text. Its Options table has one row.
constexpr int kOptionsKey = 1;

// Rows of ConfigVideo.
constexpr int kEvaluatedQuality = 5;
constexpr int kCustomQuality = 6;

// Says on stderr why the game cannot start.
void ReportFailedStart(std::string_view reason);

// False when the file is missing or damaged, or holds no options.
[[nodiscard]] bool LoadOptions(Database& options);
void SaveOptions(DatabaseInterface& options, ChunkCompression compression);

// An int at a path that starts at the Options table.
int ReadOption(const DatabaseInterface& options, std::string_view path);
void WriteOption(DatabaseInterface& options, std::string_view path, int value);
void WriteQuality(DatabaseInterface& options, int quality, std::string_view column, int value);
// The four words GUID1 to GUID4 of the device table that a path from the Options table ends in.
std::array<int32_t, 4> ReadDeviceGuid(const DatabaseInterface& options, const std::string& devicePath);

// Both flags are 0 on disk while the game runs, so that the setup dialog comes back after a crash. Each call saves.
void WriteSoundDeviceInitFlag(DatabaseInterface& options, bool value);
void WriteGraphicDeviceInitFlag(DatabaseInterface& options, bool value);
void WriteInitFlags(DatabaseInterface& options, bool value);

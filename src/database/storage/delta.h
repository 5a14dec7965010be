#pragma once

class ChunkReader;
class ChunkWriter;
class Database;

// What has changed in the database since its change states were last reset. It must have been purged.
void WriteDelta(ChunkWriter& writer, const Database& database);

enum class DeltaScope { CellsOnly, RowsAndCells };

// Tables, columns and keys that the database lacks are passed over. A damaged delta gives false and changes nothing.
[[nodiscard]] bool ApplyDelta(ChunkReader& reader, Database& database, DeltaScope scope);

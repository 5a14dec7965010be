/*
 * Checks the ids and keys of a whole database and gives the first fault found as text. Each
 * table's column ids and keys are checked in turn, while its id and its count of unused keys are
 * gathered for two checks across all tables at the end.
 */
#include "database/storage/database_format.h"

#include <algorithm>
#include <vector>

#include "database/database_interface.h"

namespace {

bool AreDistinctWithin(std::vector<int> numbers, int lowest, int highest) {
  if (numbers.empty()) return true;
  if (!std::is_sorted(numbers.begin(), numbers.end())) std::sort(numbers.begin(), numbers.end());
  return numbers.front() >= lowest && numbers.back() <= highest &&
         std::adjacent_find(numbers.begin(), numbers.end()) == numbers.end();
}

bool HasSoundColumnIds(const TableInterface& table) {
  std::vector<int> ids(table.GetNumColumns());
  for (int column = 0; column < table.GetNumColumns(); ++column) ids[column] = table.GetColumnId(column);
  const int highest = table.GetHighestColumnId();
  // The highest id may reach kTableOnly, but a column's own id must stay below it.
  return highest >= 0 && highest <= kTableOnly && AreDistinctWithin(ids, 0, std::min(highest, kTableOnly - 1));
}

}  // namespace

std::optional<std::string> FindFault(const DatabaseInterface& database) {
  std::vector<int> tableIds;
  int64_t unusedKeys = 0;
  for (int index = 0; index < database.GetNumTables(); ++index) {
    const TableInterface& table = *database.GetTable(index);
    tableIds.push_back(table.GetId());
    if (!HasSoundColumnIds(table)) return "bad column ids in table " + table.GetName();
    // A table without rows needs no key column.
    if (table.GetNumRows() == 0) continue;

    if (table.GetColumnType(kKeyColumn) != ColumnType::Int) return "no key column in table " + table.GetName();
    const std::vector<int> keys = table.GetKeys();
    if (!AreDistinctWithin(keys, 1, kMaxKey)) return "bad keys in table " + table.GetName();
    // Keys 1, 2 and 5 leave 5 - 3 = 2 unused; the sum is 64-bit as it runs over all tables.
    if (!keys.empty()) unusedKeys += *std::max_element(keys.begin(), keys.end()) - std::ssize(keys);
  }
  if (unusedKeys > kMaxUnusedKeys) return "keys far beyond the number of rows";
  const int highestId = database.GetHighestTableId();
  if (highestId < 0 || highestId > kMaxTableId || !AreDistinctWithin(tableIds, 1, highestId)) return "bad table ids";
  return std::nullopt;
}

void ExpectEndTag(ChunkReader& reader) {
  if (reader.Content().Read<ChunkTag>() != ChunkTag::EndOfList) reader.Fail();
}

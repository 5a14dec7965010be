/*
 * Keeps databases, joins and queries in vectors of owning slots; the number handed out is the
 * slot's index plus the first number of its kind. Destroying an object empties its slot without
 * removing it, so the other numbers keep their meaning. Views share the vector of the databases,
 * and dynamic casts tell the kinds apart. Joins find their free slot through lowestFreeJoin_,
 * while databases and created queries go through Store.
 */
#include "database/database_manager.h"

#include <algorithm>

namespace {

constexpr size_t kBlockSize = 0x3000000;
constexpr int kFirstHandle = 1;

template <typename T>
using Slots = std::vector<BlockPtr<T>>;

// Gives the slot taken, which is the lowest free one.
template <typename T, typename Object>
int Store(Slots<T>& slots, BlockPtr<Object> object) {
  auto slot = std::find(slots.begin(), slots.end(), nullptr);
  // emplace gives a new iterator, since growing may have moved the slots that the old one pointed
  // into.
  if (slot == slots.end()) slot = slots.emplace(slot);
  *slot = std::move(object);
  return static_cast<int>(slot - slots.begin());
}

template <typename T>
T* Get(const Slots<T>& slots, int number, int firstNumber) {
  // 64 bits hold the difference even for the lowest int, where int arithmetic would overflow. A
  // number below the first gives a negative slot, which fails the bounds check just as one past
  // the end does.
  const int64_t slot = int64_t{number} - firstNumber;
  return IsIndexOf(slot, slots) ? slots[slot].get() : nullptr;
}

template <typename T>
void Destroy(Slots<T>& slots, int number, int firstNumber) {
  if (Get(slots, number, firstNumber)) slots[number - firstNumber].reset();
}

// Empty slots are skipped before matches sees them. The result counts from kFirstHandle, which
// suits databases and joins but not queries.
template <typename T, typename Predicate>
int FindNumber(const Slots<T>& slots, int notFound, Predicate matches) {
  const auto slot =
      std::find_if(slots.begin(), slots.end(), [&](const auto& object) { return object && matches(*object); });
  return slot == slots.end() ? notFound : static_cast<int>(slot - slots.begin()) + kFirstHandle;
}

}  // namespace

DatabaseManager::DatabaseManager() : Mem_CBlock("Database", kBlockSize) {}

int DatabaseManager::CreateDatabase(std::string_view name) {
  return kFirstHandle + Store(databases_, Create<Database>(name));
}

int DatabaseManager::CreateSubset(std::string_view name, int parentHandle) {
  Database* parent = GetConcreteDatabase(parentHandle);
  return parent ? kFirstHandle + Store(databases_, Create<DatabaseSubset>(*parent, name)) : kNotFound;
}

int DatabaseManager::CopyDatabase(std::string_view name, int sourceHandle) {
  const DatabaseInterface* source = GetDatabase(sourceHandle);
  if (!source) return kNotFound;
  // Creating can grow databases_, but source points at the object and not into the vector, so it
  // stays good.
  const int handle = CreateDatabase(name);
  GetConcreteDatabase(handle)->CopyFrom(*source);
  return handle;
}

void DatabaseManager::DestroyDatabase(int handle) { Destroy(databases_, handle, kFirstHandle); }

int DatabaseManager::FindDatabase(std::string_view name) const {
  return FindNumber(databases_, kNotFound, [name](const DatabaseInterface& other) { return other.GetName() == name; });
}

int DatabaseManager::FindHandle(const DatabaseInterface* database) const {
  return FindNumber(databases_, kNotFound, [database](const DatabaseInterface& other) { return &other == database; });
}

int DatabaseManager::GetNumActiveDatabases() const {
  return static_cast<int>(std::ssize(databases_) - std::count(databases_.begin(), databases_.end(), nullptr));
}

DatabaseInterface* DatabaseManager::GetDatabase(int handle) const { return Get(databases_, handle, kFirstHandle); }

Database* DatabaseManager::GetConcreteDatabase(int handle) const {
  return dynamic_cast<Database*>(GetDatabase(handle));
}

DatabaseSubset* DatabaseManager::GetSubset(int handle) const {
  return dynamic_cast<DatabaseSubset*>(GetDatabase(handle));
}

TableInterface* DatabaseManager::GetTable(int handle, int index) const {
  const DatabaseInterface* database = GetDatabase(handle);
  return database ? database->GetTable(index) : nullptr;
}

Table* DatabaseManager::GetConcreteTable(int handle, int index) const {
  return dynamic_cast<Table*>(GetTable(handle, index));
}

TableSubset* DatabaseManager::GetTableSubset(int handle, int index) const {
  return dynamic_cast<TableSubset*>(GetTable(handle, index));
}

int DatabaseManager::CreateJoin(int handle, std::string_view path) {
  constexpr size_t kJoinGrowth = 16;
  const size_t slot = lowestFreeJoin_;
  if (slot >= joins_.size()) joins_.resize(slot + kJoinGrowth);
  // Moves on to the next free slot, or to the end, where the next call grows the vector. With
  // slots 0 and 2 taken, a new join gets slot 1 and so id 2, and lowestFreeJoin_ becomes 3.
  lowestFreeJoin_ = static_cast<size_t>(
      std::find(joins_.begin() + static_cast<ptrdiff_t>(slot) + 1, joins_.end(), nullptr) - joins_.begin());
  DatabaseInterface* database = GetDatabase(handle);
  if (!database) return kNoJoin;
  joins_[slot] = Create<Join>(*database, path);
  return kFirstHandle + static_cast<int>(slot);
}

void DatabaseManager::DestroyJoin(int id) {
  const int64_t slot = int64_t{id} - kFirstHandle;
  if (!IsIndexOf(slot, joins_)) return;
  joins_[slot].reset();
  // Lowered even if the slot was already empty, which makes a passed-over slot usable again.
  lowestFreeJoin_ = std::min(lowestFreeJoin_, static_cast<size_t>(slot));
}

int DatabaseManager::FindJoin(std::string_view description, int handle) const {
  const DatabaseInterface* database = GetDatabase(handle);
  if (!database) return kNoJoin;
  return FindNumber(joins_, kNoJoin,
                    [&](const Join& join) { return join.GetDatabase() == database && join.GetDesc() == description; });
}

Join* DatabaseManager::GetJoin(int id) const { return Get(joins_, id, kFirstHandle); }

void DatabaseManager::SetNumQuery(int count) {
  count = std::min(count, kFirstCreatedQuery);
  if (count > std::ssize(numberedQueries_)) numberedQueries_.resize(count);
}

void DatabaseManager::CreateNumberedQuery(int id, int subsetHandle) {
  DatabaseSubset* subset = GetSubset(subsetHandle);
  if (subset && IsIndexOf(id, numberedQueries_)) numberedQueries_[id] = Create<Query>(*subset);
}

int DatabaseManager::CreateQuery(int subsetHandle) {
  DatabaseSubset* subset = GetSubset(subsetHandle);
  return subset ? kFirstCreatedQuery + Store(createdQueries_, Create<Query>(*subset)) : kNotFound;
}

void DatabaseManager::DestroyQuery(int id) { Destroy(createdQueries_, id, kFirstCreatedQuery); }

// The id alone picks the vector: 255 is the last id a numbered query can have, and 256 is slot 0
// of the created ones. A negative id goes to the numbered queries and gives null.
Query* DatabaseManager::GetQuery(int id) const {
  return id < kFirstCreatedQuery ? Get(numberedQueries_, id, 0) : Get(createdQueries_, id, kFirstCreatedQuery);
}

#pragma once

#include <algorithm>
#include <deque>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/numbers.h"
#include "schema/game_table.h"

class Join;

enum class CellType { Int, Float, String, IntList, FloatList };

// One path that starts at a game table, compiled when the database is bound. Rows are named by key, whatever the views
// select. Without a row, a column or a database it reads as zero and ignores writes.
class BoundPath {
 public:
  BoundPath(GameTable& table, std::string_view column, CellType type);
  ~BoundPath();
  BoundPath(const BoundPath&) = delete;
  BoundPath& operator=(const BoundPath&) = delete;

  const std::string& Path() const { return path_; }
  CellType Type() const { return type_; }
  // True when the bound database has this path, with the declared type.
  bool Resolves() const;

 protected:
  void Read(int key, int& value) const;
  void Read(int key, float& value) const;
  void Read(int key, std::string& value) const;
  void Write(int key, int value) const;
  void Write(int key, float value) const;
  void Write(int key, const std::string& value) const;

  void ReadElement(int key, int index, int& value) const;
  void ReadElement(int key, int index, float& value) const;
  void WriteElement(int key, int index, int value) const;
  void WriteElement(int key, int index, float value) const;
  int ListSize(int key) const;
  void ResizeList(int key, int size) const;

  const GameTable& table_;

 private:
  friend class GameTable;

  std::string path_;
  CellType type_;
  std::unique_ptr<Join> join_;
};

// A column of ints, floats or strings; flags and enumerations are stored as ints.
template <typename T>
class Field : public BoundPath {
  static constexpr bool kIsFloat = std::is_same_v<T, float>;
  static constexpr bool kIsString = std::is_same_v<T, std::string>;
  using Stored = std::conditional_t<kIsFloat || kIsString, T, int>;

 public:
  Field(GameTable& table, std::string_view column)
      : BoundPath(table, column, kIsFloat ? CellType::Float : (kIsString ? CellType::String : CellType::Int)) {}

  T operator[](int key) const {
    Stored value{};
    Read(key, value);
    return static_cast<T>(std::move(value));
  }
  // For tables that are looked up by position, such as a row per month.
  T AtIndex(int index) const { return (*this)[table_.KeyAt(index)]; }

  void Set(int key, const T& value) const { Write(key, static_cast<Stored>(value)); }

  // Whole numbers saturate.
  void Add(int key, T amount) const {
    if constexpr (kIsFloat) {
      Set(key, (*this)[key] + amount);
    } else {
      Set(key, SaturateToInt(int64_t{(*this)[key]} + amount));
    }
  }
};

// A column of a table that has one row.
template <typename T>
class SingleField : Field<T> {
 public:
  SingleField(GameTable& table, std::string_view column) : Field<T>(table, column) {}

  T Get() const { return this->AtIndex(0); }
  void Set(const T& value) const { Field<T>::Set(this->table_.KeyAt(0), value); }
};

template <typename T>
class ListField : public BoundPath {
 public:
  ListField(GameTable& table, std::string_view column)
      : BoundPath(table, column, std::is_same_v<T, float> ? CellType::FloatList : CellType::IntList) {}

  int Size(int key) const { return ListSize(key); }
  T Get(int key, int index) const {
    T value{};
    ReadElement(key, index, value);
    return value;
  }
  void Set(int key, int index, T value) const { WriteElement(key, index, value); }

  // Makes the list this many zeros.
  void Reset(int key, int size) const {
    ResizeList(key, size);
    for (int i = 0; i < size; ++i) Set(key, i, T{});
  }
};

// Columns whose names share a prefix. Element 0 is the first of them, also when the names count from 1.
template <typename T>
class FieldSeries {
 public:
  FieldSeries(GameTable& table, const std::string& prefix, int count) {
    for (int number = 1; number <= count; ++number) fields_.emplace_back(table, prefix + std::to_string(number));
  }
  FieldSeries(GameTable& table, const std::string& prefix, std::span<const char* const> suffixes) {
    for (const char* suffix : suffixes) fields_.emplace_back(table, prefix + suffix);
  }
  FieldSeries(GameTable& table, const std::string& prefix, std::initializer_list<const char*> suffixes)
      : FieldSeries(table, prefix, std::span(suffixes.begin(), suffixes.size())) {}

  const Field<T>& operator[](int index) const { return fields_[index]; }
  int size() const { return static_cast<int>(fields_.size()); }
  auto begin() const { return fields_.begin(); }
  auto end() const { return fields_.end(); }

 private:
  std::deque<Field<T>> fields_;
};

enum class SortOrder { Ascending, Descending };

// Equal rows keep their order, so the result depends on the data alone and not on any earlier sort, which a save
// would not keep.
template <typename T>
Keys SortedBy(Keys keys, const Field<T>& field, SortOrder order = SortOrder::Ascending) {
  std::vector<std::pair<T, int>> rows;
  rows.reserve(keys.size());
  for (const int key : keys) rows.push_back({field[key], key});
  std::stable_sort(rows.begin(), rows.end(), [order](const auto& a, const auto& b) {
    return order == SortOrder::Ascending ? a.first < b.first : b.first < a.first;
  });
  for (size_t i = 0; i < rows.size(); ++i) keys[i] = rows[i].second;
  return keys;
}

// The keys whose field holds the value.
template <typename T>
Keys Where(Keys keys, const Field<T>& field, const std::type_identity_t<T>& value) {
  std::erase_if(keys, [&](int key) { return field[key] != value; });
  return keys;
}

// At most this many.
inline Keys FirstOf(Keys keys, size_t count) {
  keys.resize(std::min(count, keys.size()));
  return keys;
}

#pragma once

#include "database/database.h"

// Two linked tables with a column of every type:
//
//   Stables  ID  Name     Horses  ID  Name   Age  Form  fkStable  Places  Times
//            1   North            1   Ash    5    0.5   2         1, 3    1.5, 2, 3
//            2   East             2   Birch  3    5.9   0
//                                 3   Cedar  5    -2.7  1
//                                 4   ""     4    0     9
inline void FillSampleDatabase(Database& database) {
  Table& stables = database.AddTable("Stables");
  stables.AddColumn("ID", ColumnType::Int);
  Column& stableName = stables.AddColumn("Name", ColumnType::String);
  for (const char* name : {"North", "East"}) stableName.SetString(stables.AddRow(), name);

  Table& horses = database.AddTable("Horses");
  horses.AddColumn("ID", ColumnType::Int);
  Column& name = horses.AddColumn("Name", ColumnType::String);
  Column& age = horses.AddColumn("Age", ColumnType::Int);
  Column& form = horses.AddColumn("Form", ColumnType::Float);
  Column& stable = horses.AddColumn("fkStable", ColumnType::Int);
  Column& places = horses.AddColumn("Places", ColumnType::IntList);
  Column& times = horses.AddColumn("Times", ColumnType::FloatList);
  const struct {
    const char* name;
    int age;
    float form;
    int stable;
  } rows[] = {{"Ash", 5, 0.5f, 2}, {"Birch", 3, 5.9f, 0}, {"Cedar", 5, -2.7f, 1}, {"", 4, 0, 9}};
  for (const auto& horse : rows) {
    const int row = horses.AddRow();
    name.SetString(row, horse.name);
    age.SetInt(row, horse.age);
    form.SetFloat(row, horse.form);
    stable.SetInt(row, horse.stable);
  }
  places.SetListSize(0, 2);
  for (int i = 0; const int place : {1, 3}) places.SetListIntData(0, i++, place);
  times.SetListSize(0, 3);
  for (int i = 0; const float time : {1.5f, 2.0f, 3.0f}) times.SetListFloatData(0, i++, time);
}

// The database as it is sent. Purges it; empty when it cannot be stored.
inline Bytes Serialized(DatabaseInterface& database, ChunkCompression compression = ChunkCompression::None) {
  ChunkWriter writer(compression);
  if (!database.Serialize(writer) || !writer.Close()) return {};
  return {writer.GetMemoryData().begin(), writer.GetMemoryData().end()};
}

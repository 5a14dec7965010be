#pragma once

#include <gmock/gmock.h>

#include "database/database_manager.h"
#include "tests/support/sample_database.h"

using testing::ElementsAre;
using testing::IsEmpty;

// The sample database, and a view of every column and no row of its horses.
class SampleDatabaseTest : public testing::Test {
 protected:
  SampleDatabaseTest() {
    FillSampleDatabase(database_);
    horses_ = database_.FindTable("Horses");
    view_ = subset_.SelectTable("Horses");
    view_->SelectColumns("*");
  }

  Join OnHorses(const std::string& path) { return {database_, "Horses." + path}; }

  Database database_{"Sample"};
  DatabaseSubset subset_{database_, "View"};
  Table* horses_ = nullptr;
  TableSubset* view_ = nullptr;
};

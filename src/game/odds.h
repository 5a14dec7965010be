#pragma once

#include "schema/race_tables.h"

// Gives an entry its lists of odds and of ranks, all zero.
void ResetEntryLists(const EntryTable& entries, int entry);

// The odds of a horse that stands this far down its field: 0 is ahead of every other, 100 is last.
double OddsForStanding(double percent);

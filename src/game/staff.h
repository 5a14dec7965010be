#pragma once

#include "schema/stable_tables.h"

// A lad works above or below his own skills as his morale goes.
void UpdateLadSkills(const StaffTable& staff, int lad);

#pragma once

#include <string>

// The options database holds both the game's texts and the player's choices. This gives an installed one the tables and
// the texts of a newly built one, and keeps the rest. One that is missing or damaged starts afresh.
bool UpdateOptions(const std::string& builtFile, const std::string& installedFile);

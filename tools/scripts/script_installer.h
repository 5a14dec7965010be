#pragma once

#include <string>

// Copies a folder of UTF-8 scripts to scripts/ as game text, and removes the compiled program: the game would go on
// loading it, however old. False, with the mistake in the log, unless they compile.
bool InstallScripts(const std::string& sourceFolder);

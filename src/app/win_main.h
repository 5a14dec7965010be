#pragma once

#include <string_view>

// Runs the game from the working directory, and gives the exit code.
int WinMain(std::string_view commandLine);

#pragma once

#include <string>
#include <string_view>

// A file of the repository.
std::string SourcePath(std::string_view relative);
// A file of the built installation folder. Tests read there and write elsewhere.
std::string GamePath(std::string_view relative);

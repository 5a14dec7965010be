/*
 * Puts a root folder, defined by the build, before a relative path.
 */
#include "tests/support/project_paths.h"

std::string SourcePath(std::string_view relative) { return std::string(SOURCE_DIR "/").append(relative); }

std::string GamePath(std::string_view relative) { return std::string(GAME_DIR "/").append(relative); }

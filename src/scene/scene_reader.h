#pragma once

#include <string_view>

class ChunkReader;
struct MshScene;

// Reads the records of a mesh file as they stand. False when the file is damaged; the scene is then half filled.
[[nodiscard]] bool MshReadScene(ChunkReader& reader, std::string_view textureDirectory, MshScene& scene);

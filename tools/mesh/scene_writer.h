#pragma once

#include <optional>
#include <string_view>

#include "core/chunk_writer.h"
#include "scene/scene.h"

// The contents of a mesh file. Nothing, and a log line, for a scene that the format cannot hold: a level's meshes must
// each have as many frames as it has origins. A texture frame whose file differs from its name is written as relative
// to the scene file.
std::optional<Bytes> EncodeScene(const MshScene& scene, ChunkCompression compression = ChunkCompression::None);

// Makes the folders on the way.
[[nodiscard]] bool WriteScene(const MshScene& scene, std::string_view fileName,
                              ChunkCompression compression = ChunkCompression::None);

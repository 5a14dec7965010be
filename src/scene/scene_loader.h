#pragma once

#include <string_view>

#include "scene/scene.h"

// Where pictures that are named relative to the scene file are looked for.
enum class MshTextureDirectory { SceneDirectory = 1, UnderBaseDirectory };

// Reads a mesh file into a new scene and applies its modifiers. A file that is missing or damaged gives a log line and
// false, and leaves the scene empty but for its file name. Faces that name no vertex are dropped.
bool MshLoadScene(MshScene& scene, std::string_view fileName, std::string_view subDirectory = {},
                  MshTextureDirectory textureDirectory = MshTextureDirectory::SceneDirectory);

// The same for a file's contents; the name serves for the log and for finding what the file refers to.
bool MshLoadSceneFromMemory(MshScene& scene, ByteView contents, std::string_view fileName);

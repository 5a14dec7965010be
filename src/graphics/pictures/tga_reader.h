#pragma once

#include <optional>

#include "core/bytes.h"
#include "graphics/pictures/picture.h"
#include "graphics/pictures/tga_format.h"

// Leaves the reader after the identification.
std::optional<TgaHeader> ReadTgaHeader(ByteReader& reader);

// Where a small picture's data runs out, or its depth is unknown, `picture` keeps what it held. False, and no change,
// when there is no header, or it promises an empty picture, or a large one that is not all there.
[[nodiscard]] bool DecodeTga(ByteView file, Picture& picture);

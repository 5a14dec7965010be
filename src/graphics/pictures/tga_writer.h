#pragma once

#include <string_view>

#include "core/bytes.h"
#include "graphics/pictures/picture.h"
#include "graphics/pictures/tga_format.h"

// The header alone, for the picture's size.
Bytes EncodeTgaHeader(const Picture& picture, int depth, RowOrder order);
// In 32 bits. The rows go out as they are, and `order` tells viewers which came first.
Bytes EncodeTga(const Picture& picture, RowOrder order = RowOrder::BottomUp);

[[nodiscard]] bool WriteTga(std::string_view fileName, const Picture& picture, RowOrder order = RowOrder::BottomUp);
// Writes the compressed twin, which the loader prefers: the name gets the extension "ztz".
[[nodiscard]] bool WriteZtz(std::string_view fileName, const Picture& picture);

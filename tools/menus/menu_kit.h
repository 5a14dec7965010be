#pragma once

#include <string>

// Writes Menus/WIDTH/kit.msh and its sheets, with everything at the size it has in the video mode of that width.
[[nodiscard]] bool WriteMenuKit(int screenWidth);
// The pictures that all the kits share, and "null.tga".
[[nodiscard]] bool WriteSharedPictures();
// Script source that names the areas of the sheets.
std::string MenuScriptConstants();

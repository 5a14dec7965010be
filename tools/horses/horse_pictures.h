#pragma once

#include <string>

#include "tools/horses/coats.h"
#include "tools/horses/silks.h"

// The rows of TGA_Robe: each coat plain, and then with each marking.
constexpr int kLookCount = kCoatCount * (1 + kMarkingCount);

constexpr char kSwatchPicture[] = "Textures/jockey/body.tga";
constexpr char kBlobPicture[] = "Textures/horse/shadow.tga";
constexpr char kSilhouettePicture[] = "Textures/horse/shadow2.tga";

// All numbers count from 1.
std::string CoatPicture(int coat);
std::string PortraitPicture(int look);
std::string NumberPicture(int number);
std::string GarmentPicture(Garment garment);

// All below the working directory. A failure is logged.
[[nodiscard]] bool WriteHorsePictures();

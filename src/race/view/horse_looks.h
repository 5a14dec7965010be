#pragma once

#include "graphics/texture_desc.h"

class GameJoins;

// The pictures that tell one runner from another.
enum RunnerPicture { kCoat, kSaddleCloth, kJacket, kSleeves, kCap, kRunnerPictureCount };

using HorseLooks = std::array<TextureDesc, kRunnerPictureCount>;

// The horse's coat and tack, which is partly left to chance, and its stable's silks. Layers whose pictures are missing
// are left out.
HorseLooks ReadHorseLooks(const GameJoins& joins, int horse, int number, bool inHarness);

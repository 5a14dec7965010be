#pragma once

#include "app/options_database.h"

struct DeviceCaps;
struct PcEvaluation;

bool HasTrueColorTextures(const DeviceCaps& caps);
TextureFilter BestTextureFilter(const DeviceCaps& caps, bool allowAnisotropic);

// Writes the quality that suits the measured machine into the options, and makes it the one in use.
void ChooseQuality(DatabaseInterface& options, const PcEvaluation& machine, const DeviceCaps& caps);

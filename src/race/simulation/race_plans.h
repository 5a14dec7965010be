#pragma once

#include <span>

class RaceHorse;

// Ranks the field by its strengths, and tells each jockey where to sit and when to sprint.
void MakeRacePlans(std::span<RaceHorse* const> horses);

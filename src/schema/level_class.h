#pragma once

// Abilities come in bands of twelve points, from thirty up.
constexpr float kLowestBandStart = 30;
constexpr float kBandWidth = 12;

// The band of a mean ability, from 1 to 6.
int GetLevelClass(float meanAbility);

#pragma once

#include <span>

class RaceHorse;
class VM_CValue;
class WorldClient;

// The scripts' classes HorseInfo and HorseDebugInfo, member for member.
constexpr size_t kHorseInfoSize = 22;
constexpr size_t kHorseDebugInfoSize = 57;

// Of a shown horse.
void WriteHorseInfo(const WorldClient& world, const RaceHorse& horse, std::span<VM_CValue, kHorseInfoSize> out);
// Of a horse that the host simulates, and that the world shows.
void WriteHorseDebugInfo(const WorldClient& world, const RaceHorse& horse,
                         std::span<VM_CValue, kHorseDebugInfoSize> out);

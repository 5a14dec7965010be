/*
 * Lists the instruments a score can ask for, each with its sound function, level and seat, and
 * finds them by exact name.
 */
#include "tools/music/players.h"

#include <algorithm>

#include "tools/synth/instruments.h"

namespace {

// The small lambdas give every instrument the same signature, dropping the length or pitch that
// its sound does not use.
constexpr Player kPlayers[] = {
    {"flute", Flute, 0.55f, 0.15f},
    {"clarinet", Clarinet, 0.52f, -0.15f},
    {"horn", Horn, 0.75f, -0.1f},
    {"piano", Piano, 1, 0.05f},
    {"harp", Harp, 0.7f, -0.4f},
    {"guitar", Guitar, 0.8f, 0.4f},
    {"strings", Strings, 0.42f, 0.3f},
    {"bass", PluckedBass, 1.35f, 0},
    {"chime", [](float frequency, float) { return Chime(frequency); }, 0.3f, 0.45f},
    {"timpani", [](float frequency, float) { return Timpani(frequency); }, 0.8f, -0.2f},
    {"block", [](float frequency, float) { return WoodBlock(frequency); }, 0.4f, -0.45f},
    {"shaker", [](float, float) { return Shaker(); }, 0.16f, 0.5f},
};

}  // namespace

// The result points into the constant table, so it stays valid and can identify the player.
const Player* FindPlayer(std::string_view name) {
  const Player* player = std::ranges::find(kPlayers, name, &Player::name);
  return player == std::end(kPlayers) ? nullptr : player;
}

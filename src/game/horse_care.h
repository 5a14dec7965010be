#pragma once

#include <cstdint>
#include <optional>

#include "schema/game_codes.h"

class GameJoins;
class GameServer;

// The head lad books the vet every week, and the farrier and the osteopath when they are needed.
struct HeadLadsBookings {
  bool farrier = false;
  bool osteopath = false;
};

// Nothing without a head lad.
std::optional<HeadLadsBookings> HeadLadBookings(GameJoins& db, int horse, Activity activity);

// The head lad books the farrier, the vet and the osteopath, and puts to use what is known of each horse.
void LetHeadLadPrepareHorses(GameServer& server);

// What the farriers, osteopaths and vets who will come to the player's horses this week charge. Before the week, the
// head lad's bookings at its end are counted too.
int64_t FeesOfVisitsDue(GameJoins& db, int player, bool beforeTheWeek);

// A week of one of the player's horses: feeding, visits, training and its mishaps.
void CareForHorse(GameServer& server, int horse, bool birthday);

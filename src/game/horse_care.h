#pragma once

#include <cstdint>

class GameJoins;
class GameServer;

// The head lad books the farrier, the vet and the osteopath, and puts to use what is known of each horse.
void LetHeadLadPrepareHorses(GameServer& server);

// What the farriers, osteopaths and vets who will come to the player's horses this week charge.
int64_t FeesOfVisitsDue(GameJoins& db, int player);

// A week of one of the player's horses: feeding, visits, training and its mishaps.
void CareForHorse(GameServer& server, int horse, bool birthday);

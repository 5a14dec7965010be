#pragma once

class GameServer;

// The head lad books the farrier, the vet and the osteopath, and puts to use what is known of each horse.
void LetHeadLadPrepareHorses(GameServer& server);

// A week of one of the player's horses: feeding, visits, training and its mishaps.
void CareForHorse(GameServer& server, int horse, bool birthday);

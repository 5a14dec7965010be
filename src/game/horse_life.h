#pragma once

class GameServer;

// Every horse lives through a week: foals are born, horses train and age, and their values move.
void AdvanceHorses(GameServer& server);

// Takes out of the game the horses whose time is over. A young horse replaces each that a computer stable loses.
void RetireHorses(GameServer& server);

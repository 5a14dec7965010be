#pragma once

class EnvironmentLib;
class GameServer;

// Judges a player's budget once its lines and totals are written, and advises on what to build.
void AnalyseFinances(GameServer& server, EnvironmentLib& environment, int player);

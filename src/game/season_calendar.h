#pragma once

class GameJoins;

// Replaces the meeting templates at the head of the calendar with the season of the player's country: each template
// stands for one week of every quarter.
void CreateSeasonCalendar(const GameJoins& db);

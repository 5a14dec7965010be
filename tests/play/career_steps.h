#pragma once

#include <functional>
#include <string>

#include "tests/play/harness/player.h"
#include "tests/support/game_fixture.h"

// What every test of a career does, in English. Each begins and ends on one of the career's sections, unless it says
// otherwise.

// From the start of the program, with the choices as they are offered.
void BeginCareer(Player& player);
// Nothing may be waiting on this week's agenda.
void EndWeek(Player& player);
// Under a new name. Gives the file, which a TestGame can open.
std::string SaveCareer(Player& player, const std::string& name);
// From the title screen.
void LoadCareer(Player& player, const std::string& name);
// Puts the career into a state that would take long to reach, by way of a save.
void AlterCareer(Player& player, const std::function<void(GameJoins&)>& change);
// From any screen or dialog that Escape closes.
void ReturnToSections(Player& player);
// On the calendar, with the horse and the jockey that are proposed.
void EnterSelectedRace(Player& player);
// The cheapest of this week's ads.
void BuyAdvertisedHorse(Player& player);
// From a section, through the options, that many languages along their list, and back. From English, two back is
// French.
void ChangeLanguage(Player& player, int steps, float along = 0.05f);

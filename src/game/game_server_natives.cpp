/*
 * Makes the game server callable from scripts by binding native names to it. The constructor puts
 * one NativeBinder on the script machine and hands it to two helpers, one for the meeting and its
 * betting, the other for the race being run. Many natives go straight to a GameServer method; the
 * rest go through lambdas that fix the arguments or first look up a horse by its index.
 */
#include "game/game_server_natives.h"

#include "game/game_server.h"
#include "race/simulation/race_horse.h"
#include "script/native_binder.h"

namespace {

// The native's first argument is the index of a horse of the hosted race. Without one it does nothing.
template <typename... Arguments>
void BindOrder(const NativeBinder& natives, std::string_view name, GameServer& server,
               void (RaceHorse::*order)(Arguments...)) {
  // The lambda keeps server by reference but order by value, since order is a parameter that is
  // gone once BindOrder returns.
  natives.Bind(name, [&server, order](int index, Arguments... arguments) {
    if (RaceHorse* horse = server.GetHostedHorse(index)) (horse->*order)(arguments...);
  });
}

void BindMeetingNatives(const NativeBinder& natives, GameServer& server) {
  natives.Bind("Reunions_CreeClassementsTuyaux", server, &GameServer::MakeTips);
  natives.Bind("Reunions_CreeClassementsCaracs", server, &GameServer::RankEntriesByCharacteristics);
  natives.Bind("Reunions_InitialisationParis", server, &GameServer::InitBetting);
  natives.Bind("Reunions_ModifieCote", server, &GameServer::UpdateOdds);
  natives.Bind("Reunions_CalculeGains", server, &GameServer::ComputeBetGains);
  natives.Bind("GetCurrentRaceId", server, &GameServer::GetCurrentRaceId);
  natives.Bind("GetChevalIndexFromPlayer", server, &GameServer::GetHorseIndexOfPlayer);
  // Scripts need no CreateRaceServer call before this one: it creates the live race itself, then
  // goes on to PlayMeetingRace.
  natives.Bind("Reunions_Passe1Course", [&server] {
    server.CreateLiveRace(true);
    server.PlayMeetingRace(true);
  });
  natives.Bind("Reunions_PasseTout", [&server] { server.PlayMeetingRaces(MeetingRun::All); });
  natives.Bind("Reunions_PasseCourse_VaNotre", [&server] { server.PlayMeetingRaces(MeetingRun::UpToPlayersRace); });
}

void BindLiveRaceNatives(const NativeBinder& natives, GameServer& server) {
  natives.Bind("CreateRaceServer", [&server] { server.CreateLiveRace(true); });
  natives.Bind("SimulateGame", [&server] { server.SimulateRace(true, kRaceStep, true); });
  natives.Bind("SetGameSpeed", server, &GameServer::SetGameSpeed);
  natives.Bind("GetGameSpeed", server, &GameServer::GetGameSpeed);
  natives.Bind("SetNetConnectionBauds", server, &GameServer::SetBauds);
  natives.Bind("NotifyClientDisconnect", server, &GameServer::RemoveClient);

  // The argument types are deduced from the method, so a script passes the horse's index followed
  // by the method's own parameters. Changing a RaceHorse signature changes the native's as well.
  BindOrder(natives, "SetDesiredSpeed", server, &RaceHorse::SetDesiredSpeed);
  BindOrder(natives, "Accelerate", server, &RaceHorse::Accelerate);
  BindOrder(natives, "InputLateral", server, &RaceHorse::InputLateral);
  BindOrder(natives, "CravacheUnCoup", server, &RaceHorse::Whip);
  BindOrder(natives, "GiveStartOrder", server, &RaceHorse::GiveStartOrder);
  BindOrder(natives, "GiveJumpOrder", server, &RaceHorse::OrderJump);
  // Bound by hand because it gives the script a 0 whether or not the horse was found, while
  // BindOrder's lambda returns nothing.
  natives.Bind("SetInfluence", [&server](int index, float x, float y) {
    if (RaceHorse* horse = server.GetHostedHorse(index)) horse->SetInfluence(x, y);
    return 0;
  });
}

}  // namespace

GameServerNatives::GameServerNatives(VM_CParser& scripts, GameServer& server) {
  const NativeBinder natives(scripts);
  natives.Bind("NewGameProc", server, &GameServer::GenerateNewGame);
  natives.Bind("Create_C_Joins", server, &GameServer::CreateClientJoins);
  natives.Bind("Ecurie_UpdateBudget", server, &GameServer::UpdateBudget);
  natives.Bind("Ecurie_GetTrainingCostsAtMost", server, &GameServer::TrainingCostsAtMost);
  BindMeetingNatives(natives, server);
  BindLiveRaceNatives(natives, server);
}

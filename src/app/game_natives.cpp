/*
 * Binds script function names to C++ calls, so that a call from a script lands in the application,
 * its state queue, its renderer or its game server. The constructor first sets up the race view's
 * natives, as a member, and then registers four groups of its own with the same parser. The bound
 * functions look up the server, the race world or the client actor when they are called, because
 * these are made later or come and go. Many of them capture this object or the application by
 * reference, so both must outlive the last script call.
 */
#include "app/game_natives.h"

#include "app/game_app.h"
#include "core/log.h"
#include "game/game_server.h"
#include "graphics/command_records.h"
#include "graphics/graphics_multi_api.h"
#include "net/connection.h"
#include "race/replication/race_actors.h"
#include "script/native_binder.h"

namespace {

// The game server is made after the natives are bound, so it is looked for at each call.
template <typename Result, typename... Parameters>
auto OnServer(GameApp& app, Result (GameServer::*operation)(Parameters...)) {
  // The lambda takes the method's own parameter list, so changing the parameters of a GameServer
  // method also changes what its native accepts.
  return [&app, operation](Parameters... arguments) { return (app.Server().*operation)(arguments...); };
}

// Null on the host.
RaceClientActor* GuestActor(GameApp& app) { return app.Server().IsHost() ? nullptr : app.Server().GetClientActor(); }

}  // namespace

// raceView_ is given a lookup and not a pointer, because each StartRace replaces the race world
// and it is null between races.
GameNatives::GameNatives(VM_CParser& scripts, GameApp& app)
    : app_(app), raceView_(NativeBinder(scripts), [&app] { return app.GetRaceWorld(); }) {
  const NativeBinder natives(scripts);
  BindApplicationNatives(natives);
  BindRaceControlNatives(natives);
  BindStableNatives(natives);
  BindAuctionNatives(natives);
}

void GameNatives::BindApplicationNatives(const NativeBinder& natives) {
  natives.Bind("QuitGame", [this] { app_.StateQueue().PostQuit(); });
  // Draws a whole menu frame inside the script call. MenuFrame neither pumps window messages nor
  // applies a posted state, so a quit posted meanwhile waits for the main loop.
  natives.Bind("ProgressLoop", app_, &GameApp::MenuFrame);
  natives.Bind("SetLanguage", OnServer(app_, &GameServer::SetLanguage));
  natives.Bind("InChosenLanguage",
               [this](const std::string& text) { return app_.Server().Joins().InChosenLanguage(text); });
  natives.Bind("TakeScreenshot", [this] {
    // Gives Screenshot0.tga, then Screenshot1.tga; the count starts again from 0 in every run.
    const ScreenshotRecord file{FormatText("%s%d%s", "Screenshot", screenshotCount_++, ".tga")};
    app_.Renderer().SendCommand(DisplayCommand::SaveScreenshot, &file);
  });
  for (const char* withoutEffect :
       {"ValidateConfigGFX", "Ecurie_AnalyseFinanciere", "SetBreakpoint", "SetDEBUGDisplay"}) {
    // The names stay bound, so scripts can still call them, but nothing happens.
    natives.Bind(withoutEffect, [] {});
  }
}

void GameNatives::BindRaceControlNatives(const NativeBinder& natives) {
  // Only builds the world. The main loop goes on drawing menus until ConnectWorldRace posts the
  // race state.
  natives.Bind("StartRace", app_, &GameApp::CreateRaceWorld);
  natives.Bind("ConnectWorldRace", [this](int player, Net_CClient* connection) {
    app_.Server().ConnectPlayer(player, connection);
    app_.StateQueue().PostRace();
  });
  // The world is gone as soon as this returns, but the state changes only when the main loop next
  // asks, so the current race frame finishes with a null world.
  natives.Bind("ForceStopRace", [this] {
    app_.StopRace();
    app_.StateQueue().PostMenu();
  });
  natives.Bind("GetRacePort", [this] { return int{app_.Server().GetRacePort()}; });
  // Gives 0 on the host, where there is no guest actor; the setter below likewise does nothing
  // there.
  natives.Bind("GetHandshakeNumTries", [this] { return GuestActor(app_) ? GuestActor(app_)->GetTries() : 0; });
  natives.Bind("GetHandshakeTimeBetweenTry",
               [this] { return GuestActor(app_) ? GuestActor(app_)->GetResendInterval() : 0.0f; });
  natives.Bind("SetHandshakeTimeBetweenTry", [this](float seconds) {
    if (RaceClientActor* actor = GuestActor(app_)) actor->SetResendInterval(seconds);
  });
}

void GameNatives::BindStableNatives(const NativeBinder& natives) {
  // The strings are what scripts call, so a GameServer method can be renamed freely but its string
  // cannot.
  const auto bind = [&](const char* name, auto operation) { natives.Bind(name, OnServer(app_, operation)); };
  bind("Ecurie_NextWeek", &GameServer::NextWeek);
  bind("Ecurie_ClearBudget", &GameServer::ClearBudget);
  bind("Ecurie_UpdatePlanningJoueur", &GameServer::UpdateOwnerPlanning);
  bind("Ecurie_UpdateOccupationEtMoralPersonnel", &GameServer::UpdateStaffOccupationAndMorale);
  bind("Ecurie_CreePoulain", &GameServer::CreateFoal);
  bind("Ecurie_PurgeAgendaDuSuperflu", &GameServer::PurgeAgenda);
  bind("Ecurie_SimuleCoursesNonJouees", &GameServer::SimulateUnplayedRaces);
  bind("Ecurie_PurgeListeInscriptions", &GameServer::PurgeEntryList);
  bind("Ecurie_ReponseALAnnonce", &GameServer::AnswerAd);
  bind("Ecurie_AcheteChevalJoueur", &GameServer::BuyHorse);
  bind("Ecurie_VendChevalJoueur", &GameServer::SellHorse);
  bind("Ecurie_GetPlacesDsBox", &GameServer::GetFreeBoxPlaces);
  bind("Ecurie_UpdateEtalonsExt", &GameServer::UpdateOutsideStallions);
  natives.Bind("Ecurie_CreeListeInscriptions",
               [this](int meeting, int group, Breed breed) { app_.Server().CreateEntryList(meeting, group, breed); });
}

void GameNatives::BindAuctionNatives(const NativeBinder& natives) {
  const auto bind = [&](const char* name, auto operation) { natives.Bind(name, OnServer(app_, operation)); };
  bind("InitEnchere", &GameServer::InitAuction);
  bind("InitEnchereMontant", &GameServer::InitAuctionAmount);
  bind("GetPasFromMontant", &GameServer::GetBidStep);
  bind("EnchereTempsEcoule", &GameServer::AdvanceAuctionTime);
  bind("FinEnchere", &GameServer::EndAuction);
  bind("FinCompleteEnchere", &GameServer::CloseAuctionSale);
  // The bidder is fixed here, so through this native a script can bid only for the player.
  natives.Bind("Surenchere", [this] { return app_.Server().PlaceBid(kPlayerBidder); });
  // The result has two parts, so it goes back through two script values: the bidder first, then
  // the price.
  natives.Bind("FinAnticipeeEnchere", [this](int horse, std::span<VM_CValue, 2> out) {
    const AuctionResult result = app_.Server().EndAuctionEarly(horse);
    out[0].SetInt(result.bidder);
    out[1].SetInt(result.price);
  });
}

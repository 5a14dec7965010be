/*
 * Moves the career on by one week: date, season news, weather and, at the turn of the year,
 * jockeys and rankings. AdvanceCalendar sets the order. The month has to be written before the
 * weather is drawn, because the chances are read by month, and the old frost and rain flags have
 * to be read before they are replaced, because the report depends on the change. The weeks of
 * calendar events are brought up to date last, from the new week.
 */
#include "game/chance.h"
#include "game/common_rules.h"
#include "game/game_server.h"

namespace {

enum class Weather { Dry, Frost, Rain };

// Rows of the agenda and the entries name jockeys by key, so deleting an engaged one would leave
// them pointing at nobody.
bool IsEngaged(const GameJoins& db, int jockey) {
  return !Where(db.agenda.All(), db.agenda.jockey, jockey).empty() ||
         !Where(db.entries.All(), db.entries.jockey, jockey).empty();
}

// A tenth of the jockeys give way to new ones.
void RenewJockeys(GameServer& server) {
  const GameJoins& db = server.Joins();
  const int count = db.jockeys.Count();
  // Rounds up: 40 jockeys give 4 and 41 give 5.
  const int turnover = (count + 9) / 10;
  for (int i = 0; i < turnover; ++i) server.CreateJockey(RandFromTo(1, kTopLevel), true, false);

  const auto isEngaged = [&](int jockey) { return IsEngaged(db, jockey); };
  for (int i = 0; i < turnover; ++i) {
    const Keys candidates = FirstOf(db.jockeys.All(), count);
    // Without this test the redraw below would never end once every candidate is engaged. It also
    // holds for an empty list.
    if (std::all_of(candidates.begin(), candidates.end(), isEngaged)) return;
    int jockey = PickFrom(candidates);
    while (isEngaged(jockey)) jockey = PickFrom(candidates);
    db.jockeys.Delete(jockey);
  }
}

void SetMonth(const GameJoins& db, int week) {
  // Finds the last month that has begun. With first weeks 0, 4 and 8, week 5 gives month 1 and
  // week 1 within it.
  int month = 0;
  while (month + 1 < db.months.Count() && week >= db.months.firstWeek.AtIndex(month + 1)) ++month;
  db.info.month.Set(month);
  db.info.weekInMonth.Set(week - db.months.firstWeek.AtIndex(month));
}

void AnnounceSeason(GameServer& server, int week) {
  if (week == 5) server.AddInformation(InformationType::Horses, FormattedText::SpringComing);
  if (week == 30) server.AddInformation(InformationType::Horses, FormattedText::AutumnComing);
}

double TerrainShift(Terrain terrain) {
  if (terrain == Terrain::Sheltered) return -0.01;
  return terrain == Terrain::Exposed ? 0.01 : 0;
}

Weather DrawWeather(const GameJoins& db) {
  const int month = db.info.month.Get();
  const int country = HomeCountry(db);
  const double shift = TerrainShift(db.locations.terrain[HomeLocation(db)]);
  const auto strikes = [&](double monthChance, int countryPercent) {
    // A month chance of 0 rules the weather out, whatever country and terrain would add. Otherwise
    // they add up: 0.1 for the month, 5 percent for the country and a sheltered home give 0.14.
    return monthChance != 0 && RandUnit() < monthChance + 0.01 * countryPercent + shift;
  };
  // Rain is tried only when frost has not struck, so its real share is smaller than its own
  // chance: 0.2 for frost and 0.5 for rain make 0.4 for rain.
  if (strikes(db.climate.frostChance.AtIndex(month), db.countries.frostRisk[country])) return Weather::Frost;
  return strikes(db.climate.rainChance.AtIndex(month), db.countries.rainfall[country]) ? Weather::Rain : Weather::Dry;
}

// The player hears of the weather only when it closes or reopens tracks of his own.
void ReportWeather(GameServer& server, bool wasDry, Weather weather) {
  const bool gallops =
      server.FindBuildingOfType(BuildingType::Gallops) || server.FindBuildingOfType(BuildingType::Arena);
  const bool canterTrack = server.FindBuildingOfType(BuildingType::CanterTrack).has_value();
  // Only a change between dry and not dry counts, so frost followed by rain goes unreported.
  if (wasDry == (weather == Weather::Dry) || !(gallops || canterTrack)) return;

  using enum FormattedText;
  const auto closing = [&](FormattedText both, FormattedText gallopsOnly, FormattedText canterTrackOnly) {
    // One of the two is present by now, so no gallops means a canter track.
    if (!gallops) return canterTrackOnly;
    return canterTrack ? both : gallopsOnly;
  };
  FormattedText text = TracksReopen;
  if (weather == Weather::Frost) text = closing(FrostClosesAll, FrostClosesGallops, FrostClosesCanterTrack);
  if (weather == Weather::Rain) text = closing(RainClosesAll, RainClosesGallops, RainClosesCanterTrack);
  server.AddInformation(InformationType::Estate, text);
}

}  // namespace

void GameServer::AdvanceCalendar() {
  const GameInfoTable& info = db_.info;
  int week = info.week.Get() + 1;
  if (week >= kWeeksPerYear) {
    RenewJockeys(*this);
    // Runs while week and year still hold the old year's values.
    UpdateTop10(false);
    week = 0;
    info.year.Set(info.year.Get() + 1);
  }
  info.week.Set(week);
  info.planningOffset.Set((info.planningOffset.Get() + 1) % kPlanningWeeks);
  SetMonth(db_, week);
  AnnounceSeason(*this, week);

  const Weather weather = DrawWeather(db_);
  // The flags still describe last week here.
  ReportWeather(*this, !info.frost.Get() && !info.rain.Get(), weather);
  info.frost.Set(weather == Weather::Frost);
  info.rain.Set(weather == Weather::Rain);

  UpdateTop10(true);
  WrapCalendarWeeks();
}

void GameServer::WrapCalendarWeeks() {
  const int week = db_.info.week.Get();
  // An event already past this year gets a number beyond the year's end, so that later events have
  // higher numbers: in week 50, one of week 2 is 4 weeks off and gets 54.
  for (const int event : db_.FilterCalendar({})) db_.calendar.weekFromNow.Set(event, week + WeeksUntil(db_, event));
}

void GameServer::PurgeAgenda() {
  Keys superfluous = db_.agenda.All();
  // Erasing from the list spares a row: sales, races, meetings and invitations stay in the agenda,
  // and what remains listed is deleted.
  std::erase_if(superfluous, [&](int row) {
    const EventType type = db_.agenda.type[row];
    return type == EventType::Sale || type == EventType::Race || type == EventType::Meeting ||
           type == EventType::Invitation;
  });
  db_.agenda.Delete(superfluous);
}

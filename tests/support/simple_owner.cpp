/*
 * Plays one stable by writing to the game tables and calling the server. ManageStable tends, buys,
 * breeds, builds and hires first, then turns suitable horses into agenda rows, and HoldRace works
 * through those rows one at a time. EndWeek clears that agenda and moves the calendar on, so it
 * belongs after ManageStable. Buying and building leave a reserve in the treasury, while jockeys
 * are paid without that check.
 */
#include "tests/support/simple_owner.h"

#include "game/common_rules.h"
#include "game/horse_plan.h"

namespace {

constexpr int kReserve = 100000;
// Limits the building of boxes, not the purchase of horses.
constexpr size_t kMostHorses = 6;
// Positions within the numbers of an ad that offers a horse.
constexpr int kHorseInAd = 3;
constexpr int kPriceInAd = 2;

// How much better the horse is than those it will meet.
double Edge(const HorseTable& horses, int horse) { return MeanAbility(horses, horse) - 12 * horses.level[horse] - 24; }

}  // namespace

void SimpleOwner::ManageStable() {
  LookAfterHorses();
  BuyHorses();
  BreedAFoal();
  Build();
  if (db_.FilterHorses(kOwnHorses).size() >= 4) {
    for (const StaffType type : {StaffType::Trainer, StaffType::Lad, StaffType::HeadLad}) Hire(type);
  }
  EnterRaces();
  for (const int row : db_.agenda.All()) HoldRace(row);
}

// With 150,000 in the treasury a price of 50,000 passes and 50,001 does not.
bool SimpleOwner::CanSpare(int price) const { return db_.players.treasury[kCareerPlayer] - kReserve >= price; }

void SimpleOwner::Pay(int amount, const Field<int>& line) { server_.MoveMoney(-amount, &line, kCareerPlayer); }

void SimpleOwner::LookAfterHorses() {
  const HorseTable& horses = db_.horses;
  const bool hasTrainer = FindStaffMember(db_, StaffType::Trainer) != 0;
  for (const int horse : db_.FilterHorses(kOwnHorses)) {
    if (hasTrainer) db_.planning.trainer.Set(HorsePlan(db_, horse).Settings(), TrainerType::OwnTrainer);
    // At level 3 the edge is the mean ability less 36 and 24, so from age 4 a horse goes when its
    // mean is below 54. From age 10 it goes whatever its ability.
    const bool spent = horses.age[horse] >= 10 || (horses.age[horse] >= 4 && Edge(horses, horse) < -6);
    if (spent && !horses.pregnant[horse]) horses.saleType.Set(horse, SaleType::Private);
  }
}

void SimpleOwner::BuyHorses() {
  for (const int ad : Where(db_.ads.All(), db_.ads.type, AdType::HorseForSale)) {
    const int horse = db_.ads.numbers[kHorseInAd][ad];
    const bool promising = Edge(db_.horses, horse) > 3 && db_.horses.age[horse] >= RacingAge(db_.horses.breed[horse]);
    // Places and money are asked for again at each ad, since an earlier purchase may have used
    // them up.
    if (promising && server_.GetFreeBoxPlaces() > 0 && CanSpare(db_.ads.numbers[kPriceInAd][ad])) server_.AnswerAd(ad);
  }
}

// One foal every third year.
void SimpleOwner::BreedAFoal() {
  const Keys mares =
      db_.FilterHorses({.sex = Sex::Female, .stable = kPlayerStable, .saleType = SaleType::None, .ageAbove = 3});
  // Acts in week 12 of years such as 2, 5 and 8. The test for mares also guards the calls of front
  // below.
  if (db_.info.week.Get() != 12 || db_.info.year.Get() % 3 != 2 || mares.empty()) return;
  const Breed breed = db_.horses.breed[mares.front()];
  server_.UpdateOutsideStallions(breed);
  const Keys stallions = Where(db_.FilterHorses({.level = kTopLevel, .breed = breed}), db_.horses.topStallion, true);
  if (!stallions.empty()) server_.CreateFoal(mares.front(), stallions.front());
}

void SimpleOwner::Hire(StaffType type) {
  if (FindStaffMember(db_, type) != 0) return;
  // Takes the last member of this type in the table, which must hold at least one.
  db_.staff.player.Set(Where(db_.staff.All(), db_.staff.type, type).back(), kCareerPlayer);
  server_.UpdateStaffOccupationAndMorale(MoraleEvent::Arrival);
}

void SimpleOwner::Build() {
  const PlotTable& plots = db_.plots;
  const bool needsBoxes = server_.GetFreeBoxPlaces() == 0 && db_.FilterHorses(kOwnHorses).size() < kMostHorses &&
                          !server_.IsBuildingUnderConstruction(BuildingType::Boxes, 0);
  server_.PickBuildableBuilding();
  for (const int plot : Where(plots.All(), plots.buildable, true)) {
    const int price = db_.buildings.price[plots.firstLevel[plot]];
    // Boxes need only their price above the reserve, and only when they are wanted. Other
    // buildings need 30 times their price: one for 10,000 waits until the treasury holds 400,000.
    if (plots.type[plot] == BuildingType::Boxes ? !needsBoxes || !CanSpare(price) : !CanSpare(30 * price)) continue;
    plots.underConstruction.Set(plot, plots.firstLevel[plot]);
    plots.weeksToBuild.Set(plot, 2);
    // Leaving here keeps it to one new building per call.
    return Pay(price, db_.players.purchases);
  }
}

// The limits on age and gains are inclusive. A race already on the agenda is refused, so two
// horses of the stable never meet in one race.
bool SimpleOwner::IsEligible(int horse, int race) const {
  const HorseTable& horses = db_.horses;
  const CalendarTable& calendar = db_.calendar;
  const int category = calendar.category[race];
  return horses.breed[horse] == calendar.breed[race] && horses.age[horse] >= db_.categories.minAge[category] &&
         horses.age[horse] <= db_.categories.maxAge[category] && horses.gains[horse] >= calendar.minGains[race] &&
         horses.gains[horse] <= calendar.maxGains[race] && Where(db_.agenda.All(), db_.agenda.event, race).empty();
}

void SimpleOwner::EnterRaces() {
  const HorseTable& horses = db_.horses;
  const Keys races = db_.FilterCalendar({.type = EventType::Race, .week = db_.info.week.Get()});
  const Keys jockeys = SortedBy(Where(db_.jockeys.All(), db_.jockeys.filler, false), db_.jockeys.experience);
  for (const int horse : db_.FilterHorses({.stable = kPlayerStable, .weeksSinceRaceAbove = 3})) {
    if (horses.weeksIll[horse] + horses.weeksInjured[horse] > 0 || horses.heavilyPregnant[horse] ||
        horses.form[horse] < 70)
      continue;
    const auto race =
        std::find_if(races.begin(), races.end(), [&](int candidate) { return IsEligible(horse, candidate); });
    if (race == races.end()) continue;
    const int row = db_.agenda.Add();
    db_.agenda.type.Set(row, EventType::Race);
    db_.agenda.event.Set(row, *race);
    db_.agenda.horse.Set(row, horse);
    // Each horse gets the same jockey, two thirds of the way through the order of experience:
    // position 20 of 30, counted from 0. The list must not be empty.
    db_.agenda.jockey.Set(row, jockeys[jockeys.size() * 2 / 3]);
  }
}

// Only the race itself is run, with the field that its meeting would give it.
void SimpleOwner::HoldRace(int agendaRow) {
  const int race = db_.agenda.event[agendaRow];
  const int jockey = db_.agenda.jockey[agendaRow];
  // The old entries go first, then the player's horse is entered, and FillRace adds the field
  // around it.
  server_.PurgeEntryList();
  db_.entries.player.Set(server_.AddRaceEntry(race, db_.agenda.horse[agendaRow], jockey, false), kCareerPlayer);
  Pay(db_.jockeys.salary[jockey], db_.players.raceCosts);
  db_.meetingRaces.race.Set(server_.GetCurrentRaceIndex(), race);
  server_.FillRace(race, server_.GetCurrentRaceIndex(), true, false);
  // On the track, PlayMeetingRaces takes the place of the three calls below. Those keep their
  // order, because results can be applied only once the race has been simulated.
  if (races_ == Races::OnTheTrack) return server_.PlayMeetingRaces(MeetingRun::All);
  server_.SimulateRaceByStatistics();
  server_.ApplyRaceResults();
  server_.ComputeBetGains();
}

void SimpleOwner::EndWeek() {
  // Comes before the agenda is emptied and the week changes, while the week's races are still the
  // current ones.
  server_.SimulateUnplayedRaces();
  db_.agenda.Clear();
  server_.NextWeek();
  server_.ClearBudget();
}

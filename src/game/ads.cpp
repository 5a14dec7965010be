/*
 * Renews the ads that the player can read and carries out the answer to one. UpdateAds first
 * withdraws the old ads along with the unanswered offers behind them, then creates new ones in
 * random numbers. Each advertising function stores its figures in numbered slots of the ad's row,
 * and AnswerAd later reads them back by the ad's type. The offered horse or staff member already
 * exists while the ad runs, so answering mostly means handing it over and taking the payment.
 */
#include "game/chance.h"
#include "game/common_rules.h"
#include "game/game_server.h"
#include "game/market.h"

namespace {

// What the numbers of each type of ad stand for, as indexes of AdTable::numbers.
enum BoardingNumber { kBoardingFee, kBoarder, kBoardingWeeks, kBoardingBox };
// Each list starts again at 0, so a slot means something only together with the ad's type: slot 1
// is an applicant's capacity but the age of a horse for sale.
enum ApplicantNumber { kApplicant, kApplicantCapacity, kApplicantMorale, kApplicantSalary, kApplicantBox };
enum HorseNumber { kHorseBox, kHorseAge, kHorsePrice, kHorseForSale };
enum WorkNumber { kWorkPrice, kWorkPlot, kWorkBox, kWorkLevel };
enum InvitationNumber { kInvitationSale };

// One row of Annonces. Its strings are filled in the order in which they are appended.
class Ad {
 public:
  Ad(const GameJoins& db, int key) : db_(db), key_(key) {}

  int Number(int index) const { return db_.ads.numbers[index][key_]; }
  void SetNumber(int index, int value) const { db_.ads.numbers[index].Set(key_, value); }
  int Horse() const { return db_.ads.horse[key_]; }
  void SetHorse(int horse) const { db_.ads.horse.Set(key_, horse); }

  // The slot counter lives in this object, not in the row. All strings of an ad must go through
  // one Ad, as a second one would start again at slot 0 and overwrite them.
  void Append(const std::string& text) { db_.ads.strings[strings_++].Set(key_, text); }
  void Append(LocalText text) { Append(db_.Text(text)); }
  void AppendOneOf(LocalText first, LocalText last) { Append(RandFromTo(first, last)); }

  // The box number to which a reader replies.
  void DrawBox(int index) const { SetNumber(index, RandFromTo(1, 999)); }
  void DrawMagazine() const {
    db_.ads.magazine.Set(key_, RandFromTo(LocalText::FirstMagazine, LocalText::LastMagazine));
  }

 private:
  const GameJoins& db_;
  int key_;
  int strings_ = 0;
};

void WithdrawAds(GameJoins& db) {
  Keys boarders;
  // Only unanswered ads are undone. The horse or staff member of an answered one now belongs to
  // the player and must stay.
  for (const int key : Where(db.ads.All(), db.ads.answered, false)) {
    const Ad ad(db, key);
    const AdType type = db.ads.type[key];
    if (type == AdType::Boarding) boarders.push_back(ad.Horse());
    // Makes the horse eligible again, as AdvertiseHorse picks only among horses with no sale type.
    if (type == AdType::HorseForSale) db.horses.saleType.Set(ad.Number(kHorseForSale), SaleType::None);
    // An applicant may have been hired without the ad.
    if (type == AdType::Applicant && db.staff.player[ad.Number(kApplicant)] == 0) {
      db.staff.Delete(ad.Number(kApplicant));
    }
  }
  DeleteHorses(db, boarders);
  db.ads.Clear();
}

void AdvertiseBoarder(GameServer& server, int yardLevel) {
  constexpr FormattedText kTexts[] = {FormattedText::BoardingOfferA, FormattedText::BoardingOfferB,
                                      FormattedText::BoardingOfferC, FormattedText::BoardingOfferD};
  const GameJoins& db = server.Joins();
  const Ad ad(db, server.AddAd(AdType::Boarding, kTexts[RandBelow(std::size(kTexts))]));
  ad.SetHorse(server.CreateHorse(4, Breed::Trot, 2));
  ad.SetNumber(kBoarder, ad.Horse());
  ad.SetNumber(kBoardingWeeks, RandFromTo(30, 52));
  ad.DrawBox(kBoardingBox);
  ad.DrawMagazine();
  // The yard's share grows with its level and the player's renown. Level 2 with a renown of 50
  // gives 2 * 1.5 * 100 = 300, so the fee lies between 350 and 400.
  const double forTheYard = std::trunc(yardLevel * (0.01 * db.players.renown[kCareerPlayer] + 1) * 100);
  ad.SetNumber(kBoardingFee, ToInt(RandFromTo(50, 100) + forTheYard));
}

void AdvertiseApplicant(GameServer& server) {
  struct Job {
    StaffType type;
    LocalText name;
  };
  constexpr Job kJobs[] = {{StaffType::Lad, LocalText::Lad},
                           {StaffType::Secretary, LocalText::Secretary},
                           {StaffType::Maintenance, LocalText::MaintenanceWorker}};
  const StaffTable& staff = server.Joins().staff;
  const Job& job = kJobs[RandBelow(std::size(kJobs))];
  // The applicant is in the staff table from now on, with no player. AnswerAd assigns one;
  // otherwise WithdrawAds deletes the row.
  const int member = server.CreateStaffMember(job.type);

  Ad ad(server.Joins(), server.AddAd(AdType::Applicant, FormattedText::ApplicantAd));
  ad.SetNumber(kApplicant, member);
  ad.SetNumber(kApplicantCapacity, ToInt(staff.baseCapacity[member]));
  ad.SetNumber(kApplicantMorale, ToInt(staff.baseMorale[member]));
  ad.SetNumber(kApplicantSalary, staff.salary[member]);
  ad.DrawBox(kApplicantBox);
  // The order of these calls decides the string slots: name, quality, experience, job, closing.
  ad.Append(staff.name[member]);
  ad.AppendOneOf(LocalText::FirstApplicantQuality, LocalText::LastApplicantQuality);
  ad.AppendOneOf(LocalText::FirstApplicantExperience, LocalText::LastApplicantExperience);
  ad.Append(job.name);
  ad.AppendOneOf(LocalText::FirstApplicantClosing, LocalText::LastApplicantClosing);
  ad.DrawMagazine();
}

void AdvertiseHorse(GameServer& server, int level) {
  GameJoins& db = server.Joins();
  const HorseTable& horses = db.horses;
  const Keys candidates =
      db.FilterHorses({.level = level, .saleType = SaleType::None, .notOfStable = kPlayerStable, .ageBelow = 8});
  // Leaves before AddAd, so a level without a suitable horse gives no half-filled ad.
  if (candidates.empty()) return;
  const int horse = PickFrom(candidates);
  // Marked at once, so that a later ad of the same batch cannot offer this horse again.
  horses.saleType.Set(horse, SaleType::Private);

  Ad ad(db, server.AddAd(AdType::HorseForSale, FormattedText::HorseForSaleAd));
  ad.DrawBox(kHorseBox);
  ad.AppendOneOf(LocalText::FirstSaleOpening, LocalText::LastSaleOpening);
  ad.Append(horses.breed[horse] == Breed::Trot ? LocalText::TrotHorse : LocalText::GallopHorse);
  ad.AppendOneOf(LocalText::FirstHorsePraise, LocalText::LastHorsePraise);
  ad.Append(horses.name[horse]);
  ad.Append(db.levels.name[level]);
  ad.Append(db.stables.owner[horses.stable[horse]]);
  ad.SetNumber(kHorseAge, horses.age[horse]);
  ad.SetNumber(kHorseForSale, horse);
  ad.DrawMagazine();
  const int price = PrivateSalePrice(server.EstimateHorseValue(horse), db.players.renown[kCareerPlayer]);
  // The price is kept in the ad, which is what AnswerAd charges, and with the horse as well.
  ad.SetNumber(kHorsePrice, price);
  horses.salePrice.Set(horse, price);
}

// Horses of the top level are only sold at auction.
void AdvertiseHorses(GameServer& server, bool refill) {
  constexpr int kLevels = kTopLevel - 1;
  constexpr int kRefillAds = 40;
  const int count = refill ? kRefillAds : RandCount({0.5, 0.7, 0.85, 0.95});
  // A refill spreads the ads evenly over the levels, from 1 up to kLevels. With four levels, ads 0
  // to 9 would get level 1 and ads 30 to 39 level 4. Otherwise each ad draws its level at random.
  for (int i = 0; i < count; ++i) AdvertiseHorse(server, refill ? kLevels * i / count + 1 : RandFromTo(1, kLevels));
}

void AdvertiseWork(GameServer& server, int plot) {
  constexpr int kPlotWithTwoLevels = 16;
  constexpr LocalText kLevelNames[] = {LocalText::FirstLevelWork, LocalText::SecondLevelWork,
                                       LocalText::ThirdLevelWork};
  const GameJoins& db = server.Joins();
  Ad ad(db, server.AddAd(AdType::BuildingWork, FormattedText::BuildingWorkAd));
  ad.Append(db.plots.name[plot]);
  ad.SetNumber(kWorkPlot, plot);
  ad.DrawBox(kWorkBox);
  ad.AppendOneOf(LocalText::FirstBuilder, LocalText::LastBuilder);
  // Counts from 0 as an offset from the plot's first level, so it also indexes kLevelNames. The
  // plot with two levels must not draw a 2.
  const int level = RandBelow(plot == kPlotWithTwoLevels ? 2 : 3);
  ad.SetNumber(kWorkLevel, level);
  ad.Append(kLevelNames[level]);
  ad.SetNumber(kWorkPrice,
               ToInt(db.buildings.price[db.plots.firstLevel[plot] + level] * RandScaled(0.0000061037, 0.85)));
  ad.DrawMagazine();
}

FormattedText SaleName(int week) {
  switch (week) {
    case 10: return FormattedText::SpringSale;
    case 26: return FormattedText::SummerSale;
    case 38: return FormattedText::AutumnSale;
    case 50: return FormattedText::WinterSale;
    default: return FormattedText::None;
  }
}

void PlanToAttendSale(const GameJoins& db, int sale) {
  const AgendaTable& agenda = db.agenda;
  // One agenda entry per sale is enough, so a sale that is already planned is left alone.
  if (!Where(agenda.All(), agenda.event, sale).empty()) return;
  const int row = agenda.Add();
  agenda.type.Set(row, EventType::Sale);
  agenda.event.Set(row, sale);
  agenda.week.Set(row, db.calendar.week[sale]);
  agenda.text.Set(row, SaleName(db.calendar.week[sale]));
}

}  // namespace

void GameServer::AnswerAd(int key) {
  // A repeated answer does nothing, so the player cannot be charged twice for one ad.
  if (!db_.ads.Has(key) || db_.ads.answered[key]) return;
  const Ad ad(db_, key);
  // Negates in 64 bits, because the lowest int has no positive counterpart in an int; the result
  // is then brought back into range.
  const auto pay = [&](int price) { MoveMoney(SaturateToInt(-int64_t{price}), &db_.players.purchases, kCareerPlayer); };
  switch (db_.ads.type[key]) {
    case AdType::Boarding:
      // Moving the horse to the player's stable makes it a boarder there, on the weeks and fee
      // that the ad promised.
      db_.horses.stable.Set(ad.Horse(), kPlayerStable);
      db_.horses.boardingWeeks.Set(ad.Horse(), ad.Number(kBoardingWeeks));
      db_.horses.boardingFee.Set(ad.Horse(), ad.Number(kBoardingFee));
      break;
    case AdType::HorseForSale:
      BuyHorse(ad.Number(kHorseForSale));
      pay(ad.Number(kHorsePrice));
      break;
    case AdType::BuildingWork: {
      const int plot = ad.Number(kWorkPlot);
      db_.plots.underConstruction.Set(plot, db_.plots.firstLevel[plot] + ad.Number(kWorkLevel));
      db_.plots.weeksToBuild.Set(plot, 1);
      pay(ad.Number(kWorkPrice));
      break;
    }
    case AdType::Applicant:
      db_.staff.player.Set(ad.Number(kApplicant), kCareerPlayer);
      UpdateStaffOccupationAndMorale(MoraleEvent::Arrival);
      break;
    case AdType::SaleInvitation: PlanToAttendSale(db_, ad.Number(kInvitationSale)); break;
  }
  // From here on WithdrawAds passes over the ad and leaves what it handed over in place.
  db_.ads.answered.Set(key, true);
}

void GameServer::UpdateAds(bool refill) {
  // Must come first, because it empties the whole ad table and would take the new ads with it.
  WithdrawAds(db_);

  const std::optional<int> yard = FindBuildingOfType(BuildingType::BoardingYard);
  // Boarders are offered only when there is a boarding yard and a box place is free.
  if (yard && GetFreeBoxPlaces() != 0) {
    const int yardLevel = db_.buildings.level[db_.plots.building[*yard]];
    // The number is drawn once, as the loop starts, and then counted down.
    for (int left = RandCount({0.7, 0.9}); left > 0; --left) AdvertiseBoarder(*this, yardLevel);
  }
  for (int left = RandCount({0.75, 0.9}); left > 0; --left) AdvertiseApplicant(*this);
  AdvertiseHorses(*this, refill);
  for (int left = RandCount({0.75, 0.9}); left > 0; --left) {
    const int plot = PickBuildableBuilding();
    // Plot 0 means that nothing can be built, so further draws are pointless.
    if (plot == 0) break;
    AdvertiseWork(*this, plot);
  }
}

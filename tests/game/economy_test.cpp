/*
 * Checks the money side of the game: weekly budgets, sales, staff, ads, auctions and the calendar.
 * Most tests write a small situation straight into the tables, call one or a few server methods,
 * and compare the resulting money lines and messages with amounts worked out by hand. UpdateBudget
 * only forecasts, whereas NextWeek really pays, and the two have to agree. Several tests repeat a
 * call on purpose, to show that it neither charges nor reports the same thing twice.
 */
#include "tests/game/rules_fixture.h"

using testing::AllOf;
using testing::ElementsAre;
using testing::Ge;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Le;
using testing::SizeIs;

namespace {

class Economy : public RulesTest {
 protected:
  // Reads one line of the accounts for the career player, so the checks can name just the line.
  int Of(const Field<int>& line) const { return line[kCareerPlayer]; }

  const PlayerTable& players = db.players;
};

TEST_F(Economy, AWeeksBudget) {
  for (const int building : db.buildings.All()) db.buildings.upkeep.Set(building, 100);
  Build(BuildingType::Boxes);
  // The owner sees to the lodge himself, so of two buildings at 100 each only one is charged.
  db.ownerPlanning.slots[CodeOf(OwnerTask::Upkeep)][0].Set(kCareerPlayer, Build(BuildingType::Lodge));
  const int away = AddOwnHorse(TrainerType::Outside);
  AddOwnHorse();  // rests, with no paddock and no lad
  db.outsideStaff.fee.Set(horses.farrier[away], 110);
  horses.farrierCalled.Set(away, true);
  horses.vetCalled.Set(away, true);
  // The vet has been called but comes in three weeks, so his fee is not in this week's care costs;
  // the farrier's 110 and the medical costs of 500 are.
  horses.weeksUntilVet.Set(away, 3);
  horses.medicalCosts.Set(away, 500);
  const int boarder = AddHorse(kPlayerStable);
  horses.boardingWeeks.Set(boarder, 10);
  horses.boardingFee.Set(boarder, 250);
  Hire(StaffType::Manager, 0, 400);
  // A dismissed employee costs three times the salary in the week of leaving: 3 * 200, beside the
  // manager's 400.
  db.staff.dismissed.Set(Hire(StaffType::Maintenance, 60, 200), true);
  players.loan.Set(kCareerPlayer, 1);
  db.loans.weeklyPayment.Set(1, 1000);
  db.loans.years.Set(1, 2);
  players.treasury.Set(kCareerPlayer, 100000);
  server.MoveMoney(-7000, &players.purchases, kCareerPlayer);
  server.MoveMoney(2000, &players.prizeIncome, kCareerPlayer);
  server.UpdateBudget(kCareerPlayer);
  // The second call must change nothing. The budget is worked out afresh rather than added up, and
  // the three messages about outside help are not sent again.
  server.UpdateBudget(kCareerPlayer);

  EXPECT_EQ(Of(players.upkeepCosts), 100);
  EXPECT_EQ(Of(players.feedCosts), 2 * 160);
  EXPECT_EQ(Of(players.careCosts), 110 + 500);
  EXPECT_EQ(Of(players.trainingCosts), 475 + 100);
  EXPECT_EQ(Of(players.salaries), 400 + 3 * 200);
  EXPECT_EQ(Of(players.outsideHelpCosts), 2 * (100 - 60) + 350 + 2 * 195);
  // The terms follow the lines checked above: upkeep, feed, care, training, salaries and outside
  // help, with the loan's weekly payment last. They add up to 4425, so the week ends at 250 - 4425
  // = -4175.
  constexpr int kExpenses = 100 + 320 + 610 + 575 + 1000 + 820 + 1000;
  EXPECT_EQ(Of(players.weekResult), 250 - kExpenses);
  // The treasury stands at 100000 - 7000 + 2000 = 95000 before the week is paid, and 95000 - 4175
  // gives a forecast of 90825.
  EXPECT_EQ(Of(players.forecast), 95000 + 250 - kExpenses);
  EXPECT_EQ(Of(players.expenses), kExpenses + 7000);
  EXPECT_EQ(Of(players.income), 250 + 2000);
  EXPECT_EQ(Of(players.loanWeeksLeft), 104);
  // At a loss of 4175 a week, 95000 lasts 22 whole weeks; the fraction is dropped.
  EXPECT_EQ(Of(players.weeksOfReserve), 22);
  EXPECT_EQ(players.financialState[kCareerPlayer], FinancialState::Shrinking);
  EXPECT_EQ(players.analysis[kCareerPlayer], LocalText::ThinReserve);
  EXPECT_THAT(players.buildingAdvice[kCareerPlayer], AllOf(HasSubstr(": "), testing::Not(HasSubstr("$"))));
  EXPECT_THAT(Informations(FormattedText::OutsideHelpHired), SizeIs(3));
  // The manager has told of them in English, and says it again in no other language.
  server.SetLanguage("French");
  server.UpdateBudget(kCareerPlayer);
  EXPECT_THAT(Informations(FormattedText::OutsideHelpHired), SizeIs(3));
  EXPECT_EQ(server.GetFreeBoxPlaces(), 0);

  Build(BuildingType::FeedStore);
  Build(BuildingType::Pasture);
  server.UpdateBudget(kCareerPlayer);
  // The feed store and the pasture together bring the feed of a horse down from 160 to 40.
  EXPECT_EQ(Of(players.feedCosts), 2 * 40);

  // A yearling is fed, but nobody trains it yet.
  horses.age.Set(AddOwnHorse(TrainerType::Outside), 1);
  server.UpdateBudget(kCareerPlayer);
  EXPECT_EQ(Of(players.feedCosts), 3 * 40);
  EXPECT_EQ(Of(players.trainingCosts), 475 + 100);
}

TEST_F(Economy, EachVisitIsPaidOnceInItsOwnWeek) {
  const int horse = AddOwnHorse();
  const int yearling = AddOwnHorse();
  horses.age.Set(yearling, 1);
  horses.pregnant.Set(horse, true);  // she cannot fall ill, and bring a bill of another kind
  // Fees of 1, 10 and 100 show in the total who was paid: 11 is the farrier and the osteopath, 100
  // the vet alone.
  db.outsideStaff.fee.Set(horses.farrier[horse], 1);
  db.outsideStaff.fee.Set(horses.osteopath[horse], 10);
  db.outsideStaff.fee.Set(horses.vet[horse], 100);
  for (const Field<bool>* called : {&horses.farrierCalled, &horses.osteopathCalled, &horses.vetCalled}) {
    called->Set(horse, true);
    called->Set(yearling, true);
  }
  horses.weeksUntilVet.Set(horse, 1);

  // The vet is a week away, so his fee falls in the second week, and by the third week nothing is
  // due. The calls made for the yearling add nothing in any of them.
  for (const int fees : {11, 100, 0}) {
    server.UpdateBudget(kCareerPlayer);
    const int forecast = Of(players.forecast);
    EXPECT_EQ(Of(players.careCosts), fees);
    server.NextWeek();
    EXPECT_EQ(Of(players.careCosts), fees);
    // What the budget forecast before the turn must be exactly what the turn leaves in the
    // treasury.
    EXPECT_EQ(Treasury(), forecast);
  }
}

// One turn settles several matters that are all due at once: a sale, a dismissal, a building with
// one week to go and the last payment of a loan. The checks then look for traces the sold horse
// and the dismissed trainer might leave behind.
TEST_F(Economy, TheTurnPaysBuildsSellsAndDismisses) {
  const int kept = AddOwnHorse(TrainerType::OwnTrainer);
  const int sold = AddOwnHorse();
  horses.saleType.Set(sold, SaleType::Private);
  EnterForRace(sold, 20);
  const FieldSeries<int>& feeding = db.ownerPlanning.slots[CodeOf(OwnerTask::Feeding)];
  feeding[0].Set(kCareerPlayer, sold);
  feeding[1].Set(kCareerPlayer, kept);
  const int trainer = Hire(StaffType::Trainer, 1, 500);
  db.staff.dismissed.Set(trainer, true);
  db.plots.underConstruction.Set(2, db.plots.firstLevel[2] + 1);
  db.plots.weeksToBuild.Set(2, 1);
  players.loan.Set(kCareerPlayer, 1);
  players.loanWeeksLeft.Set(kCareerPlayer, 1);
  players.renown.Set(kCareerPlayer, 50);
  // From an empty treasury, the balance after the turn is just the week's result plus the income
  // from the sale.
  players.treasury.Set(kCareerPlayer, 0);
  server.NextWeek();

  // With a renown of 50 the buyer pays the estimate, give or take 1 for rounding.
  EXPECT_NEAR(Of(players.saleIncome), horses.value[sold], 1);
  EXPECT_EQ(Treasury(), Of(players.weekResult) + Of(players.saleIncome));
  EXPECT_THAT(Informations(FormattedText::InDebt), SizeIs(1));
  EXPECT_EQ(Of(players.loan), 0);
  EXPECT_EQ(db.buildings.level[db.plots.building[2]], 2);
  EXPECT_THAT(db.FilterHorses(kOwnHorses), ElementsAre(kept));
  // Only the planning of the horse that was kept may remain; the rows and the race entry of the
  // sold one go with it.
  EXPECT_EQ(db.planning.Count(), kPlanningWeeks);
  EXPECT_THAT(db.agenda.All(), IsEmpty());
  // The slot freed by the sold horse is closed up: the one that was kept moves from the second
  // slot to the first.
  EXPECT_EQ(Of(feeding[0]), kept);
  EXPECT_EQ(Of(feeding[1]), 0);
  EXPECT_EQ(db.staff.player[trainer], 0);
  // Back on the market, the trainer asks a tenth more than the 500 earned here.
  EXPECT_EQ(db.staff.salary[trainer], 550);
  // The horse was with the stable's own trainer, who has just left, so its plan falls back on an
  // outside one.
  EXPECT_EQ(HorsePlan(db, kept).Trainer(), TrainerType::Outside);
}

// A buyer pays more than the estimate to a stable of little renown, and the message gives what he paid.
TEST_F(Economy, TheMessageOfASaleGivesThePriceReceived) {
  const int sold = AddOwnHorse();
  horses.saleType.Set(sold, SaleType::Private);
  // A renown of 50 brought the bare estimate in the test above; 10 is low enough for the price to
  // exceed it, so a message that gave the estimate would be noticed.
  players.renown.Set(kCareerPlayer, 10);
  players.treasury.Set(kCareerPlayer, 0);
  const std::string name = horses.name[sold];
  server.NextWeek();

  const Keys messages = Informations(FormattedText::HorseSold);
  ASSERT_THAT(messages, SizeIs(1));
  EXPECT_EQ(db.informations.name[messages.front()], name);
  EXPECT_EQ(db.informations.number[messages.front()], Of(players.saleIncome));
  EXPECT_GT(Of(players.saleIncome), horses.value[sold]);
}

TEST_F(Economy, MoneySaturatesAndAFortuneIsRewardedUntilAcknowledged) {
  server.MoveMoney(INT_MAX, &players.prizeIncome, kCareerPlayer);
  server.MoveMoney(INT_MAX, &players.prizeIncome, kCareerPlayer);
  // The first fortune counts as reached already, so the reward that is announced must be the next
  // one.
  db.objectives.reached.Set(CodeOf(Objective::Fortune), true);
  server.UpdateBudget(kCareerPlayer);
  EXPECT_EQ(Of(players.forecast), INT_MAX);
  EXPECT_EQ(Of(players.income), INT_MAX);
  ASSERT_THAT(Sent("UnlockMulti"), SizeIs(1));
  EXPECT_EQ(messages[0].GetArg(1).GetInt(), CodeOf(Objective::GreatFortune));

  db.info.difficulty.Set(Difficulty::Easy);
  server.UpdateBudget(kCareerPlayer);
  EXPECT_THAT(messages, SizeIs(1));
  // From INT_MAX the first payment leaves -1, the second would overflow and stops at INT_MIN, and
  // the third finds the treasury already there. The costs of the turn that follows must not wrap
  // it round either.
  for (int i = 0; i < 3; ++i) server.MoveMoney(INT_MIN, &players.purchases, kCareerPlayer);
  server.NextWeek();
  EXPECT_EQ(Treasury(), INT_MIN);
}

TEST_F(Economy, ABusyOwnerLosesHisLastSlotsFirst) {
  const OwnerPlanningTable& planning = db.ownerPlanning;
  for (const FieldSeries<int>& task : planning.slots) {
    for (const Field<int>& slot : task) slot.Set(kCareerPlayer, 1);
  }
  // Only ever adds horses, so the calls have to come in rising order of horse count.
  const auto tokensWith = [&](int horseCount) {
    while (horses.Count() < horseCount) horses.stable.Set(horses.Add(), kPlayerStable);
    server.UpdateOwnerPlanning(kCareerPlayer);
    return std::vector{Of(planning.tokensUsed[0]), Of(planning.tokensUsed[1]), Of(planning.tokensUsed[2]),
                       Of(planning.tokensUsed[3]), Of(planning.tokensLeft)};
  };
  EXPECT_THAT(tokensWith(16), ElementsAre(2, 2, 1, 1, 0));
  // With 61 horses every slot is already given up and the owner is still two tokens short, so the
  // number left goes below zero.
  EXPECT_THAT(tokensWith(61), ElementsAre(0, 0, 0, 0, -2));
}

TEST_F(Economy, MoraleFollowsTheManagementAndSpreads) {
  const int happy = Hire(StaffType::Secretary, 4);
  const int other = Hire(StaffType::Lad, 2);
  const StaffTable& staff = db.staff;
  staff.baseMorale.Set(happy, 98.9);
  staff.preferredManagement.Set(happy, 1);
  staff.preferredManagement.Set(other, 2);
  staff.stability.Set(other, 50);
  staff.baseSkills.Set(other, 0, 40);
  db.info.managementStyle.Set(1);
  server.UpdateStaffOccupationAndMorale(MoraleEvent::NewWeek);

  EXPECT_EQ(staff.morale[happy], 99);
  EXPECT_EQ(staff.capacity[happy], 5);
  EXPECT_EQ(staff.spareCapacity[happy], 4);
  EXPECT_FLOAT_EQ(staff.baseMorale[other], 49.5);
  // This employee dislikes the management style, yet gets a bonus from the delighted colleague.
  EXPECT_THAT(staff.moraleBonus[other], AllOf(testing::Gt(0), Le(5)));
  // Morale shifts a skill by half its distance from 50: a morale of 60 would turn the base of 40
  // into 45.
  EXPECT_FLOAT_EQ(staff.skills[0][other], 40 + (staff.morale[other] - 50) / 2);
  EXPECT_THAT(Informations(FormattedText::StaffDelighted), SizeIs(1));

  // The second argument is the employee who leaves; the base morale of the one who stays falls
  // from 49.5 to 39.6.
  server.UpdateStaffOccupationAndMorale(MoraleEvent::Departure, happy);
  EXPECT_NEAR(staff.baseMorale[other], 49.5 - 9.9, 0.001);
}

TEST_F(Economy, EachKindOfAdIsAnsweredOnceOrWithdrawn) {
  Build(BuildingType::Boxes);
  Build(BuildingType::BoardingYard);
  const int rival = db.stables.Add();
  // The ten horses of the rival stable are the stock that sale ads can draw on, which is why
  // buying one does not raise the total checked at the end.
  for (int i = 0; i < 10; ++i) AddHorse(rival);
  const int staffBefore = db.staff.Count();
  // Ads appear by chance, so this lets up to 200 weeks pass until one of the kind turns up. If
  // none does, at(0) throws and the test fails instead of using a row that is not there.
  const auto awaitAd = [&](AdType type) {
    for (int week = 0; week < 200 && Where(db.ads.All(), db.ads.type, type).empty(); ++week) server.UpdateAds(false);
    return Where(db.ads.All(), db.ads.type, type).at(0);
  };
  // The columns are counted from 1 here, while the series itself starts at 0.
  const auto number = [&](int ad, int column) { return db.ads.numbers[column - 1][ad]; };

  int ad = awaitAd(AdType::Boarding);
  server.AnswerAd(ad);
  EXPECT_THAT(horses.boardingWeeks[db.ads.horse[ad]], AllOf(Ge(30), Le(52)));
  EXPECT_EQ(server.GetFreeBoxPlaces(), 1);

  ad = awaitAd(AdType::HorseForSale);
  int treasury = Treasury();
  server.AnswerAd(ad);
  // The second answer to the same ad must neither charge the price again nor bring another horse.
  server.AnswerAd(ad);
  EXPECT_EQ(Treasury(), treasury - number(ad, 3));
  EXPECT_THAT(db.FilterHorses(kOwnHorses), ElementsAre(number(ad, 4)));
  EXPECT_EQ(db.ads.strings[3][ad], horses.name[number(ad, 4)]);

  ad = awaitAd(AdType::BuildingWork);
  treasury = Treasury();
  server.AnswerAd(ad);
  EXPECT_EQ(Treasury(), treasury - number(ad, 1));
  // Number 4 of the ad holds the level the building has now, so the work is for the one above it.
  EXPECT_TRUE(server.IsBuildingUnderConstruction(db.plots.type[number(ad, 2)], number(ad, 4) + 1));

  server.AnswerAd(awaitAd(AdType::Applicant));
  EXPECT_THAT(db.FilterStaffByPlayer(kCareerPlayer), SizeIs(1));

  // The sale must be in the calendar before an invitation to it can be awaited.
  server.UpdateSaleCalendar(25);
  server.AnswerAd(awaitAd(AdType::SaleInvitation));
  EXPECT_EQ(db.agenda.text.AtIndex(0), FormattedText::SummerSale);
  // The same call as before now finds the sale in the agenda, and so sends a reminder.
  server.UpdateSaleCalendar(25);
  EXPECT_THAT(Informations(FormattedText::SaleReminder), SizeIs(1));

  // Gives ads that nobody answered time to be withdrawn. An applicant must disappear with the ad,
  // and a horse must no longer be for sale, or the counts below drift away from the number of ads
  // still standing.
  for (int week = 0; week < 30; ++week) server.UpdateAds(false);
  const auto countAds = [&](AdType type) { return std::ssize(Where(db.ads.All(), db.ads.type, type)); };
  EXPECT_EQ(horses.Count(), 10 + 1);
  EXPECT_EQ(db.staff.Count(), staffBefore + 1 + countAds(AdType::Applicant));
  EXPECT_THAT(db.FilterHorses({.saleType = SaleType::Private}), SizeIs(countAds(AdType::HorseForSale)));
}

// An ad keeps its pieces as they read when it was made, and a player may change the language after.
TEST_F(Economy, TheTextsThatAnAdKeepsReadInTheLanguageChosenSince) {
  // Both texts are taken before the language changes, as an ad would have kept them.
  const std::string opening = db.Text(LocalText::FirstSaleOpening);
  const std::string trotter = db.Text(LocalText::TrotHorse);
  server.SetLanguage("French");
  const struct {
    // Known texts are translated whatever language they were kept in, while names, and texts that
    // are no entry of the game's own, come back unchanged, the empty one included.
    std::string kept, shown;
  } kCases[] = {{opening, db.Text(LocalText::FirstSaleOpening)},
                {trotter, "trotteur"},
                {"trotteur", "trotteur"},
                {"National", "National"},
                {"Dawndance Spirit", "Dawndance Spirit"},
                {"", ""}};
  for (const auto& [kept, shown] : kCases) EXPECT_EQ(db.InChosenLanguage(kept), shown) << kept;
  // Makes sure the two languages really differ here; otherwise the first case would pass without
  // any translation.
  EXPECT_NE(db.Text(LocalText::FirstSaleOpening), opening);
  server.SetLanguage("German");
  EXPECT_EQ(db.InChosenLanguage("trotteur"), "Traber");
}

TEST(Auction, BidSteps) {
  // The step is 7% of the starting price, rounded down to a multiple of 10: 99990 gives 6999.3 and
  // so 6990, and 100 gives 7 and so 0.
  for (const auto& [startPrice, step] : {std::pair{100000, 7000}, {99990, 6990}, {150100, 10500}, {100, 0}}) {
    EXPECT_EQ(BidStepFor(startPrice), step);
  }
}

TEST_F(Economy, AnAuctionClimbsByStepsUntilNobodyFollows) {
  server.UpdateSaleCalendar(50);
  const Keys lots = db.FilterHorses(kHorsesAtAuction);
  ASSERT_THAT(lots, SizeIs(AllOf(Ge(20), Le(25))));
  server.InitAuction();
  EXPECT_EQ(db.bidders.Count(), kComputerBidders);

  const int start = server.InitAuctionAmount(lots[0]);
  // The step belongs to the lot on offer, so it is read only after InitAuctionAmount has set the
  // starting price.
  const int step = server.GetBidStep();
  EXPECT_EQ(server.EndAuction(lots[0]), kNoBidder);
  // After 999 units of time nobody has bid yet, so the amount still stands at the start and no
  // message has gone out.
  EXPECT_EQ(server.AdvanceAuctionTime(999), start);
  EXPECT_THAT(messages, IsEmpty());
  for (int tick = 0; tick < 5000; ++tick) server.AdvanceAuctionTime(100);
  const std::vector<VM_CMessage> bids = Sent("SurenchereCPU");
  ASSERT_THAT(bids, SizeIs(Ge(5)));
  for (size_t i = 0; i < bids.size(); ++i) {
    // The first bid is at the starting price itself, and each later one adds a step. Only from the
    // second on does the text speak of a higher bid, and nobody outbids himself.
    EXPECT_EQ(bids[i].GetArg(1).GetInt(), start + i * step);
    EXPECT_EQ(bids[i].GetArg(3).GetInt() == CodeOf(FormattedText::HigherBid), i > 0);
    EXPECT_TRUE(i == 0 || bids[i].GetArg(2).GetInt() != bids[i - 1].GetArg(2).GetInt());
  }
  // The limit is 3.25 times the starting price: a lot that starts at 40000 must stop below 130000.
  EXPECT_LT(bids.back().GetArg(1).GetInt(), start / 0.4 * 1.3);

  server.PlaceBid(kPlayerBidder);
  // The player already leads after the first call, so the second does not raise the bid. With n
  // computer bids, the last stood at start + (n - 1) * step, and the player's is one step above
  // it.
  EXPECT_EQ(server.PlaceBid(kPlayerBidder), start + bids.size() * step);
  EXPECT_EQ(server.EndAuction(lots[0]), kPlayerBidder);

  const int secondStart = server.InitAuctionAmount(lots[1]);
  server.AdvanceAuctionTime(10000);
  // A single long stretch of time brings one bid, not all those that would have fitted into it.
  EXPECT_THAT(messages, SizeIs(bids.size() + 1));
  // Ending early still lets the others bid the lot up, so its price is above the starting price
  // where the only bid so far stood.
  EXPECT_GT(server.EndAuctionEarly(lots[1]).price, secondStart);
  server.CloseAuctionSale();
  // Lots that were never sold leave the game when the sale closes; the two that were sold remain.
  EXPECT_THAT(horses.All(), ElementsAre(lots[0], lots[1]));
  EXPECT_EQ(horses.stable[lots[0]], kPlayerStable);

  // Nothing is left to sell, and no stable is left to bid.
  server.InitAuction();
  EXPECT_EQ(db.bidders.Count(), 2 * kComputerBidders);
}

TEST_F(Economy, TheYearEndRenewsATenthOfTheJockeysButNoneWhoIsEngaged) {
  const auto endYear = [&] {
    // Weeks run from 0 to 51, so the next step of the calendar opens a new year.
    db.info.week.Set(51);
    server.AdvanceCalendar();
  };
  // The lock serves as a mark: newcomers do not carry it, so the locked ones still present
  // afterwards are those who stayed.
  for (int i = 0; i < 25; ++i) db.jockeys.locked.Set(db.jockeys.Add(), true);
  endYear();
  EXPECT_EQ(db.jockeys.Count(), 25);
  // A tenth of 25 is rounded up to 3, so 22 stay and 3 newcomers fill the gap.
  EXPECT_THAT(Where(db.jockeys.All(), db.jockeys.locked, true), SizeIs(22));
  EXPECT_EQ(db.info.year.Get(), 2);

  for (const int jockey : db.jockeys.All()) db.agenda.jockey.Set(db.agenda.Add(), jockey);
  endYear();
  // With everyone booked in the agenda nobody may be replaced, but the 3 newcomers still arrive.
  EXPECT_EQ(db.jockeys.Count(), 28);
}

TEST_F(Economy, MonthsAndWeather) {
  Build(BuildingType::Arena);
  for (const int month : db.climate.All()) {
    db.climate.frostChance.Set(month, 0);
    // Rain is possible in the twelfth month alone, so both the closing and the reopening must come
    // from entering and leaving it.
    db.climate.rainChance.Set(month, month == 12 ? 2 : 0);
  }
  db.months.Delete(13);  // the closing row
  db.info.week.Set(45);
  // Six steps lead from week 45 to week 51, the last of the year. The month reads 11 there because
  // it counts from 0, while the climate rows count from 1.
  for (int i = 0; i < 6; ++i) server.AdvanceCalendar();
  EXPECT_EQ(db.info.month.Get(), 11);
  EXPECT_EQ(db.info.weekInMonth.Get(), 4);
  EXPECT_TRUE(db.info.rain.Get());
  server.AdvanceCalendar();
  EXPECT_EQ(db.info.month.Get(), 0);
  EXPECT_THAT(Informations(FormattedText::RainClosesGallops), SizeIs(1));
  EXPECT_THAT(Informations(FormattedText::TracksReopen), SizeIs(1));
}

}  // namespace

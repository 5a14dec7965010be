/*
 * Plays the horse side of a career through its screens: care, training, breeding, ads, sales and
 * notices. A test typically alters the career's tables to fix the money, prices or week, clicks
 * its way through, then checks the texts on the screen or the tables of a saved career. The
 * fixture begins a new career for each test and, at its end, expects the player to have no
 * complaints.
 */
#include <gmock/gmock.h>

#include "game/horse_plan.h"
#include "tests/play/career_steps.h"

namespace {

using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;

constexpr int kSpringSaleWeek = 10;

Keys StableHorses(const GameJoins& db) { return Where(db.horses.All(), db.horses.stable, kPlayerStable); }

class Horses : public testing::Test {
 protected:
  Horses() { BeginCareer(player); }
  ~Horses() override { EXPECT_THAT(player.Complaints(), IsEmpty()); }

  // Whatever horse the ads happened to offer becomes a mare of five.
  int BuyMare() {
    int mare = 0;
    BuyAdvertisedHorse(player);
    // The treasury is set after the purchase, so it is exactly 1,000,000 whatever the horse cost.
    // Earplugs start at 0, so that the later click has something to change.
    AlterCareer(player, [&](GameJoins& db) {
      mare = StableHorses(db).at(0);
      db.horses.sex.Set(mare, Sex::Female);
      db.horses.age.Set(mare, 5);
      db.horses.earplugs.Set(mare, 0);
      db.players.treasury.Set(kCareerPlayer, 1000000);
    });
    return mare;
  }

  Player player{{640, 480}};
};

TEST_F(Horses, WhatIsDecidedOnTheSheetTakesEffect) {
  constexpr int kOats = 5;
  constexpr int kTopFarrier = 9;
  const int mare = BuyMare();
  player.Click("Horses");
  player.Click("Feed");
  player.Click("Oats", 0.95f);
  player.Click("Care");
  player.Click("Gaspard Leferrand");
  player.Click("Farrier");
  player.Click("Vet");
  player.Click("Earplugs");
  player.Click("Training");
  EXPECT_TRUE(player.WaitFor("Your trainer").refused);
  player.Click("Yourself");
  player.Click("Technique");
  // The middle of the grid's left edge is two rows of fourteen weeks down.
  player.Click("plan", 0.02f);
  // The click landed on week 28, two rows of fourteen down, so two steps up reach week 0, the one
  // that the coming turn will play.
  player.PressKey("Up Up space");
  player.Click("Breeding");
  player.Click("Cover the mare");
  player.Click("Yes");
  player.WaitForText("Weeks to go: 48");
  EXPECT_TRUE(player.WaitFor("Sell").refused);
  player.Click("Training");
  // Aims at week 28 again, now within the 48 weeks of the pregnancy. The save below must still
  // show the mare in foal there.
  player.Click("plan", 0.02f);
  player.PressKey("Escape");
  player.WaitForText("Free boxes: 2 · Foals on the way: 1");

  int forecast = 0;
  {
    TestGame before(SaveCareer(player, "Before"));
    GameJoins& db = before.db;
    // An age of -1 marks a foal not yet born.
    const int foal = Where(db.horses.All(), db.horses.age, -1).at(0);
    EXPECT_EQ(db.horses.dam[foal], mare);
    // The covering is paid at once: a twentieth of the sire's value, rounded down to a hundred by
    // the integer division. A sire worth 45,000 costs 45,000 / 2000 = 22, times 100, so 2,200.
    EXPECT_EQ(db.players.treasury[kCareerPlayer], 1000000 - db.horses.value[db.horses.sire[foal]] / 2000 * 100);
    EXPECT_EQ(db.planning.activity[HorsePlan(db, mare).Week(28)], Activity::InFoal);
    // Kept beyond this block, because the treasury after the week's end must equal what was
    // forecast before it.
    forecast = db.players.forecast[kCareerPlayer];
  }
  EndWeek(player);
  TestGame after(SaveCareer(player, "After"));
  GameJoins& db = after.db;
  EXPECT_EQ(db.players.treasury[kCareerPlayer], forecast);
  EXPECT_EQ(db.horses.rations[kOats][mare], 3);
  EXPECT_EQ(db.horses.farrier[mare], kTopFarrier);
  EXPECT_EQ(db.horses.farrierVisits[mare], 1);
  EXPECT_GT(db.horses.weeksUntilVet[mare], 0);
  EXPECT_EQ(db.horses.earplugs[mare], 1);
  EXPECT_EQ(db.planning.previousActivity[HorsePlan(db, mare).Settings()], Activity::TechniqueWork);
}

TEST_F(Horses, AreBoughtWithinTheMeansAndTheBoxesAndSoldAgain) {
  constexpr int kBoxes = 4;
  AlterCareer(player, [](GameJoins& db) {
    // This makes 9,000: too little for a horse at 10,000, yet enough for four at 1,000 with 5,000
    // to spare.
    db.players.treasury.Set(kCareerPlayer, 1000 * kBoxes + 5000);
    // Any renown from 1 on makes a sale certain.
    db.players.renown.Set(kCareerPlayer, 10);
    int price = 1000;
    // The prices alternate between 1,000 and 10,000, beginning with 1,000, because exchange hands
    // back the old price while storing the other.
    for (const int ad : Where(db.ads.All(), db.ads.type, AdType::HorseForSale))
      db.ads.numbers[2].Set(ad, std::exchange(price, price == 1000 ? 10000 : 1000));
  });
  player.Click("Ads");
  player.Click("horse ads");
  // End leads to a dear horse, refused for want of money, and Home to a cheap one.
  player.PressKey("End");
  EXPECT_TRUE(player.WaitFor("Buy").refused);
  player.PressKey("Home");
  for (int box = 0; box < kBoxes; ++box) {
    player.Click("Buy");
    player.Click("Yes");
  }
  // With the four boxes full, this click must buy nothing: the 5,000 left would pay for another
  // cheap horse, so the refusal is about room and not money.
  player.Click("Buy");
  player.WaitForText("€5,000");
  EXPECT_TRUE(player.WaitFor("Buy").refused);

  player.Click("Horses");
  player.Click("Details");
  player.Click("Sell");
  player.Click("Yes");
  // Selling only puts the horse on the market; it leaves the stable when the week ends.
  player.WaitFor("Take off the market");
  player.PressKey("Escape");
  EndWeek(player);
  EXPECT_THAT(StableHorses(TestGame(SaveCareer(player, "Sold")).db), SizeIs(kBoxes - 1));
}

int SpringSale(const GameJoins& db) {
  return Where(Where(db.calendar.All(), db.calendar.type, EventType::Sale), db.calendar.week, kSpringSaleWeek).at(0);
}

// As the week's turn leaves it.
void RemindOfSpringSale(GameJoins& db) {
  db.info.week.Set(kSpringSaleWeek);
  // Rows already there for this sale go first, so that calling this twice in one career still
  // leaves a single reminder.
  db.agenda.Delete(Where(db.agenda.All(), db.agenda.event, SpringSale(db)));
  const int row = db.agenda.Add();
  db.agenda.type.Set(row, EventType::Sale);
  db.agenda.event.Set(row, SpringSale(db));
  db.agenda.week.Set(row, kSpringSaleWeek);
  db.informations.text.Set(db.informations.Add(), FormattedText::SaleReminder);
}

TEST_F(Horses, TheWinningBidIsPaidAndTheSaleIsHeldOnce) {
  int prize = 0;
  AlterCareer(player, [&](GameJoins& db) {
    RemindOfSpringSale(db);
    db.players.treasury.Set(kCareerPlayer, 5000000);
    // A leftover bidder, so that the count of 19 at the end is taken from a table that was not
    // empty when the sale began.
    db.bidders.name.Set(db.bidders.Add(), "From the last sale");
    // The others bring money by the lots' mean value, so among worthless foals they cannot bid for the one good horse.
    const Keys lots = Where(db.horses.All(), db.horses.saleType, SaleType::Auction);
    // The third lot, so that there are others before it to skip.
    prize = lots.at(2);
    for (const int lot : lots) db.horses.age.Set(lot, lot == prize ? 3 : 0);
    db.horses.name.Set(prize, "Wanted");
  });
  player.Click("Sales");
  player.Click("Go to the sale");
  player.WaitForScreen("auction");
  player.Click("Wanted");
  player.Click("Skip to this lot");
  player.Click("bid");
  player.WaitForText("Buyer: Brevanor Stables");
  const std::string result = player.WaitFor("Sold for").label;
  player.PressKey("Escape");
  player.Click("Yes");
  player.WaitForText("You bought Wanted at the sale for €");
  EXPECT_THAT(player.Look().AllText(), Not(HasSubstr("The sale that you mean to attend is this week.")));
  player.Click("Sales");
  player.WaitForText("The sale is over.");

  TestGame saved(SaveCareer(player, "Bought"));
  const GameJoins& db = saved.db;
  std::string price = result;
  // Leaves only the digits: a label ending in €12,500 gives 12500, and the treasury should then be
  // 4,987,500.
  std::erase_if(price, [](char c) { return c < '0' || c > '9'; });
  EXPECT_EQ(db.players.treasury[kCareerPlayer], 5000000 - std::stoi(price)) << result;
  EXPECT_EQ(StableHorses(db), Keys{prize});
  EXPECT_THAT(db.bidders.All(), SizeIs(19));
  // No horse may still be marked as a lot, sold or not, once the sale is over.
  EXPECT_THAT(Where(db.horses.All(), db.horses.saleType, SaleType::Auction), IsEmpty());
}

TEST_F(Horses, HomeTellsOfASaleLeftEmptyHandedOrMissed) {
  AlterCareer(player, RemindOfSpringSale);
  player.Click("Go to the sale");
  player.PressKey("Escape");
  player.Click("Yes");
  player.WaitForText("The Spring Sale is over. You bought nothing there.");
  EXPECT_THAT(player.Look().AllText(), Not(HasSubstr("The sale that you mean to attend is this week.")));

  // Sets the same week and reminder again, this time to end the week without going to the sale.
  AlterCareer(player, RemindOfSpringSale);
  player.Click("End week");
  player.Click("End week anyway");
  player.WaitForText("The Spring Sale went ahead without you.");
}

// The ads of the first week are many; from then on a week's ads are four at most.
TEST_F(Horses, TheAdsPointToTheSalesWhenTheyOfferFewHorses) {
  player.Click("Ads");
  player.WaitFor("horse ads");
  EXPECT_THAT(player.Look().AllText(), Not(HasSubstr("More horses at the sales")));
  EndWeek(player);
  player.Click("Ads");
  player.Click("horses for sale");
  player.WaitForText("More horses at the sales");
  player.Click("See the sales");
  player.WaitForText("Catalogue: Spring Sale");
}

TEST_F(Horses, NoticesAreAnsweredOnce) {
  static constexpr int kPaddock = 4;
  AlterCareer(player, [](GameJoins& db) {
    // Without the other ads, the two below are the only ones that the page can show.
    db.ads.Clear();
    // Two builders want the same plot.
    for (int builder = 0; builder < 2; ++builder) {
      const int ad = db.ads.Add();
      db.ads.type.Set(ad, AdType::BuildingWork);
      db.ads.text.Set(ad, FormattedText::BuildingWorkAd);
      db.ads.numbers[0].Set(ad, 7000);
      db.ads.numbers[1].Set(ad, kPaddock);
    }
    db.players.treasury.Set(kCareerPlayer, 20000);
  });
  player.Click("Ads");
  player.Click("Order the work");
  player.Click("Yes");
  player.WaitForText("Answered");
  // The plot is taken, so the other builder is refused although the 13,000 left would cover a
  // second 7,000.
  EXPECT_TRUE(player.WaitFor("Order the work").refused);
  EXPECT_THAT(player.Look().AllText(), HasSubstr("€13,000"));
}

// In short bursts, since Escape leads away from a page.
TEST_F(Horses, RandomInputDoesNoHarm) {
  const std::vector<std::vector<std::string>> ways = {{"Sales", "Go to the sale", "Open the bidding"},
                                                      {"Ads"},
                                                      {"Horses", "Feed"},
                                                      {"Horses", "Care"},
                                                      {"Horses", "Training", "Yourself"},
                                                      {"Horses", "Breeding"},
                                                      {"Sales"}};
  // Labels that would lead out of the section under test, end the week or leave the career.
  const std::vector<std::string> avoided = {"Menu",     "Quit",     "Options",     "Title screen", "Home",
                                            "Races",    "Staff",    "Estate",      "Your time",    "Budget",
                                            "Rankings", "End week", "Find a race", "Save career"};
  // The ways through the horse pages need a horse in the stable, and the way into the sale needs
  // its week, set next.
  BuyMare();
  AlterCareer(player, [](GameJoins& db) { db.info.week.Set(kSpringSaleWeek); });
  for (size_t burst = 0; burst < ways.size(); ++burst) {
    for (const std::string& label : ways[burst]) player.Click(label);
    player.Fumble(burst, 20, avoided);
    // Each look that does not yet find the career's sections takes one step back and returns
    // false, so that the next step is chosen from a fresh view. Pages may be nested several deep
    // after a burst, and the next way starts from a section.
    player.WaitUntil("a section of the career", [&] {
      const View view = player.Look();
      if (view.Find("Your time")) return true;
      // Leaving a sale takes an answer.
      if (view.screen == "confirm")
        player.Click("Yes");
      else
        player.PressKey("Escape");
      return false;
    });
  }
}

}  // namespace

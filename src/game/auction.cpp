/*
 * Sells horses one at a time to nineteen computer bidders and the player, with the sale's state
 * held in auction_. InitAuction draws budgets from the batch's mean value, and InitAuctionAmount
 * sets the price and each bidder's ceiling for one horse. GetBidStep has to follow it, since the
 * step comes from the start price and both CanFollow and PlaceBid read it. AdvanceAuctionTime
 * raises the price through PlaceBid, and EndAuction or EndAuctionEarly settles the horse.
 */
#include "game/auction.h"

#include "game/chance.h"
#include "game/common_rules.h"
#include "game/game_server.h"
#include "script/message.h"

namespace {

constexpr double kWithCommission = 1.05;
constexpr int kShortestDelay = 1000;
constexpr int kHammerTime = 10000;
// The others are private buyers.
constexpr int kStablesBidding = 10;

// Dear horses go in hundreds and the others in tens.
int CutToUnit(int amount, int price) {
  // The unit follows the price, not the amount: a step of 8,456 on a horse priced 120,800 becomes
  // 8,400, not 8,450.
  const int unit = price > 100000 ? 100 : 10;
  return amount / unit * unit;
}

int DrawBudget(int64_t meanValue) {
  const double fourHorses = 4.0 * meanValue;
  // For a mean of 10,000 the lowest is 32,000 and the span 16,001, which takes in 48,000 as well.
  // A mean of 0 leaves a span of 1.
  const int lowest = ToInt(0.8 * fourHorses);
  const int span = SaturateToInt(std::abs(int64_t{lowest} + ToInt(-1.2 * fourHorses)) + 1);
  return SaturateToInt(int64_t{lowest} + RandBelow(span));
}

FormattedText DrawOpeningRemark() { return RandFromTo(FormattedText::FirstOpeningBid, FormattedText::LastOpeningBid); }

// Nothing when every stable has been a bidder already.
std::optional<std::string> DrawUnusedStableName(const GameJoins& db) {
  const Keys stables = db.stables.All();
  const auto isUnused = [&](int stable) {
    return Where(db.bidders.All(), db.bidders.name, db.stables.name[stable]).empty();
  };
  // The redraw loop below would never end if every stable were taken, so that case leaves first.
  if (std::none_of(stables.begin(), stables.end(), isUnused)) return std::nullopt;
  int stable = PickFrom(stables);
  while (!isUnused(stable)) stable = PickFrom(stables);
  return db.stables.name[stable];
}

// The share of a horse's value up to which a bidder will go.
double DrawKeenness() {
  struct Band {
    int below;
    double lowest;
    double step;
  };
  constexpr Band kBands[] = {{20, 0.65, 0.0000015259}, {30, 0.7, 0.0000030519}, {50, 0.8, 0.0000030518},
                             {80, 0.9, 0.0000030519},  {90, 1.0, 0.0000030519}, {95, 1.1, 0.0000030519},
                             {101, 1.2, 0.0000030518}};
  const int draw = RandFromTo(0, 100);
  if (draw < 15) return 0.6;
  // The bounds are exclusive and the first match wins, so 85 lands in the band below 90. The last
  // bound is 101 because a draw of 100 must find a band too.
  const Band& band = *std::find_if(std::begin(kBands), std::end(kBands), [&](const Band& b) { return draw < b.below; });
  return RandScaled(band.step, band.lowest);
}

// Bids come fastest while about half of the room is interested.
void DrawNewDelays(AuctionState& auction) {
  for (AuctionState::ComputerBidder& bidder : auction.bidders) {
    if (auction.CanFollow(bidder)) {
      // With 11 interested the wait is exactly 1,000 ms. With 2 or 20 it is at most 9,910, still
      // short of kHammerTime.
      bidder.delay = kShortestDelay + RandFromTo(0, std::abs(11 - auction.interested) * 990);
    }
  }
}

int Charge(AuctionState::ComputerBidder& bidder, int bid) {
  const int price = ToInt(kWithCommission * bid);
  bidder.budget = SaturateToInt(int64_t{bidder.budget} - price);
  return price;
}

}  // namespace

int BidStepFor(int startPrice) { return CutToUnit(ToInt(startPrice * 0.07), startPrice); }

bool AuctionState::CanFollow(const ComputerBidder& bidder) const {
  // The ceiling has to cover the commission: at 10,000 with a step of 700 it must be at least
  // 11,235. Adding as doubles avoids int overflow.
  return (static_cast<double>(amount) + bidStep) * kWithCommission <= bidder.maximumBid;
}

void GameServer::InitAuction() {
  const Keys batch = db_.FilterHorses(kHorsesAtAuction);
  int64_t totalValue = 0;
  for (const int horse : batch) totalValue += EstimateHorseValue(horse);
  const int64_t meanValue = batch.empty() ? 0 : totalValue / std::ssize(batch);

  auction_ = {};
  for (int bidder = 0; bidder < kComputerBidders; ++bidder) {
    auction_.bidders[bidder].budget = DrawBudget(meanValue);
    auction_.openingRemarks[bidder] = DrawOpeningRemark();
    const std::optional<std::string> stable = bidder < kStablesBidding ? DrawUnusedStableName(db_) : std::nullopt;
    db_.bidders.name.Set(db_.bidders.Add(), stable ? *stable : MakeHumanName());
  }
  auction_.openingRemarks[kPlayerBidder] = DrawOpeningRemark();
}

int GameServer::InitAuctionAmount(int horse) {
  db_.FilterHorses(kHorsesAtAuction);
  const int value = EstimateHorseValue(horse);
  const int opening = ToInt(value * RandScaled(0.0000061037, 0.4));
  auction_.startPrice = auction_.amount = CutToUnit(opening, opening);
  auction_.millisecondsSinceBid = 0;
  auction_.interested = kComputerBidders + 1;
  auction_.lastBidder = kNoBidder;
  for (AuctionState::ComputerBidder& bidder : auction_.bidders) {
    bidder.maximumBid = std::min(ToInt(value * DrawKeenness()), bidder.budget);
    bidder.delay = kShortestDelay + RandFromTo(0, 4000);
  }
  return auction_.startPrice;
}

int GameServer::GetBidStep() { return auction_.bidStep = BidStepFor(auction_.startPrice); }

int GameServer::PlaceBid(int bidder) {
  if (bidder == auction_.lastBidder || !IsIndexOf(bidder, auction_.openingRemarks)) return auction_.amount;

  const bool opening = auction_.lastBidder == kNoBidder;
  // The first bid takes the start price as it is: from 5,000 with a step of 350, the second makes
  // 5,350.
  if (!opening) auction_.amount = SaturateToInt(int64_t{auction_.amount} + auction_.bidStep);
  auction_.millisecondsSinceBid = 0;
  auction_.lastBidder = bidder;
  const FormattedText remark = opening ? auction_.openingRemarks[bidder] : FormattedText::HigherBid;
  SendToRoot(VM_CMessage("SurenchereCPU", auction_.amount, bidder, CodeOf(remark)));

  auction_.interested = 1;
  // The count comes after the raise because CanFollow looks at the new amount.
  for (const AuctionState::ComputerBidder& other : auction_.bidders) auction_.interested += auction_.CanFollow(other);
  return auction_.amount;
}

int GameServer::AdvanceAuctionTime(int milliseconds) {
  auction_.millisecondsSinceBid = SaturateToInt(int64_t{auction_.millisecondsSinceBid} + milliseconds);
  if (auction_.millisecondsSinceBid >= kHammerTime) return auction_.amount;

  for (int index = 0; index < kComputerBidders; ++index) {
    const AuctionState::ComputerBidder& bidder = auction_.bidders[index];
    if (!auction_.CanFollow(bidder) || auction_.millisecondsSinceBid < bidder.delay) continue;
    // A bid sets the clock to zero and no delay is under 1,000 ms, so at most one bid lands in a
    // call. If this bidder already leads, only the delays are drawn again.
    PlaceBid(index);
    DrawNewDelays(auction_);
  }
  return auction_.amount;
}

// Without a bid the horse keeps its sale type, nobody is charged and kNoBidder is returned.
int GameServer::EndAuction(int horse) {
  if (auction_.lastBidder == kPlayerBidder) {
    BuyHorse(horse);
  } else if (auction_.lastBidder != kNoBidder) {
    Charge(auction_.bidders[auction_.lastBidder], auction_.amount);
    db_.horses.saleType.Set(horse, SaleType::None);
  }
  return auction_.lastBidder;
}

AuctionResult GameServer::EndAuctionEarly(int horse) {
  int keenest = 0;
  for (int index = 1; index < kComputerBidders; ++index) {
    // Equal ceilings go to the later bidder, and the bids made so far play no part.
    if (auction_.bidders[index].maximumBid >= auction_.bidders[keenest].maximumBid) keenest = index;
  }
  db_.horses.saleType.Set(horse, SaleType::None);
  return {keenest, Charge(auction_.bidders[keenest], auction_.bidders[keenest].maximumBid)};
}

void GameServer::CloseAuctionSale() { DeleteHorses(db_, db_.FilterHorses(kHorsesAtAuction)); }

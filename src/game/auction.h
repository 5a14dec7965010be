#pragma once

#include <array>

#include "schema/text_ids.h"

constexpr int kComputerBidders = 19;
constexpr int kPlayerBidder = kComputerBidders;
constexpr int kNoBidder = -1;

// The sale in progress, and the horse in the ring.
struct AuctionState {
  struct ComputerBidder {
    int budget = 0;
    int maximumBid = 0;
    // Milliseconds after the last bid.
    int delay = 0;
  };

  // Whether the bidder can pay the next bid with its commission.
  bool CanFollow(const ComputerBidder& bidder) const;

  int startPrice = 0;
  int amount = 0;
  int bidStep = 0;
  int lastBidder = kNoBidder;
  int millisecondsSinceBid = 0;
  // The player always counts as one.
  int interested = 0;
  std::array<ComputerBidder, kComputerBidders> bidders{};
  std::array<FormattedText, kComputerBidders + 1> openingRemarks{};
};

struct AuctionResult {
  int bidder;
  int price;
};

int BidStepFor(int startPrice);

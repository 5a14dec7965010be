#pragma once

// The winner's place index is 0.
int PrizeFor(int placeIndex, int purse);

#pragma once

#include "tools/synth/signal.h"

// What the screens play in answer to the player.
Signal Click();
Signal Confirm();
Signal Refuse();
Signal Coins();
Signal Gavel();
Signal Fanfare();
Signal Whip();

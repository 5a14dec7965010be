#pragma once

enum class SetupOutcome { NotNeeded, Shown, Cancelled, Failed };

// Lets the player choose the devices and the language: at the first start, after a run that did not end cleanly, when
// the graphics card has changed, or when forced.
SetupOutcome RunSetupDialog(bool force);

#pragma once

class SoundWorld;
class WorldClient;

// Adds the emitters that follow a race: the followed horse, the field, the stalls and the rain. They read the world at
// every update.
void AddRaceSounds(SoundWorld& sounds, const WorldClient& world);

#pragma once

class DatabaseInterface;
class SoundWorld;

// Gives the world the sounds, the categories and the groups of the game database.
void LoadSoundTables(DatabaseInterface& database, SoundWorld& world);

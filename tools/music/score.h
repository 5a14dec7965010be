#pragma once

#include <string>
#include <vector>

struct Player;

// Times are in steps, the shortest notes of the piece.
struct Note {
  const Player* player = nullptr;
  int pitch = 0;
  int start = 0;
  int length = 0;
  float strength = 1;
};

struct Score {
  std::string title;
  float stepSeconds = 0;
  int stepsPerBar = 0;
  int length = 0;
  std::vector<Note> notes;
};

// docs/content.md describes the file. Throws a ContentError.
Score ReadScore(const std::string& file);

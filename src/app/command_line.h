#pragma once

#include <span>
#include <string>
#include <string_view>

// What the command line tells the scripts.
struct LaunchOptions {
  bool network = false;
  bool host = true;
  std::string joinAddress;
  std::string login;
  std::string password;
  int mode = 0;
  // Accepted, and not used.
  std::string worldArg;
  std::string splineArg;
};

// The system's arguments as one line of game text. A line has no way to hold a double quote, so those are dropped.
std::string JoinArguments(std::span<const char* const> arguments);
LaunchOptions ParseCommandLine(std::string_view line);
// The line as it may be logged.
std::string MaskPassword(std::string_view line);

/*
 * Joins the system's arguments into one line, reads the launch options from such a line and masks
 * its password for the log. Joining puts quotes where splitting needs them, so that a value with
 * spaces stays one token.
 */
#include "app/command_line.h"

#include <algorithm>
#include <cstdlib>

#include "core/numbers.h"
#include "core/token_table.h"
#include "platform/text.h"

namespace {

constexpr std::string_view kPasswordOption = "-password";

}  // namespace

std::string JoinArguments(std::span<const char* const> arguments) {
  std::string line;
  for (const char* argument : arguments) {
    // An argument that cannot be converted is kept as it came.
    std::string token = platform::ToGameText(argument).value_or(argument);
    std::erase(token, '"');
    if (!line.empty()) line += ' ';
    // An empty token is quoted too, or it would vanish from the line and the next token would move
    // into its place.
    line += token.empty() || token.find(' ') != std::string::npos ? '"' + token + '"' : token;
  }
  return line;
}

LaunchOptions ParseCommandLine(std::string_view line) {
  TokenTable tokens;
  tokens.Split(line);
  LaunchOptions options;
  std::string mode;
  for (int i = 0; i < tokens.Count(); ++i) {
    const std::string& option = tokens.GetToken(i);
    const auto takeValue = [&](std::string& value) {
      // Stepping on keeps the value from being read as an option itself. At the end of the line
      // the default stays.
      if (++i < tokens.Count()) value = tokens.GetToken(i);
    };
    if (option == "-host" || option == "-join") {
      options.network = true;
      options.host = option == "-host";
    }
    if (option == "-join") takeValue(options.joinAddress);
    if (option == "-login") takeValue(options.login);
    if (option == kPasswordOption) takeValue(options.password);
    if (option == "-mode") takeValue(mode);
    if (option == "-world") takeValue(options.worldArg);
    if (option == "-spline") takeValue(options.splineArg);
  }
  // Text without a leading number gives mode 0.
  options.mode = SaturateToInt(std::strtol(mode.c_str(), nullptr, 10));
  return options;
}

std::string MaskPassword(std::string_view line) {
  std::string masked(line);
  bool isPassword = false;
  for (size_t start = 0; (start = line.find_first_not_of(' ', start)) != std::string_view::npos;) {
    const bool quoted = line[start] == '"';
    const size_t closingQuote = quoted ? line.find('"', start + 1) : start;
    // Without a closing quote the token runs to the end of the line.
    const size_t end = std::min(line.find(' ', closingQuote), line.size());
    for (size_t i = start; isPassword && i < end; ++i) {
      // The quotes stay: -password "a b" becomes -password "***".
      if (!quoted || (i != start && i != closingQuote)) masked[i] = '*';
    }
    TokenTable token;
    token.Split(line.substr(start, end - start));
    isPassword = token.GetToken(0) == kPasswordOption;
    start = end;
  }
  return masked;
}

#include "core/token_table.h"

void TokenTable::Split(std::string_view line) {
  tokens_.clear();
  const auto append = [this](char c) {
    if (tokens_.back().size() < kMaxTokenLength) tokens_.back() += c;
  };

  bool quoted = false;
  char previous = ' ';
  for (const char c : line) {
    if (quoted) {
      quoted = c != '"';
      if (quoted) append(c);
    } else if (c != ' ') {
      if (previous == ' ') {
        if (tokens_.size() == kMaxTokens) return;
        tokens_.emplace_back();
        quoted = c == '"';
      }
      if (!quoted) append(c);
    }
    previous = c;
  }
}

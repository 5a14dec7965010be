#pragma once

#include <string>
#include <string_view>
#include <vector>

// A line split at its blanks. A token that begins with a double quote keeps its blanks up to the next one.
class TokenTable {
 public:
  static constexpr size_t kMaxTokens = 255;
  static constexpr size_t kMaxTokenLength = 254;

  void Split(std::string_view line);

  int Count() const { return static_cast<int>(tokens_.size()); }
  const std::string& GetToken(int index) const { return tokens_.at(index); }

 private:
  std::vector<std::string> tokens_;
};

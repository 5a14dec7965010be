#pragma once

#include <algorithm>
#include <string_view>

// Hands out the names of a path such as "Horses.Name" one by one. Empty ones are skipped.
class DottedPath {
 public:
  explicit DottedPath(std::string_view path) : rest_(path) { SkipDots(); }

  bool AtEnd() const { return rest_.empty(); }

  std::string_view Next() {
    const std::string_view name = rest_.substr(0, rest_.find('.'));
    rest_.remove_prefix(name.size());
    SkipDots();
    return name;
  }

 private:
  void SkipDots() { rest_.remove_prefix(std::min(rest_.find_first_not_of('.'), rest_.size())); }

  std::string_view rest_;
};

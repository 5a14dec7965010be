#pragma once

#include <cstddef>
#include <vector>

// Sorts by descending key, keeping equal items in their order. A field hardly changes its order from one step to the
// next, so this is a single pass most of the time; and unlike std::stable_sort it never allocates.
template <typename Item, typename Key>
void SortDescending(std::vector<Item>& items, Key key) {
  for (size_t sorted = 1; sorted < items.size(); ++sorted) {
    const Item item = items[sorted];
    const auto itemKey = key(item);
    size_t place = sorted;
    for (; place > 0 && key(items[place - 1]) < itemKey; --place) items[place] = items[place - 1];
    items[place] = item;
  }
}

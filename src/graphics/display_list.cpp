/*
 * Keeps the nodes in one vector, chained from a head that stays put.
 */
#include "graphics/display_list.h"

DisplayList::DisplayList(std::initializer_list<DisplayNode> nodes) {
  nodes_.reserve(nodes.size());
  for (const DisplayNode& node : nodes) Add(node);
}

void DisplayList::Add(const DisplayNode& node) {
  // Asked before the push, which changes the capacity. Growth moves the nodes, so every link is
  // then renewed.
  const bool moves = nodes_.size() == nodes_.capacity();
  nodes_.push_back(node);
  nodes_.back().next = nullptr;
  for (size_t i = moves ? 0 : nodes_.size() - 1; i < nodes_.size(); ++i) {
    (i == 0 ? *head_ : nodes_[i - 1]).next = &nodes_[i];
  }
}

void DisplayList::Clear() {
  nodes_.clear();
  head_->next = nullptr;
}

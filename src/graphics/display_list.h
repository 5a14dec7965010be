#pragma once

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <vector>

#include "graphics/display_command.h"

// One command and the record it works on, as in {DisplayCommand::SetMaterial, &state} or {DisplayCommand::Clear}. A
// list is known by its first node. Records stay the sender's and must live until the list has run; a transparent
// primitive, its material and its lights until the queue is flushed. A node with a null record does nothing, except
// for SetMaterial and ApplyLightState.
struct DisplayNode {
  DisplayNode() = default;
  DisplayNode(CommandTaking<void> command) : code(command.code) {}
  template <typename Record>
  DisplayNode(CommandTaking<std::type_identity_t<Record>> command, Record* record, DisplayNode* following = nullptr)
      : code(command.code), data(const_cast<std::remove_const_t<Record>*>(record)), next(following) {}

  // Takes another command and keeps its place in the chain.
  void Set(const DisplayNode& command) { Set(command, next); }
  void Set(const DisplayNode& command, DisplayNode* following) {
    *this = command;
    next = following;
  }

  template <typename Record>
  Record* Data() const {
    return static_cast<Record*>(data);
  }

  DisplayCommand code = DisplayCommand::None;
  void* data = nullptr;
  DisplayNode* next = nullptr;
};

// Owns nodes and keeps them chained in order.
class DisplayList {
 public:
  DisplayList(std::initializer_list<DisplayNode> nodes = {});

  // Stays the same while the list is changed or moved, so other lists may keep it.
  DisplayNode* First() const { return head_.get(); }
  // The node that runs this list from another.
  DisplayNode Run() const { return {DisplayCommand::RunList, First()}; }

  void Add(const DisplayNode& node);
  // Keeps its memory, for a list that is built anew every frame.
  void Clear();

  size_t Size() const { return nodes_.size(); }
  // Change a node with DisplayNode::Set.
  DisplayNode& operator[](size_t index) { return nodes_[index]; }
  const DisplayNode& operator[](size_t index) const { return nodes_[index]; }

 private:
  std::unique_ptr<DisplayNode> head_ = std::make_unique<DisplayNode>();
  std::vector<DisplayNode> nodes_;
};

// What DisplayCommand::CallObject calls.
class DisplayCallback {
 public:
  virtual ~DisplayCallback() = default;
  virtual void Call() = 0;

  DisplayNode Node() { return {DisplayCommand::CallObject, this}; }
};

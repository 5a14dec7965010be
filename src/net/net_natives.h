/*
 * Holds what the natives can ask about the message in delivery: a connection handle, and a
 * sender's address and port. Net_CUDPServer sets the sender just before it posts a message and
 * clears it right after, so those values hold only during that delivery.
 */
#pragma once

#include <cstdint>
#include <string>

#include "core/handle.h"

class NativeBinder;
class Net_CSystem;
class VM_CParser;

// Binds the network natives, and remembers for them who sent the message that is being delivered.
class Net_CNatives {
 public:
  Net_CNatives(VM_CParser& scripts, Net_CSystem& network);
  Net_CNatives(const Net_CNatives&) = delete;
  Net_CNatives& operator=(const Net_CNatives&) = delete;

  void SetCurrentClient(Handle connection) { currentClient_ = connection; }
  void SetCurrentSender(const std::string& address, uint16_t port) {
    currentIP_ = address;
    currentPort_ = port;
  }

 private:
  void BindServerNatives(const NativeBinder& natives);
  void BindConnectionNatives(const NativeBinder& natives);
  void BindDatagramNatives(const NativeBinder& natives);

  Handle currentClient_ = 0;
  std::string currentIP_;
  int currentPort_ = 0;
  Net_CSystem& network_;
};

#pragma once

#include "script/message.h"

class Net_CNatives;

// What a connection tells its component about itself.
constexpr const char* kConnectEvent = "Connect";
constexpr const char* kDisconnectEvent = "Disconnect";
constexpr const char* kProgressEvent = "Progress";

// Where a socket's messages go. Either may be missing, and the component may be deleted at any time.
struct Recipient {
  void Deliver(const VM_CMessage& message) const;
  // Drops a message that poses as one of the three events, or one peer could announce the departure of another.
  void DeliverFromPeer(const VM_CMessage& message) const;

  Net_CNatives* natives = nullptr;
  WeakRef<MessageReceiver> component;
};

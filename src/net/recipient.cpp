/*
 * Hands messages to a component through a weak reference, looked up at each delivery, so a
 * component deleted meanwhile gets nothing.
 */
#include "net/recipient.h"

void Recipient::Deliver(const VM_CMessage& message) const {
  if (MessageReceiver* receiver = component.Get()) receiver->SendGuiMessage(message);
}

void Recipient::DeliverFromPeer(const VM_CMessage& message) const {
  const std::string_view name = message.GetArg(0).GetText();
  if (name != kConnectEvent && name != kDisconnectEvent && name != kProgressEvent) Deliver(message);
}

/*
 * Passes the input to a UDP server as one datagram and aborts when a message comes out with a
 * pointer argument whose handle is not 0. The seed is built from a message with the pointer
 * 0x100000, so that mutations start close to that case.
 */
#include <cstdlib>

#include "core/log.h"
#include "fuzz/driver.h"
#include "net/udp_server.h"
#include "tests/net/frame_builders.h"
#include "tests/support/network_fixture.h"

std::vector<Bytes> FuzzSeeds() {
  VM_CValue object;
  object.SetPointer(0x100000);
  VM_CValue buffer;
  buffer.SetBlob(Bytes(3));
  return {MessageFrame(VM_CMessage("Search", 1024, 0.5f, object, buffer))};
}

void FuzzOne(ByteView input) {
  SetLogLevel(0);
  Net_CSystem system;
  MessageRecorder heard;
  Net_CUDPServer(system, nullptr, &heard).OnDatagram("127.0.0.1", 1024, input);
  for (const VM_CMessage& message : heard.messages) {
    for (const VM_CValue& value : message.Arguments()) {
      if (value.GetTag() == VM_TAG_POINTER && value.GetHandle() != 0) std::abort();
    }
  }
}

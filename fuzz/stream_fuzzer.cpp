/*
 * Feeds the same bytes to a local connection in pieces of different sizes and aborts when the
 * outcomes differ. Parse reduces a run to one number, made from the messages in their order, the
 * size of the blob and whether the connection is still open. The input is tried as it is, and then
 * with its first half packed into a compressed frame.
 */
#include <cstdlib>

#include "core/log.h"
#include "fuzz/driver.h"
#include "net/local_connection.h"
#include "tests/net/frame_builders.h"

namespace {

// Folds every message but the connection's own events into one number.
class Digest final : public MessageReceiver {
 public:
  bool SendGuiMessage(const VM_CMessage& message) override {
    const std::string_view name = message.GetArg(0).GetText();
    if (name == kProgressEvent || name == kConnectEvent || name == kDisconnectEvent) return false;
    if (!SerializeMessage(message, encoded_, UINT16_MAX)) std::abort();
    // Multiplying first makes the order count: hashes a and then b give 31a + b, the other way
    // round 31b + a.
    value = value * 31 + std::hash<std::string_view>()(AsText(encoded_));
    return true;
  }

  size_t value = 0;

 private:
  Bytes encoded_;
};

size_t Parse(ByteView stream, size_t pieceSize) {
  Digest digest;
  Net_CSystem system;
  // The server has to listen on port 1 before the client below connects to it.
  system.Create<Net_CLocalServer>(nullptr, nullptr).Listen(1);
  auto& connection = system.Create<Net_CLocalClient>(nullptr, &digest);
  connection.Connect("", 1);
  // Seven bytes in pieces of 3 arrive as 3, 3 and 1. An empty stream never enters the loop, so a
  // piece size of 0, which FuzzOne passes for empty input, does no harm.
  for (ByteReader reader(stream); reader.Remaining() > 0 && connection.IsOpen();) {
    connection.ParseStream(reader.Take(std::min(pieceSize, reader.Remaining())));
  }
  return digest.value + connection.GetBlobSize() + connection.IsOpen();
}

}  // namespace

std::vector<Bytes> FuzzSeeds() {
  const Bytes message = MessageFrame(VM_CMessage("Bet", 3, 1.5f, "horse"));
  const Bytes mixed = Joined({message, BlobFrame(message), CompressedFrame(Repeated(message, 3)), message});
  return {message, mixed, Joined({CompressedFrame(mixed, 2), message})};
}

// How a stream is cut into arrivals must make no difference, whether it is compressed or not.
void FuzzOne(ByteView input) {
  SetLogLevel(0);
  if (Parse(input, 3) != Parse(input, input.size())) std::abort();
  const auto half = std::ssize(input) / 2;
  const Bytes packed = Joined({CompressedFrame(input.first(half)), Bytes(input.begin() + half, input.end())});
  if (Parse(packed, 7) != Parse(packed, packed.size())) std::abort();
}

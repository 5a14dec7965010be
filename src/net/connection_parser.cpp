#include "core/log.h"
#include "net/connection.h"
#include "net/frames.h"
#include "net/message_encoding.h"
#include "net/net_system.h"

namespace {

constexpr const char* kWrongFormat = "Wrong Message Format";
constexpr const char* kTooLong = "Message too long";

}  // namespace

// Closing empties the pending bytes, and so ends the loop. A handler that lets more bytes arrive only adds to them.
void Net_CClient::ParseStream(ByteView bytes) {
  if (!pending_.Append(bytes)) {
    Reject(kTooLong);
    return;
  }
  if (parsing_) return;
  const WeakRef<Net_CClient> self(this);
  parsing_ = true;
  while (self && ParseFrame()) continue;
  if (self) parsing_ = false;
}

bool Net_CClient::ParseFrame() {
  ByteReader header(pending_.Front());
  const auto word = header.Read<uint16_t>();
  if (header.Failed()) return false;
  if (word != kBlobMarker && word != kCompressedMarker) return ParseMessageFrame(word);
  const auto total = header.Read<uint32_t>();
  return !header.Failed() && ParseMarkedFrame(word, total);
}

bool Net_CClient::ParseMessageFrame(size_t length) {
  if (length > kMaxMessageLength) return Reject(kTooLong);
  if (pending_.Front().size() < length) return false;
  const auto origin = Type() == SocketType::LocalClient ? MessageOrigin::ThisProcess : MessageOrigin::OtherProcess;
  VM_CMessage& message = system_.SharedMessage();
  if (!ParseMessage(message, pending_.Front().first(length), origin)) return Reject(kWrongFormat);
  pending_.Consume(length);
  statistics_.messagesReceived.Add(1);
  OnMessage(message);
  return true;
}

bool Net_CClient::ParseMarkedFrame(uint16_t marker, size_t total) {
  if (total < (marker == kBlobMarker ? kBlobHeaderSize : kCompressedHeaderSize)) return Reject(kWrongFormat);
  if (total >= kPendingLimit) return Reject(kTooLong);

  const WeakRef<Net_CClient> self(this);
  OnProgress(static_cast<float>(pending_.Front().size()) / static_cast<float>(total));
  if (!self || pending_.Front().size() < total) return false;

  const ByteView frame = pending_.Front().first(total);
  if (marker == kBlobMarker) {
    heldBlob_.assign(frame.begin() + kBlobHeaderSize, frame.end());
    hasBlob_ = true;
    pending_.Consume(total);
  } else if (!system_.InflateFrame(frame) || !pending_.Unfold(total, system_.FrameOut())) {
    return Reject(kWrongFormat);
  }
  statistics_.messagesReceived.Add(1);
  return true;
}

bool Net_CClient::Reject(const char* reason) {
  LogPrintf("%s : disconnecting\n", reason);
  pending_.Clear();
  Close(kStreamFormatError);
  return false;
}

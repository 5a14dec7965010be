/*
 * Builds message, blob and compressed frames with the program's own encoders, and joins or repeats
 * raw bytes so that a test can spell out malformed ones.
 */
#pragma once

#include <initializer_list>

#include "net/frames.h"
#include "net/message_encoding.h"
#include "net/net_system.h"
#include "script/message.h"

// Stream bytes as a peer would send them, for tests, benchmarks and fuzzers.

inline Bytes MessageFrame(const VM_CMessage& message) {
  Bytes frame;
  // The result is not checked: a message that is refused gives an empty frame.
  SerializeMessage(message, frame, UINT16_MAX);
  return frame;
}

inline Bytes BlobFrame(ByteView payload) {
  Bytes frame;
  AppendValue(frame, kBlobMarker);
  AppendValue(frame, static_cast<uint32_t>(payload.size() + kBlobHeaderSize));
  AppendBytes(frame, payload);
  return frame;
}

inline Bytes CompressedFrame(ByteView contents, int depth = 1) {
  Net_CSystem system;
  for (int i = 0; i < depth; ++i) {
    // Each further round packs the frame made by the last, so a depth of 2 gives one compressed
    // frame inside another.
    system.AppendFrameData(i == 0 ? contents : system.FrameOut());
    system.CompressFrame();
  }
  return {system.FrameOut().begin(), system.FrameOut().end()};
}

inline Bytes Joined(std::initializer_list<Bytes> parts) {
  Bytes joined;
  for (const Bytes& part : parts) AppendBytes(joined, part);
  return joined;
}

inline Bytes Repeated(ByteView part, size_t count) {
  Bytes repeated;
  for (size_t i = 0; i < count; ++i) AppendBytes(repeated, part);
  return repeated;
}

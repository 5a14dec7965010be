#pragma once

#include "core/bytes.h"

class VM_CMessage;

constexpr size_t kSendCapacity = 2048;

// A handle means something only in the process that made it.
enum class MessageOrigin { ThisProcess, OtherProcess };

// Replaces `out` with a 16-bit total length, then a tag and a value for each argument. False, with `out` empty, when
// that takes `capacity` bytes or more, or when an argument is of a kind that cannot be sent.
bool SerializeMessage(const VM_CMessage& message, Bytes& out, size_t capacity);

// `bytes` must be exactly one message. Objects of another process arrive as null.
[[nodiscard]] bool ParseMessage(VM_CMessage& message, ByteView bytes, MessageOrigin origin);

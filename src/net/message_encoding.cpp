#include "net/message_encoding.h"

#include "core/log.h"
#include "script/message.h"

namespace {

const char* NameOf(const VM_CMessage& message) { return message.GetArg(0).GetString(); }

void LogArgument(const char* complaint, const VM_CMessage& message, int index, const char* ending = "") {
  if (index == 0) {
    LogPrintf("%s 0%s\n", complaint, ending);
  } else {
    LogPrintf("%s %d in %s%s\n", complaint, index, NameOf(message), ending);
  }
}

void AppendCounted(Bytes& out, ByteView bytes) {
  AppendValue(out, static_cast<uint16_t>(bytes.size()));
  AppendBytes(out, bytes);
}

bool AppendArgument(Bytes& out, const VM_CMessage& message, int index) {
  const VM_CValue& value = message.GetArg(index);
  AppendValue(out, value.GetTag());
  switch (value.GetTag()) {
    case VM_TAG_NONE:
      LogArgument("sending uninitialized arg", message, index);
      AppendValue(out, int32_t{0});
      return true;
    case VM_TAG_STRING: AppendCounted(out, AsBytes(value.GetString(), value.GetText().size() + 1)); return true;
    case VM_TAG_BLOB: AppendCounted(out, value.GetBlob()); return true;
    case VM_TAG_INT:
    case VM_TAG_FLOAT:
    case VM_TAG_POINTER: AppendValue(out, value.GetPayload()); return true;
    default: LogArgument("unrecognized argument", message, index, " "); return false;
  }
}

bool ReadArgument(ByteReader& reader, VM_CMessage& message, int index, MessageOrigin origin) {
  VM_CValue& value = message.GetArg(index);
  switch (reader.Read<uint8_t>()) {
    case VM_TAG_NONE:
      reader.Skip(sizeof(int32_t));
      value.SetInt(0);
      LogArgument("receiving uninitialized arg", message, index);
      break;
    case VM_TAG_STRING: {
      const ByteView text = reader.Take(reader.Read<uint16_t>());
      if (text.empty() || text.back() != 0) return false;
      value.SetString(TextBeforeZero(text));
      break;
    }
    case VM_TAG_BLOB: value.SetBlob(reader.Take(reader.Read<uint16_t>())); break;
    case VM_TAG_INT: value.SetInt(reader.Read<int32_t>()); break;
    case VM_TAG_FLOAT: value.SetFloat(reader.Read<float>()); break;
    case VM_TAG_POINTER: {
      const auto handle = reader.Read<Handle>();
      value.SetPointer(origin == MessageOrigin::ThisProcess ? handle : 0);
      break;
    }
    default: LogArgument("receiving unrecognized arg", message, index); return false;
  }
  return !reader.Failed();
}

}  // namespace

bool SerializeMessage(const VM_CMessage& message, Bytes& out, size_t capacity) {
  out.assign(sizeof(uint16_t), 0);
  bool sendable = true;
  for (int i = 0; sendable && i < message.GetArgCount(); ++i) sendable = AppendArgument(out, message, i);
  if (!sendable || out.size() >= capacity) {
    out.clear();
    return false;
  }
  PatchValue(out, 0, static_cast<uint16_t>(out.size()));
  return true;
}

bool ParseMessage(VM_CMessage& message, ByteView bytes, MessageOrigin origin) {
  message.SetArgCount(0);
  ByteReader reader(bytes);
  if (reader.Read<uint16_t>() != bytes.size() || reader.Failed()) return false;
  // Or a message without arguments would go by the name of the one before it.
  if (reader.Remaining() == 0) message.GetArg(0).Clear();
  for (int index = 0; reader.Remaining() > 0; ++index) {
    if (index == VM_CMessage::kMaxArguments || !ReadArgument(reader, message, index, origin)) return false;
    message.SetArgCount(index + 1);
  }
  return true;
}

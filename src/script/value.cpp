#include "script/value.h"

#include <cstring>

#include "core/memory_block.h"
#include "core/numbers.h"

void VM_CValue::SetNumber(int type, float number) {
  if (type == VM_TAG_INT) SetInt(ToInt(number));
  if (type == VM_TAG_FLOAT) SetFloat(number);
}

void VM_CValue::SetString(std::string_view text) { SetBytes(VM_TAG_STRING, text.substr(0, text.find('\0'))); }

void VM_CValue::SetConcatenation(std::string_view first, std::string_view second) {
  SetBytes(VM_TAG_STRING, first, second);
}

// Even an empty buffer gets storage, so that it replaces what the value held before.
void VM_CValue::SetBlob(ByteView bytes) { SetBytes(VM_TAG_BLOB, AsText(bytes)); }

void VM_CValue::SetTypeName(std::string_view name) { SetBytes(VM_TAG_TYPENAME, name); }

void VM_CValue::ReleaseBuffer() {
  if (--buffer_->users == 0) MemFree(buffer_);
  buffer_ = nullptr;
}

void VM_CValue::ShareBuffer(const VM_CValue& source) {
  if (source.GetTag() == VM_TAG_TYPENAME) return;
  Buffer* shared = source.buffer_;
  ++shared->users;
  SetBits(source.bits_);
  buffer_ = shared;
}

void VM_CValue::SetBytes(VM_ValueTag tag, std::string_view first, std::string_view second) {
  const size_t room = tag == VM_TAG_BLOB ? kMaxBytes : kMaxBytes - 1;
  first = first.substr(0, room);
  second = second.substr(0, room - first.size());
  const uint32_t size = first.size() + second.size();

  Buffer* target = buffer_;
  if (!target || target->users > 1 || target->capacity < size) {
    // Rounded up, so that a text which is being added to mostly stays where it is.
    const uint32_t capacity = size | 31;
    void* memory = MemAlloc(sizeof(Buffer) + capacity + 1);
    if (!memory) return Clear();
    target = new (memory) Buffer{.users = 1, .capacity = capacity};
  }
  // The second part first: it may lie where the first is about to go.
  if (!second.empty()) std::memmove(target->Data() + first.size(), second.data(), second.size());
  if (!first.empty() && first.data() != target->Data()) std::memmove(target->Data(), first.data(), first.size());
  target->Data()[size] = '\0';
  target->size = size;

  if (target != buffer_) DropBuffer();
  buffer_ = target;
  bits_ = Pack(tag, 1, 0);
}

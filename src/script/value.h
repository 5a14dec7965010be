#pragma once

#include <bit>
#include <cstdint>
#include <span>
#include <string_view>
#include <utility>

#include "core/bytes.h"
#include "core/handle.h"

enum VM_ValueTag : uint8_t {
  VM_TAG_NONE = 0,
  VM_TAG_STRING = 1,
  VM_TAG_INT = 2,
  VM_TAG_FLOAT = 3,
  VM_TAG_BLOB = 4,
  VM_TAG_LINK = 5,     // a slot or a function
  VM_TAG_POINTER = 6,  // the handle of a script array, a script object or a native object
  VM_TAG_TYPENAME = 9,
};

enum VM_LinkKind : uint8_t { VM_LINK_GLOBAL, VM_LINK_FRAME, VM_LINK_STACK, VM_LINK_CODE };

// What a script variable, a native's argument or a message's argument holds. Copies are independent of each other:
// they share their text only until one of them changes. For the main thread only.
class VM_CValue {
 public:
  static constexpr size_t kMaxBytes = 65535;  // a longer text or byte buffer is cut

  VM_CValue() = default;
  explicit VM_CValue(int32_t number) { SetInt(number); }
  explicit VM_CValue(float number) { SetFloat(number); }
  explicit VM_CValue(std::string_view text) { SetString(text); }
  VM_CValue(const VM_CValue& source) { Assign(source); }
  VM_CValue(VM_CValue&& source) noexcept
      : bits_(std::exchange(source.bits_, kEmpty)), buffer_(std::exchange(source.buffer_, nullptr)) {}
  ~VM_CValue() { DropBuffer(); }

  // NOLINTNEXTLINE(bugprone-unhandled-self-assignment): Assign takes its share of a text before it drops its own.
  VM_CValue& operator=(const VM_CValue& source) {
    Assign(source);
    return *this;
  }
  VM_CValue& operator=(VM_CValue&& source) noexcept {
    if (this == &source) return *this;
    SetBits(std::exchange(source.bits_, kEmpty));
    buffer_ = std::exchange(source.buffer_, nullptr);
    return *this;
  }

  // A type name belongs to its object: assigning one changes nothing.
  void Assign(const VM_CValue& source) {
    if (source.buffer_) [[unlikely]] {
      ShareBuffer(source);
    } else {
      SetBits(source.bits_);
    }
  }

  void Clear() { SetBits(kEmpty); }
  void SetInt(int32_t number) { SetPlain(VM_TAG_INT, number); }
  void SetFloat(float number) { SetPlain(VM_TAG_FLOAT, std::bit_cast<int32_t>(number)); }
  // As an int or as a float. Any other type changes nothing.
  void SetNumber(int type, float number);
  void SetPointer(Handle handle, uint32_t element = 0) { SetPlain(VM_TAG_POINTER, handle, element); }
  // The extent is the number of slots that may be reached through the link, or 0 when that is not known.
  void SetLink(VM_LinkKind kind, int32_t index, uint16_t extent = 0) {
    SetPlain(VM_TAG_LINK, index, kind | extent << 8);
  }
  // The text ends at its first zero. Storage that is large enough is used again.
  void SetString(std::string_view text);
  void SetString(const char* text) { SetString(std::string_view(text ? text : "")); }
  // Either part may be this value's own text.
  void SetConcatenation(std::string_view first, std::string_view second);
  void SetBlob(ByteView bytes);
  void SetTypeName(std::string_view name);

  VM_ValueTag GetTag() const { return static_cast<VM_ValueTag>(bits_ >> 32); }
  uint8_t GetSubTag() const { return static_cast<uint8_t>(bits_ >> 40); }
  // The 32 bits that conditions test. A text has some set, even an empty one.
  int32_t GetPayload() const { return static_cast<int32_t>(bits_); }
  uint32_t GetElement() const { return GetTag() == VM_TAG_POINTER ? bits_ >> 40 : 0; }
  uint16_t GetExtent() const { return bits_ >> 48; }

  // These three read the payload whatever the tag says, but give 0 for a text or a byte buffer.
  int32_t GetInt() const { return buffer_ ? 0 : GetPayload(); }
  float GetFloat() const { return std::bit_cast<float>(GetInt()); }
  Handle GetHandle() const { return GetInt(); }

  // Empty when the value holds something else. Good until the value changes.
  const char* GetString() const { return GetText().data(); }
  std::string_view GetText() const {
    return buffer_ && GetTag() != VM_TAG_BLOB ? std::string_view(buffer_->Data(), buffer_->size) : "";
  }
  ByteView GetBlob() const { return GetTag() == VM_TAG_BLOB ? AsBytes(buffer_->Data(), buffer_->size) : ByteView(); }

 private:
  // The bytes follow it in memory, with a zero after them.
  struct Buffer {
    uint32_t users;
    uint32_t capacity;
    uint32_t size;
    char* Data() { return reinterpret_cast<char*>(this + 1); }
  };

  static constexpr uint64_t kEmpty = uint64_t{0xFF} << 40;

  static uint64_t Pack(VM_ValueTag tag, uint32_t payload, uint64_t detail) {
    return payload | uint64_t{tag} << 32 | detail << 40;
  }
  void SetPlain(VM_ValueTag tag, int32_t payload, uint32_t detail = 0) { SetBits(Pack(tag, payload, detail)); }
  void SetBits(uint64_t bits) {
    bits_ = bits;
    DropBuffer();
  }
  void DropBuffer() {
    if (buffer_) [[unlikely]] {
      ReleaseBuffer();
    }
  }
  void ReleaseBuffer();
  void ShareBuffer(const VM_CValue& source);
  void SetBytes(VM_ValueTag tag, std::string_view first, std::string_view second = "");

  // Payload, tag, and 24 bits of detail that the tag explains: in one word, so that a number is set by one store.
  uint64_t bits_ = kEmpty;
  Buffer* buffer_ = nullptr;
};

// The arguments of a call.
using VM_Arguments = std::span<const VM_CValue>;

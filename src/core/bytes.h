#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

static_assert(std::endian::native == std::endian::little, "files and frames are copied to and from memory as they are");

using Bytes = std::vector<uint8_t>;
using ByteView = std::span<const uint8_t>;

inline ByteView AsBytes(const void* data, size_t size) { return {static_cast<const uint8_t*>(data), size}; }
inline ByteView AsBytes(std::string_view text) { return AsBytes(text.data(), text.size()); }
inline std::string_view AsText(ByteView bytes) { return {reinterpret_cast<const char*>(bytes.data()), bytes.size()}; }
inline std::string_view TextBeforeZero(ByteView bytes) { return AsText(bytes).substr(0, AsText(bytes).find('\0')); }

inline void AppendBytes(Bytes& out, ByteView bytes) { out.insert(out.end(), bytes.begin(), bytes.end()); }

template <typename T>
void AppendValue(Bytes& out, const T& value) {
  static_assert(std::is_trivially_copyable_v<T>);
  out.resize(out.size() + sizeof value);
  std::memcpy(out.data() + out.size() - sizeof value, &value, sizeof value);
}

// Fills in a value, such as a length, for which room was left earlier.
template <typename T>
void PatchValue(Bytes& out, size_t offset, const T& value) {
  std::memcpy(&out.at(offset + sizeof value - 1) + 1 - sizeof value, &value, sizeof value);
}

// The one way to read bytes that come from outside. Asking for more than there is fails the reader for good: from then
// on it gives zeros and empty views, so a parser can read a whole record and check once.
class ByteReader {
 public:
  ByteReader() = default;
  explicit ByteReader(ByteView bytes) : bytes_(bytes) {}

  bool Failed() const { return failed_; }
  // For the parser's own objections. Always false, for the caller to return.
  bool Fail() {
    failed_ = true;
    position_ = bytes_.size();
    return false;
  }

  size_t Position() const { return position_; }
  size_t Remaining() const { return bytes_.size() - position_; }

  // Fails unless `count` items of at least `itemSize` bytes can still follow. Ask before allocating for a count.
  bool Expect(int64_t count, size_t itemSize) {
    if (failed_ || count < 0) return Fail();
    return itemSize == 0 || static_cast<uint64_t>(count) <= Remaining() / itemSize || Fail();
  }

  ByteView Take(int64_t size) {
    if (!Expect(size, 1)) return {};
    position_ += size;
    return bytes_.subspan(position_ - size, size);
  }

  void Skip(int64_t size) { Take(size); }

  template <typename T>
  T Read() {
    static_assert(std::is_trivially_copyable_v<T>);
    T value{};
    const ByteView bytes = Take(sizeof value);
    if (!bytes.empty()) std::memcpy(&value, bytes.data(), sizeof value);
    return value;
  }

  template <typename T>
  std::vector<T> ReadArray(int64_t count) {
    static_assert(std::is_trivially_copyable_v<T>);
    if (!Expect(count, sizeof(T)) || count == 0) return {};
    std::vector<T> values(count);
    std::memcpy(values.data(), bytes_.data() + position_, count * sizeof(T));
    position_ += count * sizeof(T);
    return values;
  }

 private:
  ByteView bytes_;
  size_t position_ = 0;
  bool failed_ = false;
};

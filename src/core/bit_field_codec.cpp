/*
 * Scales numbers into sign-and-magnitude fields and packs them without gaps into a byte buffer.
 * BitFieldDesc converts single values, and BitFieldCodec moves one shared position for both
 * writing and reading. A reader must therefore rewind first and use the same fields in the same
 * order. Writing only sets bits, so the buffer must be cleared before it is filled again.
 */
#include "core/bit_field_codec.h"

#include <algorithm>
#include <cmath>

#include "core/numbers.h"

namespace {

// Shifted in 64 bits, because a count of 32 would be undefined on a 32-bit value.
uint32_t LowBits(int count) { return static_cast<uint32_t>((uint64_t{1} << count) - 1); }

// NaN, and a negative number in an unsigned field, become 0. With 3 magnitude bits and a sign, -9
// is limited to 7 and gets the sign bit 8, giving 15, which Decode reads as -7.
uint32_t Encode(double scaled, bool isSigned, int magnitudeBits) {
  const bool negative = scaled < 0;
  if (std::isnan(scaled) || (negative && !isSigned)) return 0;
  // The limit is applied before the cast, since converting a double beyond the range of uint32_t
  // is undefined. The cast drops the fraction.
  const auto magnitude = static_cast<uint32_t>(std::min<double>(std::abs(scaled), LowBits(magnitudeBits)));
  return negative ? magnitude | uint32_t{1} << magnitudeBits : magnitude;
}

double Decode(uint32_t raw, bool isSigned, int magnitudeBits) {
  const double magnitude = raw & LowBits(magnitudeBits);
  return isSigned && (raw >> magnitudeBits & 1) ? -magnitude : magnitude;
}

}  // namespace

uint32_t BitFieldDesc::EncodeInt(int value) const { return Encode(std::ldexp(value, -shift), isSigned, intBits); }

uint32_t BitFieldDesc::EncodeFloat(float value) const {
  // With 4 fraction bits and no shift, 1.53 is scaled to 24.48, stored as 24 and read back as 1.5.
  return Encode(std::ldexp(double{value}, fracBits - shift), isSigned, intBits + fracBits);
}

int BitFieldDesc::DecodeInt(uint32_t raw) const { return ToInt(std::ldexp(Decode(raw, isSigned, intBits), shift)); }

float BitFieldDesc::DecodeFloat(uint32_t raw) const {
  return static_cast<float>(std::ldexp(Decode(raw, isSigned, intBits + fracBits), shift - fracBits));
}

void BitFieldCodec::SetField(int field, bool isSigned, int intBits, int fracBits, int shift) {
  fields_.at(field).desc = {isSigned, intBits, fracBits, shift};
}

int BitFieldCodec::GetDirtyBits() const {
  int bits = 0;
  for (const Field& field : fields_) bits += field.dirty ? field.desc.Width() : 0;
  return bits;
}

void BitFieldCodec::ClearBuffer() {
  std::ranges::fill(buffer_, 0);
  Rewind();
}

int BitFieldCodec::WriteInt(int value, int field) {
  const BitFieldDesc& desc = fields_.at(field).desc;
  return WriteBits(desc.EncodeInt(value), desc.Width());
}

int BitFieldCodec::WriteFloat(float value, int field) {
  const BitFieldDesc& desc = fields_.at(field).desc;
  return WriteBits(desc.EncodeFloat(value), desc.Width());
}

int BitFieldCodec::ReadInt(int field) {
  const BitFieldDesc& desc = fields_.at(field).desc;
  return desc.DecodeInt(ReadBits(desc.Width()));
}

float BitFieldCodec::ReadFloat(int field) {
  const BitFieldDesc& desc = fields_.at(field).desc;
  return desc.DecodeFloat(ReadBits(desc.Width()));
}

std::span<uint8_t> BitFieldCodec::BytesAhead(int width) {
  const size_t first = position_ / 8;
  // Rounds up to whole bytes: 12 bits from position 5 end at bit 17 and touch bytes 0 to 2.
  const size_t end = (position_ + width + 7) / 8;
  return end <= buffer_.size() ? Buffer().subspan(first, end - first) : std::span<uint8_t>();
}

int BitFieldCodec::WriteBits(uint32_t raw, int width) {
  // Needs 64 bits, as a 32-bit field that starts 7 bits into a byte spans 39 bits.
  uint64_t bits = uint64_t{raw} << position_ % 8;
  for (uint8_t& byte : BytesAhead(width)) {
    byte |= bits & 0xFF;
    bits >>= 8;
  }
  // Advances even when the field did not fit, so the fields after it do not fit either until a
  // rewind.
  position_ += width;
  return width;
}

uint32_t BitFieldCodec::ReadBits(int width) {
  uint64_t bits = 0;
  int filled = 0;
  for (const uint64_t byte : BytesAhead(width)) {
    bits |= byte << filled;
    filled += 8;
  }
  // Drops the bits of the field before; the mask below removes those of the field after.
  bits >>= position_ % 8;
  position_ += width;
  return bits & LowBits(width);
}

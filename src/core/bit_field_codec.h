#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "core/bytes.h"

// How a number is stored: divided by 2^shift, as sign and magnitude, with the sign above the magnitude.
struct BitFieldDesc {
  bool isSigned = false;
  int intBits = 0;
  int fracBits = 0;
  int shift = 0;

  int Width() const { return isSigned + intBits + fracBits; }

  // A value beyond the field's range is stored as the nearest one within it.
  uint32_t EncodeInt(int value) const;
  uint32_t EncodeFloat(float value) const;
  int DecodeInt(uint32_t raw) const;
  float DecodeFloat(uint32_t raw) const;
};

// Packs quantised fields one after the other, least significant bit first, and reads them back in the same order.
// A field that does not fit in the buffer is not written, and reads as 0.
class BitFieldCodec {
 public:
  BitFieldCodec(int fieldCount, size_t bufferBytes) : fields_(fieldCount), buffer_(bufferBytes) {}

  void SetField(int field, bool isSigned, int intBits, int fracBits, int shift);
  void SetDirty(int field, bool dirty) { fields_.at(field).dirty = dirty; }
  bool IsDirty(int field) const { return fields_.at(field).dirty; }
  // The bits that the dirty fields take together.
  int GetDirtyBits() const;

  void ClearBuffer();
  void Rewind() { position_ = 0; }
  size_t BitPosition() const { return position_; }
  std::span<uint8_t> Buffer() { return buffer_; }
  ByteView Buffer() const { return buffer_; }

  // Both give the field's width.
  int WriteInt(int value, int field);
  int WriteFloat(float value, int field);
  int ReadInt(int field);
  float ReadFloat(int field);

 private:
  struct Field {
    BitFieldDesc desc;
    bool dirty = false;
  };

  int WriteBits(uint32_t raw, int width);
  uint32_t ReadBits(int width);
  // The bytes under the next `width` bits, or none when those pass the end.
  std::span<uint8_t> BytesAhead(int width);

  std::vector<Field> fields_;
  Bytes buffer_;
  size_t position_ = 0;
};

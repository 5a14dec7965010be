#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/bytes.h"

struct WaveFormat {
  static constexpr uint16_t kPcm = 1;

  uint16_t formatTag = kPcm;
  uint16_t channels = 1;
  uint32_t samplesPerSecond = 0;
  uint32_t averageBytesPerSecond = 0;
  uint16_t blockAlign = 0;
  uint16_t bitsPerSample = 0;
  Bytes extra;  // only in formats other than PCM

  static WaveFormat Pcm(int channels, int rate, int bits);
};

// A file that is built into the program.
struct ProgramResource {
  std::string_view name;
  std::string_view type;
  ByteView bytes;
};

// A RIFF WAVE file, for reading or for writing.
class WaveFile {
 public:
  // Reads the file of that name or, when there is none, the resource of type WAVE or WAV. False when it is damaged.
  [[nodiscard]] bool Open(std::string_view name, std::span<const ProgramResource> resources = {});
  [[nodiscard]] bool OpenMemory(ByteView file);
  // Starts a file, which Close writes.
  void Create(std::string_view name, const WaveFormat& format);
  // False when a new file could not be written.
  bool Close();

  const WaveFormat& GetFormat() const { return format_; }
  size_t GetDataSize() const { return data_.size(); }

  // At most that many bytes of the samples, good until the file is closed.
  ByteView Read(size_t size);
  void ResetFile() { cursor_ = 0; }
  void Write(ByteView samples) { AppendBytes(data_, samples); }

 private:
  bool ReadHeader(ByteView formatChunk);
  void WriteHeader(Bytes& file) const;

  WaveFormat format_;
  Bytes data_;
  size_t cursor_ = 0;
  std::optional<std::string> nameToWrite_;
};

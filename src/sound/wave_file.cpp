/*
 * Reads a RIFF WAVE file into memory whole, and builds a new one there before writing it. Opening
 * checks the outer header, finds the format and sample chunks and copies them, so the given bytes
 * need not outlive the call. For writing, Create notes the name and format, Write gathers samples
 * and Close puts the file together; without Close nothing reaches the disk. Close leaves the
 * object empty even when the write fails.
 */
#include "sound/wave_file.h"

#include <algorithm>

#include "platform/files.h"
#include "platform/text.h"

namespace {

constexpr size_t kIdSize = 4;

// Nothing when there is no such chunk, or a chunk before it or its own header is cut short. The chunk itself may be
// cut short: it then holds what is there, as the platform's own reader gives it.
std::optional<ByteView> FindChunk(ByteView chunks, std::string_view id) {
  ByteReader reader(chunks);
  while (reader.Remaining() > 0) {
    const std::string_view found = AsText(reader.Take(kIdSize));
    const uint32_t size = reader.Read<uint32_t>();
    if (reader.Failed()) break;
    if (found == id) return reader.Take(std::min<size_t>(size, reader.Remaining()));
    // Chunks are padded to an even length, so one of 5 bytes is passed by skipping 6. The 64-bit
    // sum keeps the largest odd size from wrapping to 0.
    reader.Skip(int64_t{size} + size % 2);
  }
  return std::nullopt;
}

void AppendChunk(Bytes& file, std::string_view id, ByteView content) {
  AppendBytes(file, AsBytes(id));
  AppendValue<uint32_t>(file, content.size());
  AppendBytes(file, content);
  // The pad byte is not counted in the size written above: 5 bytes of content are recorded as 5
  // and take up 6.
  file.resize(file.size() + content.size() % 2);
}

}  // namespace

WaveFormat WaveFormat::Pcm(int channels, int rate, int bits) {
  // Two channels of 16 bits make a block of 4 bytes, and at a rate of 22050 that is 88200 bytes a
  // second.
  const int blockAlign = channels * bits / 8;
  return {.channels = static_cast<uint16_t>(channels),
          .samplesPerSecond = static_cast<uint32_t>(rate),
          .averageBytesPerSecond = static_cast<uint32_t>(rate * blockAlign),
          .blockAlign = static_cast<uint16_t>(blockAlign),
          .bitsPerSample = static_cast<uint16_t>(bits)};
}

bool WaveFile::Open(std::string_view name, std::span<const ProgramResource> resources) {
  // A file that exists but is damaged ends the search; the resources are not tried then.
  if (const std::optional<Bytes> file = platform::ReadFile(name)) return OpenMemory(*file);
  for (const std::string_view type : {"WAVE", "WAV"}) {
    for (const ProgramResource& resource : resources) {
      if (resource.type == type && platform::EqualsIgnoreCase(resource.name, name)) return OpenMemory(resource.bytes);
    }
  }
  return false;
}

bool WaveFile::OpenMemory(ByteView file) {
  *this = WaveFile();
  ByteReader reader(file);
  const std::string_view id = AsText(reader.Take(kIdSize));
  // Writers often get the outer size wrong; the inner chunks' own sizes are the ones that count.
  reader.Skip(sizeof(uint32_t));
  if (id != "RIFF" || AsText(reader.Take(kIdSize)) != "WAVE") return false;

  const ByteView chunks = file.subspan(reader.Position());
  // Each search starts at the first chunk, so the two may come in either order.
  const std::optional<ByteView> format = FindChunk(chunks, "fmt ");
  const std::optional<ByteView> data = FindChunk(chunks, "data");
  if (!format || !data || !ReadHeader(*format)) return false;
  data_.assign(data->begin(), data->end());
  return true;
}

bool WaveFile::ReadHeader(ByteView formatChunk) {
  ByteReader reader(formatChunk);
  format_.formatTag = reader.Read<uint16_t>();
  format_.channels = reader.Read<uint16_t>();
  format_.samplesPerSecond = reader.Read<uint32_t>();
  format_.averageBytesPerSecond = reader.Read<uint32_t>();
  format_.blockAlign = reader.Read<uint16_t>();
  format_.bitsPerSample = reader.Read<uint16_t>();
  // A PCM chunk may end after the 16 bytes read so far; other formats go on with a count and that
  // many bytes.
  if (format_.formatTag != WaveFormat::kPcm) format_.extra = reader.ReadArray<uint8_t>(reader.Read<uint16_t>());
  return !reader.Failed();
}

ByteView WaveFile::Read(size_t size) {
  // The cursor never passes the end of data_, so the subtraction cannot wrap, and once all is read
  // the view is empty.
  const ByteView bytes = ByteView(data_).subspan(cursor_, std::min(size, data_.size() - cursor_));
  cursor_ += bytes.size();
  return bytes;
}

void WaveFile::Create(std::string_view name, const WaveFormat& format) {
  *this = WaveFile();
  format_ = format;
  nameToWrite_ = name;
}

void WaveFile::WriteHeader(Bytes& file) const {
  Bytes format;
  AppendValue(format, format_.formatTag);
  AppendValue(format, format_.channels);
  AppendValue(format, format_.samplesPerSecond);
  AppendValue(format, format_.averageBytesPerSecond);
  AppendValue(format, format_.blockAlign);
  AppendValue(format, format_.bitsPerSample);
  if (format_.formatTag != WaveFormat::kPcm) {
    AppendValue<uint16_t>(format, format_.extra.size());
    AppendBytes(format, format_.extra);
  }
  AppendBytes(file, AsBytes("WAVE"));
  AppendChunk(file, "fmt ", format);
  AppendChunk(file, "fact", Bytes(sizeof(uint32_t)));
}

bool WaveFile::Close() {
  bool written = true;
  if (nameToWrite_) {
    Bytes content;
    WriteHeader(content);
    AppendChunk(content, "data", data_);
    // The inner chunks are complete before this, because AppendChunk writes the size ahead of the
    // content. For PCM with 100 bytes of samples that size is 4 + 24 + 12 + 108 = 148.
    Bytes file;
    AppendChunk(file, "RIFF", content);
    written = platform::WriteFile(*nameToWrite_, file);
  }
  *this = WaveFile();
  return written;
}

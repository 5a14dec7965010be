#include "core/stream.h"

#include <algorithm>

#include "core/log.h"
#include "core/paths.h"

namespace {

constexpr size_t kMaxPath = 2047;

const char* StdioMode(StreamMode mode) {
  switch (mode) {
    case StreamMode::WriteText: return "w+";
    case StreamMode::AppendText: return "a+";
    case StreamMode::ReadText: return "r";
    case StreamMode::WriteBinary: return "wb+";
    case StreamMode::AppendBinary: return "ab+";
    case StreamMode::ReadBinary: return "rb";
  }
  return nullptr;
}

}  // namespace

bool Stream::Open(std::string_view name, StreamMode mode, StreamLocation location, std::string_view subDirectory) {
  Close();
  std::string path = location == StreamLocation::BaseDirectory ? GetBaseDirectory() + '/' : "";
  if (!subDirectory.empty()) path.append(subDirectory).append("/");
  path.append(name);
  if (path.size() > kMaxPath) return false;

  inMemory_ = location == StreamLocation::Memory;
  const char* stdioMode = StdioMode(mode);
  if (!inMemory_ && stdioMode) file_ = platform::OpenFile(path, stdioMode);
  return IsOpen();
}

void Stream::AttachMemory(ByteView bytes) {
  Close();
  inMemory_ = true;
  attached_ = bytes;
}

bool Stream::Close() {
  const bool complete = (!file_ || std::fclose(file_.release()) == 0) && !writeFailed_;
  *this = Stream();
  return complete;
}

size_t Stream::Read(std::span<uint8_t> buffer) {
  if (buffer.empty()) return 0;
  if (file_) return std::fread(buffer.data(), 1, buffer.size(), file_.get());
  const size_t count = std::min(buffer.size(), Memory().size() - position_);
  std::ranges::copy(Memory().subspan(position_, count), buffer.begin());
  position_ += count;
  return count;
}

size_t Stream::Write(ByteView bytes) {
  if (bytes.empty() || !IsOpen()) return 0;
  if (file_) {
    const size_t count = std::fwrite(bytes.data(), 1, bytes.size(), file_.get());
    writeFailed_ |= count != bytes.size();
    return count;
  }
  if (attached_) buffer_.assign(attached_->begin(), attached_->end());
  attached_.reset();
  buffer_.resize(std::max(buffer_.size(), position_ + bytes.size()));
  std::ranges::copy(bytes, buffer_.data() + position_);
  position_ += bytes.size();
  return bytes.size();
}

bool Stream::Seek(int64_t offset, SeekOrigin origin) {
  const auto length = static_cast<int64_t>(Memory().size());
  const auto seek = [&](int whence, int64_t from) {
    if (file_) return std::fseek(file_.get(), offset, whence) == 0;
    position_ = std::clamp<int64_t>(from + offset, 0, length);
    return true;
  };
  switch (origin) {
    case SeekOrigin::Start: return seek(SEEK_SET, 0);
    case SeekOrigin::Current: return seek(SEEK_CUR, static_cast<int64_t>(position_));
    case SeekOrigin::End: return seek(SEEK_END, length);
  }
  return true;
}

void Stream::Printf(const char* format, ...) {
  if (!file_) return;
  va_list arguments;
  va_start(arguments, format);
  Write(AsBytes(FormatTextFromList(format, arguments).substr(0, kMaxLine)));
  va_end(arguments);
}

std::optional<std::string> Stream::ReadLineWithout(const char* trailingCharacters) {
  char buffer[kMaxLine + 1];
  if (!file_ || !std::fgets(buffer, sizeof buffer, file_.get())) return std::nullopt;
  std::string line = buffer;
  line.erase(line.find_last_not_of(trailingCharacters) + 1);
  return line;
}

std::optional<std::string> Stream::ReadLine() { return ReadLineWithout("\b\n\r"); }

std::optional<std::string> Stream::ReadLineSkipComments() {
  while (true) {
    std::optional<std::string> line = ReadLineWithout("\b\t\n\r");
    if (!line || !(line->starts_with(';') || line->starts_with("//"))) return line;
  }
}

#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/bytes.h"
#include "platform/files.h"

enum class StreamMode { WriteText = 1, AppendText, ReadText, WriteBinary, AppendBinary, ReadBinary };
enum class StreamLocation { AsGiven, BaseDirectory, Memory };
enum class SeekOrigin { Start, Current, End };

// A file, or a growing buffer in memory, behind one interface.
class Stream {
 public:
  static constexpr size_t kMaxLine = 1023;

  [[nodiscard]] bool Open(std::string_view name, StreamMode mode, StreamLocation location = StreamLocation::AsGiven,
                          std::string_view subDirectory = {});
  // Reads bytes that stay the caller's; a write goes to a copy.
  void AttachMemory(ByteView bytes);
  // False when something written did not reach the file.
  bool Close();
  bool IsOpen() const { return file_ || inMemory_; }

  // Both give the number of bytes moved.
  size_t Read(std::span<uint8_t> buffer);
  size_t Write(ByteView bytes);
  // In memory the position stops at either end of the data.
  bool Seek(int64_t offset, SeekOrigin origin);

  // The text operations are for files, and cut at kMaxLine characters. A line is nothing at the end of the file.
  [[gnu::format(printf, 2, 3)]] void Printf(const char* format, ...);
  std::optional<std::string> ReadLine();
  // Passes over lines that begin with ; or //, and drops trailing tabs too.
  std::optional<std::string> ReadLineSkipComments();

  ByteView Memory() const { return attached_.value_or(buffer_); }

 private:
  std::optional<std::string> ReadLineWithout(const char* trailingCharacters);

  platform::FilePtr file_;
  bool writeFailed_ = false;
  bool inMemory_ = false;
  std::optional<ByteView> attached_;
  Bytes buffer_;
  size_t position_ = 0;
};

/*
 * Checks the nested chunk format from both ends: bytes laid out by hand are compared with what
 * ChunkWriter saves, and the same bytes go through ChunkReader. SampleFile writes a root with two
 * children and ReadSample flattens such a file to one string, so a cut or damaged copy can be
 * judged by a single comparison. Files are named relative to the ScratchDirectory that is alive at
 * the time. The last tests look at what stays on disk when a write is not finished or its process
 * is killed.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>

#include "core/chunk_reader.h"
#include "core/chunk_writer.h"
#include "core/compression.h"
#include "tests/support/allocation_counter.h"
#include "tests/support/scratch_directory.h"

namespace {

Bytes Words(std::initializer_list<uint32_t> words) {
  Bytes bytes;
  for (const uint32_t word : words) AppendValue(bytes, word);
  return bytes;
}

Bytes Joined(std::initializer_list<Bytes> pieces) {
  Bytes bytes;
  for (const Bytes& piece : pieces) AppendBytes(bytes, piece);
  return bytes;
}

// A root with three loose bytes, which put its two children off the file's alignment, and two more after them.
Bytes SampleFile(ChunkCompression compression) {
  const ScratchDirectory scratch;
  ChunkWriter writer(compression);
  EXPECT_TRUE(writer.Open("sample"));
  writer.BeginChunk(7);
  writer.WriteBytes(AsBytes("abc"));
  writer.BeginChunk(8, "x");
  writer.WriteInt(-2);
  writer.WriteEndTag();
  writer.EndChunk();
  writer.BeginChunk(9);
  writer.WriteRaw('d');
  writer.EndChunk();
  writer.WriteBytes(AsBytes("ef"));
  writer.EndChunk();
  EXPECT_TRUE(writer.Close());
  return scratch.Read("sample");
}

// What the sample holds, or nothing when the reader refuses it.
std::optional<std::string> ReadSample(ByteView file) {
  // The single steps are not checked. A bad read shows in Failed() at the end, and whatever was
  // gathered by then is dropped.
  ChunkReader reader;
  if (!reader.OpenMemory(file)) return std::nullopt;
  reader.EnterChunk();
  std::string seen(AsText(reader.ReadBytes(3)));
  // AtEnd has to turn true after the second child although "ef" is still unread, or the loop would
  // try to enter loose bytes as a chunk.
  for (; !reader.AtEnd(); reader.LeaveChunk()) {
    reader.EnterChunk();
    seen += ' ' + std::to_string(reader.GetChunkId()) + std::string(reader.GetChunkName().value_or("-"));
    if (reader.GetChunkId() == 8) seen += std::to_string(reader.ReadInt());
  }
  seen += AsText(reader.ReadBytes(2));
  reader.LeaveChunk();
  return reader.Failed() ? std::nullopt : std::optional(seen);
}

// Made of "abc", then " 8x-2" for id 8, name x and value -2, then " 9-" for id 9 without a name,
// then "ef".
constexpr char kSampleContents[] = "abc 8x-2 9-ef";
// Three bytes of padding after "ef" and four of the end tag, which leaves 116 - 7 = 109 bytes
// before them.
constexpr size_t kSampleClosing = 7;

TEST(Chunks, ANamedEmptyRootIs52Bytes) {
  const ScratchDirectory scratch;
  ChunkWriter writer;
  ASSERT_TRUE(writer.Open("root"));
  writer.BeginChunk(0, "Zentrik database");
  writer.EndChunk();
  ASSERT_TRUE(writer.Close());

  const ByteView name = AsBytes("Zentrik database");
  // The length 17 counts the name's terminator. The name ends at 24 + 17 = 41, so the zero word is
  // that terminator and padding up to 44, and two tags bring the file to 52.
  EXPECT_EQ(scratch.Read("root"), Joined({Words({0xAAAAAAAA, 52, 0, 0, 1, 17}), Bytes(name.begin(), name.end()),
                                          Words({0, 0xBBBBBBBB, 0xCCCCCCCC})}));
  EXPECT_EQ(writer.GetSize(), 48u);
}

TEST(Chunks, AnUnalignedChildPadsFromItsOwnStart) {
  // The first child starts at 27 and its name ends 26 bytes into it. Padding to 28 from its own
  // start gives 55 in the file, where padding by file position would give 56.
  const Bytes expected = Joined({
      Words({0xAAAAAAAA, 116, 7, 0, 0, 0xBBBBBBBB}),
      {'a', 'b', 'c'},
      Words({0xAAAAAAAA, 48, 8, 0, 1, 2, 'x', 0xBBBBBBBB, 0xDDDDDDDD, 0xFFFFFFFE, 0xEEEEEEEE, 0xCCCCCCCC}),
      Words({0xAAAAAAAA, 32, 9, 0, 0, 0xBBBBBBBB, 'd', 0xCCCCCCCC}),
      {'e', 'f', 0, 0, 0},
      Words({0xCCCCCCCC}),
  });
  EXPECT_EQ(SampleFile(ChunkCompression::None), expected);
  EXPECT_EQ(ReadSample(expected), kSampleContents);
}

TEST(Chunks, TheCompressedFormIsTheRootWithoutItsClosing) {
  Bytes plain = SampleFile(ChunkCompression::None);
  plain.resize(plain.size() - kSampleClosing);
  uLongf packedSize = compressBound(plain.size());
  Bytes packed(packedSize);
  // The result is compared byte for byte, so the writer must deflate just as compress does at
  // zlib's default level. packedSize goes in as the room available and comes out as the length
  // used.
  ASSERT_EQ(compress(packed.data(), &packedSize, plain.data(), plain.size()), Z_OK);
  packed.resize(packedSize);

  const Bytes expected = Joined({Words({0xFFFFFFFF, 109, static_cast<uint32_t>(packedSize)}), packed});
  EXPECT_EQ(SampleFile(ChunkCompression::Zlib), expected);
  EXPECT_EQ(ReadSample(expected), kSampleContents);
}

TEST(Chunks, EveryTruncationIsRefusedUnlessOnlyTheClosingIsMissing) {
  for (const ChunkCompression compression : {ChunkCompression::None, ChunkCompression::Zlib}) {
    const Bytes file = SampleFile(compression);
    // Uncompressed, any size from 109 to 116 is accepted although the root still claims 116. A
    // compressed file needs its last byte.
    const size_t needed = file.size() - (compression == ChunkCompression::None ? kSampleClosing : 0);
    for (size_t size = 0; size <= file.size(); ++size) {
      const Bytes cut(file.data(), file.data() + size);
      EXPECT_EQ(ReadSample(cut).value_or("refused"), size >= needed ? kSampleContents : "refused") << size;
    }
  }
}

TEST(Chunks, FalseClaimsAreRefusedWithoutAllocatingForThem) {
  const Bytes plain = SampleFile(ChunkCompression::None);
  const Bytes packed = SampleFile(ChunkCompression::Zlib);
  // The first child starts at 27, so its size is at 31 and its name length at 47. A size of 88
  // would end it at 115, within the file but across the root's end tag at 112. In the packed file
  // the plain length is at 4, the packed length at 8, and zlib's checksum fills the last four
  // bytes.
  const struct {
    const char* what;
    const Bytes& file;
    size_t offset;
    uint32_t word;
  } cases[] = {
      {"root size", plain, 4, 0x7FFFFFF0},          {"child beyond its parent", plain, 31, 88},
      {"child of no size", plain, 31, 0},           {"name length", plain, 47, 0xFFFFFFFF},
      {"huge plain length", packed, 4, 0xFFFFFFFF}, {"short plain length", packed, 4, 108},
      {"packed length", packed, 8, 0x7FFFFFFF},     {"checksum", packed, packed.size() - 4, 0},
  };
  for (const auto& damage : cases) {
    Bytes file = damage.file;
    PatchValue(file, damage.offset, damage.word);
    const AllocationCounter allocations;
    EXPECT_FALSE(ReadSample(file)) << damage.what;
    EXPECT_LT(allocations.Bytes(), 4096u) << damage.what;
  }
}

TEST(Chunks, AStreamThatWouldInflateWithoutMeasureIsNotInflated) {
  Bytes packed;
  ASSERT_TRUE(Deflater().Append(Bytes(1 << 20), packed));
  // The claimed length is one above the limit, and OpenMemory itself must refuse it. The counter
  // starts after the large buffers are made, so only the reader's allocations count.
  const Bytes header = Words({0xFFFFFFFF, kMaxPlainSize + 1, static_cast<uint32_t>(packed.size())});
  const Bytes file = Joined({header, packed});
  const AllocationCounter allocations;
  EXPECT_FALSE(ChunkReader().OpenMemory(file));
  EXPECT_LT(allocations.Bytes(), 4096u);
}

TEST(Chunks, ACountMustFitInItsChunk) {
  ChunkWriter writer(ChunkCompression::Zlib);
  writer.BeginChunk(0);
  writer.WriteInt(250000);
  writer.WriteBytes(Bytes(1000000));
  writer.EndChunk();
  ASSERT_TRUE(writer.Close());

  // 250000 items of 4 bytes just fit in the 1000000 bytes that follow, while items of 5 would need
  // 1250000. The count then reads as 0 and the reader fails. Leaving the chunk with its items
  // unread is no failure.
  for (const size_t itemSize : {4, 5}) {
    ChunkReader reader;
    ASSERT_TRUE(reader.OpenMemory(writer.GetMemoryData()) && reader.EnterChunk());
    EXPECT_EQ(reader.ReadCount(itemSize), itemSize == 4 ? 250000 : 0);
    reader.LeaveChunk();
    EXPECT_EQ(reader.Failed(), itemSize != 4);
  }
}

TEST(Chunks, AnUnfinishedWriteLeavesTheOldFile) {
  const ScratchDirectory scratch;
  scratch.Write("career", "precious");
  ChunkWriter writer;
  EXPECT_FALSE(writer.Open("nowhere/career"));
  ASSERT_TRUE(writer.Open("career"));
  writer.BeginChunk(0);
  // Chunk 0 is still open, so Close must fail and the old content must survive.
  EXPECT_FALSE(writer.Close());
  EXPECT_EQ(scratch.ReadText("career"), "precious");
}

// A file of a few megabytes, each byte of which is the round's number.
void WriteRound(uint8_t round) {
  ChunkWriter writer;
  if (!writer.Open("career")) return;
  writer.BeginChunk(1);
  writer.WriteInt(round);
  writer.WriteBytes(Bytes(4 << 20, round));
  writer.EndChunk();
  (void)writer.Close();
}

// The round that the file holds, or nothing when it is not whole.
std::optional<int> ReadRound() {
  ChunkReader reader;
  if (!reader.Open("career") || !reader.EnterChunk()) return std::nullopt;
  const int round = reader.ReadInt();
  const ByteView bytes = reader.ReadBytes(4 << 20);
  reader.LeaveChunk();
  // Failed() is asked first, as a failed read could hand back too few bytes to show a mismatch.
  const bool whole = !reader.Failed() && std::ranges::all_of(bytes, [&](uint8_t byte) { return byte == round; });
  return whole ? std::optional(round) : std::nullopt;
}

TEST(Chunks, AWriterKilledAtAnyMomentLeavesAWholeFile) {
  const ScratchDirectory scratch;
  // Gives a child that is killed at once a whole file to leave behind.
  WriteRound(1);
  for (const useconds_t delay : {0, 300, 1000, 3000, 10000, 30000, 100000}) {
    const pid_t writer = fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
      // The child never leaves this loop, so it cannot run on into the rest of the test. Rounds go
      // 2, 4, up to 200 and back to 2, which fits a byte and makes each file differ from the one
      // before.
      for (uint8_t round = 2;; round = round % 200 + 2) WriteRound(round);
    }
    usleep(delay);
    kill(writer, SIGKILL);
    // Waiting reaps the child and makes sure that it has stopped writing before the file is read.
    waitpid(writer, nullptr, 0);
    EXPECT_TRUE(ReadRound()) << "killed after " << delay << " us";
  }
}

}  // namespace

/*
 * Opens the input as a chunk file and walks whatever tree it holds, reading a count and that many
 * bytes in each chunk. The seeds are one small tree, plain and compressed, laid out in the order
 * in which the walk reads it.
 */
#include "core/chunk_reader.h"
#include "core/chunk_writer.h"
#include "fuzz/driver.h"

namespace {

Bytes Sample(ChunkCompression compression) {
  ChunkWriter writer(compression);
  writer.BeginChunk(1, "root");
  // The count that Walk reads before the bytes: 3 for "abc", and 0 in the child, which holds none.
  writer.WriteInt(3);
  writer.WriteBytes(AsBytes("abc"));
  writer.BeginChunk(2);
  writer.WriteInt(0);
  writer.EndChunk();
  writer.EndChunk();
  if (!writer.Close()) return {};
  return {writer.GetMemoryData().begin(), writer.GetMemoryData().end()};
}

// At depth 64 no further child is entered, so that deep nesting in the input cannot use up the
// stack.
void Walk(ChunkReader& reader, int depth) {
  reader.EnterChunk();
  reader.ReadBytes(reader.ReadCount(1));
  while (depth < 64 && !reader.AtEnd()) Walk(reader, depth + 1);
  reader.LeaveChunk();
}

}  // namespace

std::vector<Bytes> FuzzSeeds() { return {Sample(ChunkCompression::None), Sample(ChunkCompression::Zlib)}; }

void FuzzOne(ByteView input) {
  ChunkReader reader;
  if (reader.OpenMemory(input)) Walk(reader, 0);
}

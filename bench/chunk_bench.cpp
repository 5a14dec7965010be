/*
 * Times writing and reading 10,000 nested records in memory. WriteRecords builds the same chunk
 * tree for both benchmarks, and the reading one builds it once, before its timing starts.
 */
#include <benchmark/benchmark.h>

#include "core/chunk_reader.h"
#include "core/chunk_writer.h"

namespace {

constexpr int kRecords = 10000;

void WriteRecords(ChunkWriter& writer) {
  writer.BeginChunk(0, "records");
  for (int i = 0; i < kRecords; ++i) {
    writer.BeginChunk(1, "record");
    writer.WriteInt(i);
    writer.EndChunk();
  }
  writer.EndChunk();
}

void WriteChunks(benchmark::State& state) {
  for (auto _ : state) {
    ChunkWriter writer;
    WriteRecords(writer);
    benchmark::DoNotOptimize(writer.GetSize());
  }
  state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(WriteChunks);

void ReadChunks(benchmark::State& state) {
  ChunkWriter writer;
  WriteRecords(writer);
  for (auto _ : state) {
    ChunkReader reader;
    if (!reader.OpenMemory(writer.GetMemoryData())) state.SkipWithError("unreadable");
    // The first EnterChunk opens the outer chunk and the one in the body opens a record.
    // LeaveChunk closes that record before AtEnd is asked of the outer chunk again.
    for (reader.EnterChunk(); !reader.AtEnd(); reader.LeaveChunk()) {
      reader.EnterChunk();
      benchmark::DoNotOptimize(reader.ReadInt());
    }
  }
  state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(ReadChunks);

}  // namespace

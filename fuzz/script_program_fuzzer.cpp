/*
 * Reads the input as a compiled program and runs it if it can be read. The result of LoadAndRun is
 * ignored, because the machine may well refuse a program that did not come from the compiler.
 */
#include "core/chunk_reader.h"
#include "core/chunk_writer.h"
#include "fuzz/driver.h"
#include "fuzz/script_runner.h"

// Not compressed, so that a changed byte is a changed instruction.
std::vector<Bytes> FuzzSeeds() {
  std::vector<Bytes> files;
  for (const Bytes& script : SampleScripts()) {
    ChunkWriter writer;
    CompileScriptText(AsText(script)).program.value().Write(writer);
    files.emplace_back(writer.GetMemoryData().begin(), writer.GetMemoryData().end());
  }
  return files;
}

void FuzzOne(ByteView input) {
  ChunkReader reader;
  if (!reader.OpenMemory(input)) return;
  if (std::optional<VM_CProgram> program = VM_CProgram::Read(reader)) LoadAndRun(std::move(*program));
}

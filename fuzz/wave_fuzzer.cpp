/*
 * Opens the input as a wave file and reads it 1000 at a time; an empty read is what ends the loop.
 */
#include "fuzz/driver.h"
#include "sound/wave_file.h"

std::vector<Bytes> FuzzSeeds() {
  using namespace std::string_view_literals;
  const ByteView file =
      AsBytes("RIFF\x28\0\0\0WAVEfmt \x10\0\0\0\1\0\1\0\x22\x56\0\0\x44\xAC\0\0\2\0\x10\0data\4\0\0\0abcd"sv);
  return {Bytes(file.begin(), file.end())};
}

void FuzzOne(ByteView input) {
  WaveFile file;
  if (!file.OpenMemory(input)) return;
  while (!file.Read(1000).empty()) {
  }
}

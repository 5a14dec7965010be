#include "script/program.h"

#include <set>

#include "core/chunk_lists.h"

namespace {

enum class ProgramChunk : uint32_t {
  Root = 2,
  Globals = 3,
  StringPool = 4,
  Interfaces = 5,
  Code = 6,
  Externs = 7,
  PoolBytes = 17,
  PoolOffsets = 18,
  Interface = 32,
  Function = 48,
  ParameterTypes = 49,
  Entry = 50,
  Extern = 64,
  ArgumentCount = 65,
};

constexpr size_t kSectionCount = 5;
// No item of a list of chunks or of globals is shorter.
constexpr size_t kSmallestItem = 8;

// Gives the chunk's name.
std::string Enter(ChunkReader& reader, ProgramChunk id) {
  ExpectChunk(reader, id);
  return std::string(reader.GetChunkName().value_or(""));
}

template <typename T>
std::vector<T> ReadArray(ChunkReader& reader) {
  return reader.Content().ReadArray<T>(reader.ReadCount(sizeof(T)));
}

template <typename T>
std::vector<T> ReadArrayChunk(ChunkReader& reader, ProgramChunk id) {
  Enter(reader, id);
  std::vector<T> items = ReadArray<T>(reader);
  reader.LeaveChunk();
  return items;
}

int32_t ReadNumberChunk(ChunkReader& reader, ProgramChunk id) {
  Enter(reader, id);
  const auto number = reader.Content().Read<int32_t>();
  reader.LeaveChunk();
  return number;
}

template <typename T>
std::vector<T> ReadList(ChunkReader& reader, T (*readItem)(ChunkReader&)) {
  std::vector<T> items;
  for (int left = reader.ReadCount(kSmallestItem); left > 0 && !reader.Failed(); --left) {
    items.push_back(readItem(reader));
  }
  return items;
}

VM_CValue ReadGlobal(ChunkReader& reader) {
  const auto tag = reader.Content().Read<uint32_t>();
  const auto payload = reader.Content().Read<int32_t>();
  VM_CValue value;
  switch (tag) {
    case VM_TAG_NONE: break;
    case VM_TAG_STRING: value.SetString(AsText(reader.ReadBytes(payload))); break;
    case VM_TAG_INT: value.SetInt(payload); break;
    case VM_TAG_FLOAT: value.SetFloat(std::bit_cast<float>(payload)); break;
    case VM_TAG_LINK: value.SetLink(VM_LINK_CODE, payload); break;
    case VM_TAG_POINTER: value.SetPointer(0); break;  // no object outlives the run that made it
    default: reader.Fail();
  }
  return value;
}

void WriteGlobal(ChunkWriter& writer, const VM_CValue& value) {
  writer.WriteRaw<uint32_t>(value.GetTag());
  if (value.GetTag() != VM_TAG_STRING) return writer.WriteRaw(value.GetInt());
  const uint32_t size = value.GetText().size() + 1;
  writer.WriteRaw(size);
  writer.WriteBytes(AsBytes(value.GetString(), size));
}

VM_CFunction ReadFunction(ChunkReader& reader) {
  VM_CFunction function{.name = Enter(reader, ProgramChunk::Function)};
  function.parameterTypes = ReadArrayChunk<int32_t>(reader, ProgramChunk::ParameterTypes);
  function.entry = ReadNumberChunk(reader, ProgramChunk::Entry);
  reader.LeaveChunk();
  return function;
}

void WriteFunction(ChunkWriter& writer, const VM_CFunction& function) {
  writer.BeginChunk(ProgramChunk::Function, function.name);
  WriteArrayChunk(writer, ProgramChunk::ParameterTypes, function.parameterTypes);
  WriteNumberChunk(writer, ProgramChunk::Entry, function.entry);
  writer.EndChunk();
}

VM_CInterface ReadInterface(ChunkReader& reader) {
  VM_CInterface handlers{.name = Enter(reader, ProgramChunk::Interface)};
  handlers.functions = ReadList(reader, ReadFunction);
  reader.LeaveChunk();
  return handlers;
}

void WriteInterface(ChunkWriter& writer, const VM_CInterface& interface) {
  WriteListChunk(writer, ProgramChunk::Interface, interface.functions, WriteFunction, interface.name);
}

VM_CExtern ReadExtern(ChunkReader& reader) {
  VM_CExtern external{.name = Enter(reader, ProgramChunk::Extern)};
  external.argumentCount = ReadNumberChunk(reader, ProgramChunk::ArgumentCount);
  reader.LeaveChunk();
  return external;
}

void WriteExtern(ChunkWriter& writer, const VM_CExtern& external) {
  writer.BeginChunk(ProgramChunk::Extern, external.name);
  WriteNumberChunk(writer, ProgramChunk::ArgumentCount, external.argumentCount);
  writer.EndChunk();
}

// False for a chunk that is not one of the program's.
bool ReadSection(ChunkReader& reader, ProgramChunk id, VM_CProgram& program) {
  switch (id) {
    case ProgramChunk::Globals: program.globals = ReadList(reader, ReadGlobal); return true;
    case ProgramChunk::StringPool: program.strings.Read(reader); return true;
    case ProgramChunk::Code: program.code = ReadArray<VM_CInstruction>(reader); return true;
    case ProgramChunk::Interfaces: program.interfaces = ReadList(reader, ReadInterface); return true;
    case ProgramChunk::Externs: program.externs = ReadList(reader, ReadExtern); return true;
    default: return false;
  }
}

}  // namespace

void VM_CStringPool::Read(ChunkReader& reader) {
  const Bytes bytes = ReadArrayChunk<uint8_t>(reader, ProgramChunk::PoolBytes);
  texts_.clear();
  size_t next = 0;
  for (const uint32_t offset : ReadArrayChunk<uint32_t>(reader, ProgramChunk::PoolOffsets)) {
    // The texts lie back to back, so together they are no larger than the file.
    if (offset != next || offset >= bytes.size()) break;
    Add(TextBeforeZero(ByteView(bytes).subspan(offset)));
    next += texts_.back().size() + 1;
  }
  if (next != bytes.size()) reader.Fail();
}

void VM_CStringPool::Write(ChunkWriter& writer) const {
  Bytes bytes;
  std::vector<uint32_t> offsets;
  for (const std::string& text : texts_) {
    offsets.push_back(bytes.size());
    AppendBytes(bytes, AsBytes(text.c_str(), text.size() + 1));
  }
  writer.BeginChunk(ProgramChunk::StringPool);
  WriteArrayChunk(writer, ProgramChunk::PoolBytes, bytes);
  WriteArrayChunk(writer, ProgramChunk::PoolOffsets, offsets);
  writer.EndChunk();
}

int VM_CProgram::FindExtern(std::string_view name) const {
  for (size_t index = 0; index < externs.size(); ++index) {
    if (externs[index].name == name) return static_cast<int>(index);
  }
  return -1;
}

std::optional<VM_CProgram> VM_CProgram::Read(ChunkReader& reader) {
  VM_CProgram program;
  std::set<ProgramChunk> sections;
  Enter(reader, ProgramChunk::Root);
  ReadChildren<ProgramChunk>(reader, [&](ProgramChunk id) {
    if (ReadSection(reader, id, program)) sections.insert(id);
  });
  if (reader.Failed() || sections.size() != kSectionCount) return std::nullopt;
  return program;
}

void VM_CProgram::Write(ChunkWriter& writer) const {
  writer.BeginChunk(ProgramChunk::Root);
  WriteListChunk(writer, ProgramChunk::Globals, globals, WriteGlobal);
  strings.Write(writer);
  WriteArrayChunk(writer, ProgramChunk::Code, code);
  WriteListChunk(writer, ProgramChunk::Interfaces, interfaces, WriteInterface);
  WriteListChunk(writer, ProgramChunk::Externs, externs, WriteExtern);
  writer.EndChunk();
}

bool VM_CProgram::SaveCompiled(std::string_view path) const {
  ChunkWriter writer(ChunkCompression::Zlib);
  if (!writer.Open(path)) return false;
  Write(writer);
  return writer.Close();
}

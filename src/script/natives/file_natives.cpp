/*
 * Offers streams, byte buffers and file lists to the scripts, which know them by handle. The
 * natives that create one pass it to Keep, which makes objects_ its owner; fclose, DeleteFileBuf
 * and FileIterator_Destructor end it through Release. In between, the binder turns the handle back
 * into the object for each call. The natives capture this object, so it must outlive the script's
 * calls.
 */
#include "script/natives/file_natives.h"

#include <algorithm>

#include "core/paths.h"
#include "core/stream.h"
#include "script/native_binder.h"

namespace {

constexpr int kLineRead = 0;
constexpr int kEndOfFile = 3;
constexpr int kMaxBufferSize = 64 << 20;

struct ScriptStream : HandleTarget {
  Stream stream;
  bool inMemory = false;
};

struct VM_FileBuffer : HandleTarget {
  explicit VM_FileBuffer(size_t size) : data(size) {}
  Bytes data;
};

struct ScriptFileList : HandleTarget {
  explicit ScriptFileList(std::string_view pattern) : names(pattern) {}
  FileList names;
};

// As many of the items as the buffer has room for.
std::span<uint8_t> Items(VM_FileBuffer& buffer, int size, int count) {
  if (size <= 0 || count <= 0) return {};
  // Only whole items count: 10 bytes of buffer, size 4 and count 5 give min(5, 2) * 4 = 8 bytes.
  // Taking the minimum before multiplying keeps the product within the buffer.
  return std::span(buffer.data).first(std::min<size_t>(count, buffer.data.size() / size) * size);
}

// A file counts in items. Memory counts in bytes, and gives one item at a time.
size_t Read(ScriptStream& from, VM_FileBuffer& buffer, int size, int count) {
  if (from.inMemory) return from.stream.Read(Items(buffer, 1, size));
  // The divisor is at least 1, because a script may pass size 0; Items is empty by then.
  return from.stream.Read(Items(buffer, size, count)) / std::max(size, 1);
}

size_t Write(ScriptStream& to, VM_FileBuffer& buffer, int size, int count) {
  // Unlike Read, this passes size times count bytes for memory as well; only the unit of the
  // answer differs.
  return to.stream.Write(Items(buffer, size, count)) / (to.inMemory ? 1 : std::max(size, 1));
}

// A bad handle reads as the end, so that a loop over the lines ends.
int ReadLine(ScriptStream* from, VM_FileBuffer* buffer) {
  // The test for an empty buffer also keeps the size() - 1 below from wrapping around.
  if (!from || !buffer || buffer->data.empty()) return kEndOfFile;
  const std::optional<std::string> line = from->stream.ReadLineSkipComments();
  if (!line) return kEndOfFile;
  // One byte is reserved for the closing zero. A buffer of 8 takes the first 7 characters of a
  // longer line, and the rest of that line is dropped.
  const size_t length = std::min(line->size(), buffer->data.size() - 1);
  *std::copy_n(line->begin(), length, buffer->data.begin()) = 0;
  return kLineRead;
}

}  // namespace

VM_CFileNatives::VM_CFileNatives(VM_CParser& parser) {
  const NativeBinder natives(parser);
  natives.Bind("fopen", [this](std::string_view name, StreamMode mode, StreamLocation location) {
    BlockPtr<ScriptStream> file = block_.Create<ScriptStream>();
    // A stream that fails to open is destroyed here with its pointer, and the script gets 0 as its
    // handle.
    if (!file || !file->stream.Open(name, mode, location)) return 0;
    file->inMemory = location == StreamLocation::Memory;
    return Keep(std::move(file));
  });
  // Release destroys the stream, so the reference is dead afterwards. A second fclose finds no
  // living stream and does not get this far.
  natives.Bind("fclose", [this](ScriptStream& file) { Release(file); });
  natives.Bind("fdelete", [](std::string_view name) {
    return platform::RemoveFile(ComposePath(name, PathOrigin::BaseDirectory));
  });
  natives.Bind("fread", Read);
  natives.Bind("fwrite", Write);
  natives.Bind("fseek", [](ScriptStream* file, int offset, SeekOrigin origin) {
    // Takes a pointer so that a dead handle can answer -1. With a reference the binder would
    // answer 0, which means success here.
    return file && file->stream.Seek(offset, origin) ? 0 : -1;
  });
  // The text is an argument and not the format, so percent signs in it are written as they are.
  natives.Bind("fwriteline", [](ScriptStream& file, const char* text) { file.stream.Printf("%s", text); });
  natives.Bind("freadline", ReadLine);

  natives.Bind("CreateFileBuf", [this](int size) {
    // The range is tested while the size is still an int; a negative one would turn into a huge
    // size_t. Zero is accepted.
    return size >= 0 && size <= kMaxBufferSize ? Keep(block_.Create<VM_FileBuffer>(size)) : 0;
  });
  natives.Bind("DeleteFileBuf", [this](VM_FileBuffer& buffer) { Release(buffer); });
  natives.Bind("GetStringFromBuf", [](VM_FileBuffer& buffer) { return TextBeforeZero(buffer.data); });

  natives.Bind("FileIterator_Constructor",
               [this](std::string_view pattern) { return Keep(block_.Create<ScriptFileList>(pattern)); });
  natives.Bind("FileIterator_Destructor", [this](ScriptFileList& list) { Release(list); });
  natives.Bind("FileIterator_GetNumFile", [](ScriptFileList& list) { return list.names.Count(); });
  natives.Bind("FileIterator_GetFile", [](ScriptFileList& list, int index) {
    return index >= 0 && index < list.names.Count() ? list.names.GetPtrArrayItem(index) : "";
  });
}

Handle VM_CFileNatives::Keep(BlockPtr<HandleTarget> object) {
  // The handle must be read before the move empties the pointer.
  const Handle handle = HandleOf(object.get());
  if (handle) objects_[handle] = std::move(object);
  return handle;
}

/*
 * Tests compiled programs as data: their file layout, the checks made on loading, and the choice
 * between compiling and reusing a file. ProgramOf wraps a few instructions into a minimal program,
 * and HandMadeFile writes the expected bytes without help from the program's own writer, so the
 * two can be compared. The Driver tests start a VM_CParser on real files in a scratch folder and
 * tell from the returned version number which source was used.
 */
#include <gmock/gmock.h>

#include "core/chunk_reader.h"
#include "core/chunk_writer.h"
#include "core/progress_counter.h"
#include "tests/support/log_capture.h"
#include "tests/support/scratch_directory.h"
#include "tests/support/script_fixture.h"

namespace {

using testing::HasSubstr;
using Code = std::vector<VM_CInstruction>;

VM_CInstruction Number(int32_t number) { return {VM_OP_PUSHCONST, number, VM_TAG_INT, 0xFF}; }
VM_CInstruction Slot(VM_Opcode opcode, VM_LinkKind kind, int32_t index, uint16_t capacity = 0) {
  return {opcode, index, VM_TAG_LINK, kind, capacity};
}

// One exported function with one local, beside one global and one extern.
VM_CProgram ProgramOf(const Code& body) {
  // Address 0 is a filler and the function starts at 1, so the body's first instruction is at 2.
  // Jump and call operands in the tests count from there.
  VM_CProgram program{.globals = {VM_CValue(5)},
                      .code = {{}, {VM_OP_ENTER, 1}},
                      .interfaces = {{"<export>", {{"F", 1}}}},
                      .externs = {{"E"}}};
  for (const char* text : {"file", "name"}) program.strings.Add(text);
  program.code.insert(program.code.end(), body.begin(), body.end());
  program.code.push_back({VM_OP_RET, 1});
  return program;
}

// The layout, written out by hand. The loader takes the sections in any order and passes over strangers.
Bytes HandMadeFile(std::initializer_list<int> sections) {
  ChunkWriter out;
  const auto list = [&](int id, int count, auto writeItems, std::optional<std::string_view> name = std::nullopt) {
    out.BeginChunk(id, name);
    out.WriteInt(count);
    writeItems();
    out.WriteEndTag();
    out.EndChunk();
  };
  // Copies the words into the returned function, because list calls it later, after the chunk
  // header and the count.
  const auto words = [&](std::vector<uint32_t> values) { return [&out, values] { out.WriteArray(values); }; };
  const auto number = [&](int id, int32_t value) {
    out.BeginChunk(id);
    out.WriteRaw(value);
    out.EndChunk();
  };
  const auto globals = [&] {
    // 7 is the value of the first global; the last 2 is the size of "x" with its closing zero,
    // whose bytes follow.
    words({2, 7, 1, 2})();
    out.WriteBytes(AsBytes("x", 2));
  };
  const auto function = [&] {
    out.BeginChunk(48, "F");
    list(49, 1, words({3}));
    number(50, 1);
    out.EndChunk();
  };
  const auto external = [&] {
    out.BeginChunk(64, "E");
    number(65, 2);
    out.EndChunk();
  };
  const std::vector<std::array<uint32_t, 3>> code = {
      {0, 0, 0},          {11, 1, 0}, {4, 1, 0},  {20, 1, 0x00010105}, {2, 0, 0x00010005}, {3, 2, 0xFF02},
      {2, 0, 0x00010105}, {36, 0, 0}, {30, 0, 0}, {26, 0, 0},          {15, 2, 0},         {14, 2, 0}};

  out.BeginChunk(2);
  for (const int section : sections) {
    if (section == 3) list(3, 2, globals);
    if (section == 4) {
      out.BeginChunk(4);
      // Nine characters, a zero, y and the literal's own closing zero make 12 bytes, so the two
      // strings start at 0 and 10.
      list(17, 12, [&] { out.WriteBytes(AsBytes("/test.znd\0y", 12)); });
      list(18, 2, words({0, 10}));
      out.EndChunk();
    }
    if (section == 6) list(6, 12, [&] { out.WriteArray(code); });
    if (section == 5) list(5, 1, [&] { list(32, 1, function, "<export>"); });
    if (section == 7) list(7, 1, external);
    if (section == 99) number(99, 0);
  }
  out.EndChunk();
  return {out.GetMemoryData().begin(), out.GetMemoryData().end()};
}

bool Load(VM_CMachine& machine, ByteView file) {
  ChunkReader reader;
  std::optional<VM_CProgram> program = reader.OpenMemory(file) ? VM_CProgram::Read(reader) : std::nullopt;
  return program && machine.Load(std::move(*program));
}

TEST(CompiledFile, HasItsLayout) {
  const LogCapture log;
  const Compilation compilation = CompileScriptText(R"(
    var i32x seven = 7;
    var szx letter = "x";
    extern func void E(i32x a, szx b);
    export func i32x F(f32x real);
    export func i32x F(f32x real) { var szx local = "y"; return seven + 2 * real; }
  )");
  ChunkWriter writer;
  compilation.program.value().Write(writer);
  EXPECT_THAT(writer.GetMemoryData(), testing::ElementsAreArray(HandMadeFile({3, 4, 6, 5, 7})));

  VM_CMachine machine;
  // Without the section of externs the file is refused, whereas a new order and the unknown
  // section 99 do no harm.
  EXPECT_FALSE(Load(machine, HandMadeFile({3, 4, 6, 5})));
  ASSERT_TRUE(Load(machine, HandMadeFile({7, 99, 5, 6, 4, 3})));
  // The product takes the type of its left operand, so 3.5 is cut to 3 and the result is 7 + 2 * 3
  // = 13.
  VM_CValue value(3.5f);
  EXPECT_TRUE(machine.CallFunction("F", {&value, 1}, &value));
  EXPECT_EQ(value.GetInt(), 13);
  EXPECT_EQ(machine.GetGlobal(1)->GetText(), "x");
}

TEST(CompiledFile, UnsoundCodeIsRefused) {
  // The loader has to follow the stack depth along the jumps. In the body that jumps to 4, the
  // jump is at 2 and skips the push at 3, so the pop at 4 finds nothing. In the next, the jump at
  // 3 returns to the push at 2, and the stack would grow with every turn. Other bodies name a
  // global, local, string or extern one past the last.
  const std::vector<Code> bodies = {
      {{VM_OP_POP}},
      {Number(1), {VM_OP_ADDI}},
      {Slot(VM_OP_PUSHVAR, VM_LINK_GLOBAL, 1)},
      {Slot(VM_OP_PUSHVAR, VM_LINK_GLOBAL, -1)},
      {Number(1), Slot(VM_OP_STORE, VM_LINK_FRAME, 1)},
      {Number(1), Slot(VM_OP_PUSHVAR, VM_LINK_STACK, -2)},
      {{VM_OP_PUSHCONST, 0x1000, VM_TAG_STRING}},
      {{VM_OP_PUSHSTR, 2}},
      {{VM_OP_JMP, 1}},
      {{VM_OP_JMP, 4}},
      {{VM_OP_JMP, 4}, Number(1), {VM_OP_POP}},
      {Number(1), {VM_OP_JMP, 2}},
      {{VM_OP_CALL, 2}},
      {Number(1), {VM_OP_CALL, 1, 0, 0, 1}},
      {{VM_OP_CALLEXT, 1}},
      {{VM_OP_CALLEXT, 0, 0, 0, 1}},
      {{VM_OP_RET, 2}},
      {{VM_OP_RET, 1}, {VM_OP_ENTER, 2}},
  };
  // Shows that the frame around the bodies loads by itself, so the refusals below are due to the
  // bodies.
  EXPECT_TRUE(VM_CMachine().Load(ProgramOf({})));
  for (const Code& body : bodies) EXPECT_FALSE(VM_CMachine().Load(ProgramOf(body))) << "body " << &body - &bodies[0];
}

TEST(CompiledFile, InstructionsThatTheCompilerNeverEmitsRun) {
  const LogCapture log;
  VM_CMachine machine;
  const VM_CInstruction print{VM_OP_PRINT};
  const VM_CInstruction entry{VM_OP_TRACEENTRY, 3, 0, 0, 0};
  const VM_CInstruction push{VM_OP_TRACEPUSH, 1};
  // One of the two sixes is overwritten with 3, and 6 xor 3 prints 5; the text "file" converts to
  // 0. The first trace push comes before tracing is on, yet its name is in the path /name/name,
  // while the entry beside it prints nothing. The last operand claims 100 elements, but the global
  // has one slot, so index 1 must fault at run time.
  ASSERT_TRUE(machine.Load(ProgramOf({
      {VM_OP_NONE},
      {VM_Opcode{82}},
      {VM_OP_NOP},
      {VM_OP_TRACELEAVE},
      Number(6),
      Slot(VM_OP_PUSHVAR, VM_LINK_STACK, -1),
      Number(3),
      Slot(VM_OP_STORE, VM_LINK_STACK, -2),
      {VM_OP_XOR2},
      Slot(VM_OP_STORE, VM_LINK_FRAME, 0),
      Slot(VM_OP_PUSHCONST, VM_LINK_FRAME, 0),
      print,
      {VM_OP_PUSHSTR, 0},
      {VM_OP_TOINT},
      print,
      push,
      entry,
      {VM_OP_TRACEON},
      push,
      {VM_OP_TRACEARG, 1},
      {VM_OP_TRACELOCAL, 1},
      entry,
      {VM_OP_LINE, 4},
      {VM_OP_CHECKPOINT},
      {VM_OP_STEPON},
      {VM_OP_LINE, 5},
      {VM_OP_STEPOFF},
      {VM_OP_TRACELEAVE},
      {VM_OP_TRACEOFF},
      {VM_OP_BREAKPOINT},
      {VM_OP_TRACELEAVE},
      Number(1),
      Slot(VM_OP_LOADELEM, VM_LINK_GLOBAL, 0, 100),
  })));
  EXPECT_FALSE(machine.CallFunction("F"));
  EXPECT_EQ(log.Text(),
            "Sortie: 5\nSortie: 0\n"
            "file(3):\t -> /name/name\nfile(4): checkpoint\nfile(5):\t *step*\nfile(5):\t <- /name/name\n"
            "file(3): breakpoint\n"
            "script fault: index 1 out of range (1 slots) in <export>.F\n");
}

class Driver : public testing::Test {
 protected:
  Driver() {
    folder.Write("scripts/game.znd", "include \"scripts/parts/a.znd\"\r\nexport func i32x Version() { return get(); }");
    // The comment ends with the file and not with a line break, and must not swallow the text that
    // follows the include.
    folder.Write("scripts/parts/a.znd", "include \"scripts/b.znd\" // the last line");
    WriteVersion(1);
  }

  void WriteVersion(int version) const {
    // get is set from G before G has a body, so the address must be filled in later.
    folder.Write("scripts/b.znd", FormatText("typedef func i32x Get(); func i32x G(); var Get get = G;"
                                             "func i32x G() { return %d; }",
                                             version));
  }

  static int Start(bool force = false, const char* compiled = "game.zxe", ProgressCounter* progress = nullptr) {
    VM_CParser parser("scripts/game.znd", compiled, {}, progress, force);
    VM_CValue version;
    // 0 means that loading or the call failed, so the versions written by the tests must not be 0.
    return parser.IsLoaded() && parser.CallFunction("Version", {}, &version) ? version.GetInt() : 0;
  }

  ScratchDirectory folder;
  LogCapture log;
};

TEST_F(Driver, CompilesOnlyWithoutASoundCompiledFile) {
  ProgressCounter progress;
  EXPECT_EQ(Start(false, "game.zxe", &progress), 1);
  EXPECT_EQ(progress.Total(), 2);
  EXPECT_EQ(log.Text(), "compiling scripts/parts/a.znd\ncompiling scripts/b.znd\n*** Compiling ok.\n");
  EXPECT_EQ(ByteReader(folder.Read("game.zxe")).Read<ChunkTag>(), ChunkTag::Compressed);

  WriteVersion(2);
  // The changed source goes unnoticed: a sound compiled file is used as it is unless force is set.
  EXPECT_EQ(Start(), 1);
  EXPECT_EQ(Start(/*force=*/true), 2);
  WriteVersion(3);
  const Bytes file = folder.Read("game.zxe");
  folder.Write("game.zxe", ByteView(file).first(file.size() / 2));
  EXPECT_EQ(Start(), 3);
  // A compiled file that cannot be written does not keep the script from running.
  EXPECT_EQ(Start(false, "no/such/folder.zxe"), 3);
}

TEST_F(Driver, AnErrorIsPlacedAndNothingIsSaved) {
  folder.Write("scripts/b.znd", "\n/* two\nlines */ var oops x;");
  EXPECT_EQ(Start(), 0);
  EXPECT_THAT(log.Text(),
              HasSubstr(folder.Path() + "/scripts/b.znd(3): error [19]: Expecting a type name, got 'oops'.\n"));
  EXPECT_FALSE(platform::FileExists("game.zxe"));
  // An ordinary error goes to the log and leaves the fatal text empty; the stray character below
  // fills it.
  EXPECT_EQ(VM_CParser("scripts/game.znd", "game.zxe").GetFatalError(), "");

  folder.Write("scripts/b.znd", "?");
  EXPECT_EQ(VM_CParser("scripts/game.znd", "game.zxe").GetFatalError(), "Syntax Error : '?'");
}

TEST_F(Driver, TooMuchCodeIsAnError) {
  EXPECT_FALSE(VM_CParser("scripts/game.znd", "game.zxe", {.codeCapacity = 8}).IsLoaded());
  EXPECT_TRUE(log.Contains("too much code."));
}

}  // namespace

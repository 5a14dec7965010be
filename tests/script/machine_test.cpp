/*
 * Compiles small scripts in memory and runs them to pin down the rules for values, native calls,
 * nested runs, limits and assertions. A ScriptFixture holds the machine for one test: externs are
 * bound through Natives() before the script function that needs them is called, and Call hands
 * back its result as a VM_CValue. Where the log matters, the LogCapture is built ahead of the
 * fixture, so that the compiler's output lands in it too.
 */
#include <gmock/gmock.h>

#include "script/message.h"
#include "tests/support/log_capture.h"
#include "tests/support/script_fixture.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

TEST(Value, CopiesAreIndependentAndStorageIsUsedAgain) {
  VM_CValue original("a rather long text");
  VM_CValue copy = original;
  original.SetString("ab");
  EXPECT_EQ(copy.GetText(), "a rather long text");

  // The text shrinks from 18 characters to 6, so an unchanged address shows that the buffer is
  // kept, not allocated again.
  const char* storage = copy.GetString();
  copy.SetString(copy.GetText().substr(2, 6));
  EXPECT_STREQ(copy.GetString(), "rather");
  EXPECT_EQ(copy.GetString(), storage);

  copy.SetBlob(AsBytes(std::string_view("a\0b", 3)));
  original = copy;
  copy.Clear();
  EXPECT_THAT(original.GetBlob(), ElementsAre('a', 0, 'b'));
  EXPECT_EQ(std::tuple(copy.GetTag(), copy.GetSubTag(), copy.GetPayload()), std::tuple(VM_TAG_NONE, 0xFF, 0));
}

TEST(Value, AskingForWhatItDoesNotHoldGivesNothing) {
  VM_CValue value(0x12345678);
  EXPECT_STREQ(value.GetString(), "");
  EXPECT_TRUE(value.GetBlob().empty());
  // -2.7 is cut toward zero to -2. That number must still be read after a SetNumber with a link
  // tag and an assignment from a type name.
  value.SetNumber(VM_TAG_INT, -2.7f);
  value.SetNumber(VM_TAG_LINK, 1);
  VM_CValue typeName;
  typeName.SetTypeName("Horse");
  value = typeName;
  EXPECT_EQ(value.GetInt(), -2);
  value.SetString(nullptr);
  EXPECT_EQ(std::tuple(value.GetTag(), value.GetText(), value.GetHandle()), std::tuple(VM_TAG_STRING, "", 0));
}

struct Horse : HandleTarget {
  void Feed(float kilos) { eaten += kilos; }
  float eaten = 0;
};
struct Jockey : HandleTarget {};

TEST(Natives, TakeTypedArgumentsAndCheckTheirObjects) {
  ScriptFixture script(R"(
    class Horse;
    extern func szx Describe(i32x number, szx text, f32x real ..);
    extern func i32x Feed(Horse horse, f32x kilos);
    extern func Horse Same(Horse horse);
    export func szx Mixed() { return Describe(1.9, "a", 2, 3, 4); }
    export func Horse Fed(Horse horse) { Feed(horse, 2); return Same(horse); }
  )");
  const NativeBinder natives = script.Natives();
  natives.Bind("Describe", [] { return "replaced by the next"; });
  // The parameter types steer the conversion: 1.9 arrives as 1, 2 as a float, and the arguments
  // after them, 3 and 4, are gathered in rest. In "1 a 2 2 4" the second 2 is rest.size().
  natives.Bind("Describe", [](int number, std::string text, float real, VM_Arguments rest) {
    return FormatText("%d %s %g %zu %g", number, text.c_str(), real, rest.size(), rest.back().GetFloat());
  });
  natives.Bind("Feed", &Horse::Feed);
  natives.Bind("same", [] {});
  EXPECT_THAT(script.Machine().GetUnboundExterns(), ElementsAre("Same"));
  natives.Bind("Same", [](Horse* horse) { return horse; });
  EXPECT_EQ(script.Call("Mixed").GetText(), "1 a 2 2 4");

  Horse horse;
  const Jockey jockey;
  const VM_CValue same = script.Call("Fed", horse.GetHandle());
  EXPECT_EQ(std::tuple(same.GetTag(), same.GetHandle()), std::tuple(VM_TAG_POINTER, horse.GetHandle()));
  // Null, an object of another type and a temporary Horse give 0; eaten staying at 2 shows that
  // these calls did not feed horse.
  for (const Handle wrong : {0, jockey.GetHandle(), Horse().GetHandle()})
    EXPECT_EQ(script.Call("Fed", wrong).GetInt(), 0);
  EXPECT_EQ(horse.eaten, 2);
}

TEST(Natives, WriteToObjectsAndStructuresThatAreLargeEnough) {
  const LogCapture log;
  ScriptFixture script(R"(
    class Small { var i32x a; };
    class Two { var i32x a, b; };
    typedef struct Pair { i32x a, b; };
    extern func void FillObject(Two out);
    extern func void FillPair(Pair out);
    export func i32x Both() {
      var Two two;
      var Pair pairs[2];
      two = new Two;
      FillObject(two);
      FillPair(pairs[1]);
      return two.b * 100 + pairs[1].b * 10 + pairs[0].b;
    }
    export func Small NewSmall() { var Small small; small = new Small; return small; }
    export func void Fill(Two out) { FillObject(out); FOO "not reached"; }
  )");
  for (const char* name : {"FillObject", "FillPair"}) {
    script.Natives().Bind(name, [](std::span<VM_CValue, 2> out) { out[1].SetInt(7); });
  }
  // 700 from two.b plus 70 from pairs[1].b; the 0 at the end shows that pairs[0] was left alone.
  EXPECT_EQ(script.Call("Both").GetInt(), 770);

  const VM_CValue small = script.Call("NewSmall");
  // Small has one slot where FillObject needs two, so the fault must end the run before FOO
  // prints.
  EXPECT_FALSE(script.Parser().CallFunction("Fill", {&small, 1}));
  EXPECT_THAT(log.Text(), HasSubstr("too small for 'FillObject' in Fill at /test.znd(16)\n"));
  EXPECT_FALSE(log.Contains("not reached"));
  EXPECT_EQ(script.Machine().GetElements(small).size(), 1u);
  script.Machine().DeleteObject(small.GetHandle());
  EXPECT_TRUE(script.Machine().GetElements(small).empty());
}

// Every send passes through the one call in Relay.
constexpr const char* kRelay = R"(
  class Gui_Component;
  class Box { var i32x value; };
  extern func i32x Gui_Post(Gui_Component target, szx name ..);
  message Ping(i32x depth, szx trail);
  var szx answers;
  func void Relay(Gui_Component target, i32x depth, szx trail) { target << Ping(depth, trail + ">"); }
  func i32x OnPing(i32x depth, szx trail) {
    var Box none;
    var szx mine = "|";
    if (depth == -1) none.value = 1;
    if (depth != 0) Relay(0, depth - 1, trail);
    answers = answers + trail + mine;
    return depth;
  }
  interface Pinged { OnPing Ping; }
  export func szx Start(i32x depth) { answers = ""; Relay(0, depth, ""); return answers; }
  export func szx FaultInside() { Relay(0, -1, ""); return "outer " + Start(0); }
)";

TEST(NestedRuns, EachEndsWithItsOwnFrame) {
  LogCapture log;
  ScriptFixture script(kRelay);
  VM_CMachine& machine = script.Machine();
  script.Natives().Bind("Gui_Post", [&machine](int /*target*/, VM_Arguments arguments) {
    const VM_CMessage message(arguments);
    const VM_CFunction* handler = machine.GetInterface(1)->FindFunction(message.GetArg(0).GetText());
    EXPECT_THAT(handler->parameterTypes, ElementsAre(VM_TAG_INT, VM_TAG_STRING));
    machine.Run(handler->entry, message.Parameters());
    // Read after the nested run, this must still be the name passed to this Gui_Post call, so Run
    // has to restore the caller's frame.
    EXPECT_EQ(machine.GetArg(1).GetText(), "Ping");
  });
  // Depth 2 sends ">", then ">>", then ">>>". The deepest handler appends first, and the others
  // follow as their sends return.
  EXPECT_EQ(script.Call("Start", 2).GetText(), ">>>|>>|>|");

  log.Clear();
  // Depth -1 faults in the inner run and ends just that one: FaultInside goes on to Start(0),
  // which yields ">|".
  EXPECT_EQ(script.Call("FaultInside").GetText(), "outer >|");
  EXPECT_EQ(log.Text(),
            "script fault: access to a null object in OnPing at /test.znd(11), from FaultInside at /test.znd(18)\n");
  // Counting down from -2 never meets 0, so the sends nest until the stack is full. The machine
  // must remain usable afterwards.
  script.Call("Start", -2);
  EXPECT_THAT(log.Text(), HasSubstr("script fault: stack overflow in OnPing"));
  EXPECT_EQ(script.Call("Start", 1).GetText(), ">>|>|");
}

TEST(Machine, FitsTheArgumentsToTheFunctionAndLosesNoStackToFaults) {
  const LogCapture log;
  ScriptFixture script(R"(
    export func i32x Sum(i32x a, i32x b) { var i32x local; local = local + a + b; return local; }
    export func i32x Deep(i32x n) { if (n == 0) return 0; return Deep(n - 1) + 1; }
    export func void Spin() { while (true) {} }
  )",
                       {.limits = {.stackSize = 64, .stepsPerRun = 1000}});
  // With a stack of 64 slots, losing even one per round would use it up before the hundred rounds
  // are over.
  for (int round = 0; round < 100; ++round) {
    // The surplus 4 is dropped, giving 1 + 2 = 3; in the next call the missing b counts as 0.
    EXPECT_EQ(script.Call("Sum", 1, 2, 4).GetInt(), 3);
    EXPECT_EQ(script.Call("Sum", 1).GetInt(), 1);
    // The variable serves as argument and result. Deep(-1) never reaches 0, so a limit stops it,
    // and the failed call leaves the result empty.
    VM_CValue value(-1);
    EXPECT_FALSE(script.Parser().CallFunction("Deep", {&value, 1}, &value));
    EXPECT_EQ(value.GetTag(), VM_TAG_NONE);
    EXPECT_EQ(script.Call("Deep", 25).GetInt(), 25);
  }
  EXPECT_FALSE(script.Parser().CallFunction("Spin"));
  EXPECT_FALSE(script.Parser().CallFunction("sum"));
  // As || goes on only after a false, one expectation tries the three addresses in turn.
  EXPECT_FALSE(script.Machine().Run(-1) || script.Machine().Run(2) || script.Machine().Run(1 << 30));
}

TEST(Machine, AssertionsRunWhenTheyAreSwitchedOn) {
  const LogCapture log;
  ScriptFixture script(R"(export func void F(i32x n) { assert((n > 0), "n is" + " low"); })", {.withAssertions = true});
  script.Call("F", 1);
  script.Call("F", 0);
  EXPECT_EQ(log.Text(), "*** Compiling ok.\n\n/test.znd(1): n is low (vm assert)\n");
}

}  // namespace

/*
 * Checks the native libraries from the script side, by running expressions and comparing what FOO
 * prints with the expected text. ExpectPrinted turns a list of cases into one script with a
 * function per case, compiles it in a Library that binds the natives, and calls the functions in
 * order, so variables, open files and environment entries carry over from one case to the next.
 * The timer tests instead drive TimerLib with a manual clock and a Listener that records the ids
 * it is sent.
 */
#include <gmock/gmock.h>

#include <functional>

#include "platform/clock.h"
#include "script/natives/environment_lib.h"
#include "script/natives/file_natives.h"
#include "script/natives/standard_natives.h"
#include "script/natives/timer_lib.h"
#include "script/natives/timer_natives.h"
#include "tests/support/log_capture.h"
#include "tests/support/project_paths.h"
#include "tests/support/scratch_directory.h"
#include "tests/support/script_fixture.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr const char* kIncludes = R"(
  include "scripts/natives/standard.znd" include "scripts/natives/files.znd"
  include "scripts/natives/timers.znd" include "scripts/natives/environment.znd"
)";

struct Library {
  explicit Library(const std::string& source) : script(source) { environment.RegisterNatives(script.Parser()); }

  // The order of these members matters: the log must exist before the script compiles, and the
  // script and timers before the natives that are built from them.
  LogCapture log;
  ScriptFixture script;
  TimerLib timers{16};
  EnvironmentLib environment{2};
  VM_CStdNatives standard{script.Parser()};
  VM_CFileNatives files{script.Parser()};
  TimerNatives timerNatives{script.Parser(), timers};
};

// An expression, after any statements that prepare it, and what FOO prints for it.
struct Case {
  std::string code;
  std::string printed;
};

// The cases run in order, and share the ints a and b.
void ExpectPrinted(std::initializer_list<Case> cases) {
  std::string source = std::string(kIncludes) + "var i32x a, b;";
  int number = 0;
  for (Case one : cases) {
    // FOO goes before the last statement: "randomize(1); rand(9)" prints just rand(9). The printed
    // expression must therefore not contain "; " itself, not even inside a string.
    const size_t lastStatement = one.code.rfind("; ");
    one.code.insert(lastStatement == std::string::npos ? 0 : lastStatement + 1, " FOO ");
    source += FormatText("export func void Case%d() { %s; }\n", number++, one.code.c_str());
  }
  Library library(source);
  ASSERT_TRUE(library.script.Parser().IsLoaded()) << library.log.Text();
  EXPECT_THAT(library.script.Machine().GetUnboundExterns(), IsEmpty());
  number = 0;
  for (const Case& one : cases) {
    library.log.Clear();
    library.script.Call(FormatText("Case%d", number++));
    EXPECT_EQ(library.log.Text(), "Sortie: " + one.printed + "\n") << one.code;
  }
}

TEST(StandardNatives, Texts) {
  // Several results are packed into one number: 3 * 100 + 1 * 10 - 1 + 0 = 309 for strlen and the
  // strcmp calls. In the doubling case strcat stops at 32767 characters while + stops at 2047,
  // hence 327670000 + 2047. GetHMS rounds before it splits, so 59.6 becomes 1'00, and its hours
  // end at 999.
  ExpectPrinted({
      {R"(strlen("abc") * 100 + strcmp("b", "a") * 10 + strcmp("a", "ab") + strcmp("", ""))", "309"},
      {R"(strfind("bc", "a,,bc;d", ",;") * 100 + strfind("b", "a,bc", ",") * 10 + strfind("", "a,,b", ","))", "100"},
      {"strupr(\"d\xE9j\xE0 vu a{b \xC9\xFC\")", "DEJA VU A B  U"},
      {"strlwr(\"AZ\xC9\")", "az\xC9"},
      {R"(strncpy("abcdef", 2, 3) + "|" + strncpy("abcdef", 10, 1) + "|" + strncpy("abc", 1, 9))", "cde|abcdef|bc"},
      {R"(strncpy("abc", 3, 1) + strncpy("abc", 1, -1) + strcat("x", "y"))", "xy"},
      {R"(var szx s = "ab"; while (strlen(s) < 32767) s = strcat(s, s); strlen(s) * 10000 + strlen(s + s))",
       "327672047"},
      {"RemoveWhiteSpace(\" a\\tb\xE9~\") + GetNumeric(\"1a-2.3\")", "ab~123"},
      {"itoa(-12) + itohex8(10) + itohex8(511) + ftoa(1.5)", "-120AFF1.50000"},
      {"Formattedftoa(3.14159, 6, 2) + Formattedftoa(2, -3, 0)", "  3.142  "},
      {R"(atoi(" -42x") + atoi("x"))", "-42"},
      {R"(atof("1.5e1x") + atof("Infanta"))", "15.000000"},
      {R"(GetHMS(3725) + " " + GetHMS(59.6) + " " + GetHMS(5) + " " + GetHMS(3599.9))", "1h02'05 1'00 5 1h00'00"},
      {"GetHMS(36000000)", "999h00'00"},
      {R"(GetMonetary(1234.5) + "|" + GetMonetary(123456.7) + "|" + GetMonetary(-123))", "1 234| 123 456|- 123"},
      {"var Object none; GetObjectType(none) + GetObjectType(1) + GetBuildDate()", "not a dynamic typeFeb 14 2003"},
  });
}

TEST(StandardNatives, Numbers) {
  // GetBit returns the masked bit, not 1, and counts positions modulo 32: 4 * 1000 + 2 * 100 + 4 *
  // 10 + 7 = 4247. getratio is held between 0 and 1, so its three calls add up to 1.5 before
  // getbetween's 25.
  ExpectPrinted({
      {"GetBit(6, 2) * 1000 + GetBit(6, 33) * 100 + SetBit(6, 1, 0) * 10 + SetBit(6, 0, 9)", "4247"},
      {"abs(-3) + ctoi(1) + itoc(1) + isDemo()", "5"},
      {"fabs(-1) + sqrt(16) + fmod(-7, 4) + cos(0) + sin(asin(0.5)) + tan(atan(2)) + acos(1)", "5.500000"},
      {"getratio(5, 0, 10) + getratio(-1, 0, 10) + getratio(11, 0, 10) + getbetween(0.25, 0, 100)", "26.500000"},
      {"a = MakeARGB(255, 1, 2, 3); GetAlpha(a) * 1000 + GetRed(a) * 100 + GetGreen(a) * 10 + GetBlue(a)", "255123"},
      {"MakeARGB(0, 0, 0, 256)", "256"},
      {"randomize(1); rand(100) * 100 + rand(0)", "4100"},
  });
}

TEST(EnvironmentNatives, ExpandAndReplace) {
  // Names ignore case, unknown ones stay as written, and an inserted value is not expanded again.
  // The number limits the length of the result: "$cAnn" cut to 4 gives "$cAn".
  ExpectPrinted({
      {R"znd(SetEnvironmentVariable("PLAYER", "Ann"); EvalFormatedString("Hello $player!", 99))znd", "Hello Ann!"},
      {R"(EvalFormatedString("$UNKNOWN costs 5$", 99))", "$UNKNOWN costs 5$"},
      {R"(SetEnvironmentVariable("A%B", "$player"); EvalFormatedString("100% $A%B$player", 99))", "100% $playerAnn"},
      {R"(SetEnvironmentVariable("c", "3"); SetEnvironmentVariable("C", "4"); EvalFormatedString("$c", 9))", "4"},
      {R"(DeleteEnvironmentVariable("C"); DeleteEnvironmentVariable("d"); EvalFormatedString("$c$player", 4))", "$cAn"},
      {R"(EvalFormatedString("abcdefgh", 5) + EvalFormatedString("x", -1))", "abcde"},
      {R"(StringReplace("aab ab", "ab", "X") + StringReplace(" wor", "world", "X") + StringReplace("!", "", "X"))",
       "aX ab wor!"},
  });
}

TEST(TimeNatives, Calendar) {
  // Weekdays count from Sunday as 0 and days of the year from 0, so 14 February is day 44: 2 *
  // 10000 + 14 * 100 + 44 = 21444.
  ExpectPrinted({
      {"GetYearFromTime(0) * 10 + GetWDayFromTime(0)", "19704"},
      {"a = 1045226096; GetMonthFromTime(a) * 10000 + GetMDayFromTime(a) * 100 + GetYDayFromTime(a)", "21444"},
      {"GetHourFromTime(a) * 10000 + GetMinFromTime(a) * 100 + GetSecFromTime(a)", "123456"},
      {"a = MakeTime(2003, 7, 14); GetLocalHourFromTime(a) * 100 + GetLocalMinFromTime(a)", "1200"},
      {"GetLocalYearFromTime(a) * 10000 + GetLocalMonthFromTime(a) * 100 + GetLocalMDayFromTime(a)", "20030714"},
      {"MakeTime(9999, 1, 1)", "-1"},
  });
}

TEST(FileNatives, ReadWriteListAndDelete) {
  const ScratchDirectory folder;
  // The buffer of 5 bytes shapes these results. freadline passes over the line that starts with a
  // semicolon, then keeps "long" and a closing zero, dropping the rest of that line. fread with
  // items of 2 bytes fits two of them, so 4 bytes arrive.
  ExpectPrinted({
      {R"(fopen("missing", kFileReadText, kFileAsNamed) + fopen("x", 9, 0) + CreateFileBuf(-1))", "0"},
      {R"(a = fopen("n.txt", kFileWriteText, kFileInGameFolder); fwriteline(a, ";no\n5%d\nlong line\n"); fclose(a))",
       "0"},
      {R"(a = fopen("N.TXT", kFileReadText, 0); b = CreateFileBuf(5); freadline(a, b); GetStringFromBuf(b))", "5%d"},
      {"itoa(freadline(a, b)) + GetStringFromBuf(b) + itoa(freadline(a, b))", "0long3"},
      {"fseek(a, 4, kSeekStart); itoa(fread(a, b, 2, 100)) + GetStringFromBuf(b)", "25%d\n"},
      {"fread(a, b, -1, 1) + fread(a, b, 6, 1) + fread(b, a, 1, 1) + fwrite(a, 7, 1, 1)", "0"},
      {"fclose(b); fclose(a); fclose(a); freadline(a, b) * 10 + fseek(a, 0, 0)", "29"},
      {R"(a = fopen("", kFileWriteBinary, kFileInMemory); fwrite(a, b, 2, 9))", "4"},
      {"fseek(a, -3, kSeekEnd); itoa(fread(a, b, 2, 9)) + GetStringFromBuf(b)", "2%dd\n"},
      {"DeleteFileBuf(b); GetStringFromBuf(b)", ""},
      {R"(a = FileIterator_Constructor("*.txt"); FileIterator_GetFile(a, 0) + FileIterator_GetFile(a, 1))", "n.txt"},
      {"b = FileIterator_GetNumFile(a); FileIterator_Destructor(a); b * 10 + FileIterator_GetNumFile(a)", "10"},
      {R"(fdelete("n.txt") * 10 + fdelete("n.txt"))", "10"},
  });
}

TEST(ScriptingGuide, ItsTourRuns) {
  const std::string guide(AsText(platform::ReadFile(SourcePath("docs/scripting.md")).value()));
  // Stops just behind the opening fence's three marks, so that the next search finds the closing
  // fence and not this one.
  const size_t start = guide.find("```\n") + 3;
  Library library(guide.substr(start, guide.find("```", start) - start));
  EXPECT_EQ(library.script.Call("Card").GetText(), "Runners: Comet 2.5 Drift 12.0");
}

struct Listener : MessageReceiver {
  bool SendGuiMessage(const VM_CMessage& message) override {
    EXPECT_EQ(message.GetArg(0).GetText(), "Timer");
    fired.push_back(message.Parameters().front().GetInt());
    // Runs while TimerLib is still inside Update, which lets a test change the timers in the
    // middle of a delivery.
    if (onTimer) onTimer();
    return true;
  }

  std::vector<int> fired;
  std::function<void()> onTimer;
};

class Timers : public testing::Test {
 protected:
  int Create(float period, bool repeats) {
    return library.script.Call("Create", period, listener->GetHandle(), repeats).GetInt();
  }

  std::vector<int> After(uint32_t milliseconds) {
    clock.Advance(milliseconds);
    library.timers.Update();
    return listener ? std::exchange(listener->fired, {}) : std::vector<int>();
  }

  // Declared ahead of the library, so that the timers are created and destroyed while this clock
  // is in place.
  platform::ManualClock clock;
  std::unique_ptr<Listener> listener = std::make_unique<Listener>();
  Library library{
      std::string(kIncludes) +
      "export func i32x Create(f32x ms, Gui_Component to, i32x again) { return CreateTimer2(ms, to, again); }"};
};

TEST_F(Timers, FireOnceTheirPeriodHasBeenPassed) {
  EXPECT_EQ(Create(100, false), 1);
  EXPECT_EQ(Create(50, true), 2);
  EXPECT_THAT(After(50), IsEmpty());
  EXPECT_THAT(After(1), ElementsAre(2));
  // At 101 ms timer 1 has passed its 100, but timer 2 last fired at 51 and has reached exactly 50,
  // which is not enough.
  EXPECT_THAT(After(50), ElementsAre(1));
  for (const int id : {1, 0, -1, 17}) library.timers.DestroyTimer(id);
  // Ten periods have gone by, yet the timer fires once: missed periods are not made up.
  EXPECT_THAT(After(500), ElementsAre(2));

  EXPECT_EQ(Create(1, false), 1);
  for (int id = 3; id <= 16; ++id) EXPECT_EQ(Create(1, false), id);
  EXPECT_EQ(Create(1, false), -1);
}

TEST_F(Timers, AHandlerMayDestroyOrReplaceItsOwn) {
  Create(10, false);
  listener->onTimer = [&] {
    // The new timer takes the same id during the delivery, so ending the old one-shot afterwards
    // must not remove it.
    library.timers.DestroyTimer(1);
    EXPECT_EQ(Create(20, true), 1);
  };
  EXPECT_THAT(After(11), ElementsAre(1));
  listener->onTimer = [&] { library.timers.DestroyTimer(1); };
  EXPECT_THAT(After(20), IsEmpty());
  EXPECT_THAT(After(1), ElementsAre(1));
  EXPECT_THAT(After(100), IsEmpty());
}

TEST_F(Timers, AComponentThatIsGoneGetsNothing) {
  Create(10, false);
  // The new listener is a different object with its own handle, so it must not inherit the timer.
  // The slot is free again after the failed delivery.
  listener = std::make_unique<Listener>();
  EXPECT_THAT(After(11), IsEmpty());
  EXPECT_EQ(Create(10, false), 1);
}

}  // namespace

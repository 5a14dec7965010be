/*
 * Compares the script engine with Lua on four small programs, and times the compiling of a large
 * script. AgainstLua hands each program to TimeOverLua, which loads both versions, runs them in
 * turns through Timed and returns the ratio of their processor times. Those ratios become
 * counters, along with their geometric mean. CompileAndLoad stands apart: it generates its own
 * source and runs none of it.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <ctime>
#include <lua.hpp>
#include <memory>

#include "core/log.h"
#include "script/natives/standard_natives.h"
#include "tests/support/log_capture.h"
#include "tests/support/script_fixture.h"

namespace {

// The same work in both languages, each written the way its users would. Both give the same number.
struct Program {
  const char* name;
  const char* ours;
  const char* lua;
};

// Each pair must return the same integer, or TimeOverLua reports an error. In "loops", x goes 2,
// 3, 3.5, 3.75, 3.875, 3.9375, so both versions first take the branch on the sixth pass, whatever
// their float width. In "members" the Lua arrays start at 1, hence speed = i - 1 and laps[100] for
// laps[99]; the result is 99 * (1 + ... + 2000) = 198,099,000, which still fits 32 bits. In
// "strings" a line has 10 * 9 + 20 * 10 = 290 characters, which makes 290,000 in all.
constexpr Program kPrograms[] = {
    {"calls",
     R"(func i32x Fib(i32x n) { if (n < 2) return n; return Fib(n - 1) + Fib(n - 2); }
        export func i32x Main() { return Fib(25); })",
     R"(local function fib(n) if n < 2 then return n end return fib(n - 1) + fib(n - 2) end
        function Main() return fib(25) end)"},
    {"loops",
     R"(export func i32x Main() {
          var i32x i = 0, sum = 0;
          var f32x x = 0;
          while (i < 300000) {
            sum = (sum + i * 3) % 1009;
            x = x * 0.5 + 2.0;
            if (x > 3.9) sum = sum + 1;
            i = i + 1;
          }
          return sum;
        })",
     R"(function Main()
          local sum, x = 0, 0.0
          for i = 0, 299999 do
            sum = (sum + i * 3) % 1009
            x = x * 0.5 + 2.0
            if x > 3.9 then sum = sum + 1 end
          end
          return sum
        end)"},
    {"members",
     R"(class Horse { var i32x speed, distance; };
        export func i32x Main() {
          var Horse field[], horse;
          var i32x laps[100], i = 0, round = 0;
          field = new Horse[100];
          while (i < 100) { horse = new Horse; horse.speed = i; field[i] = horse; laps[i] = 0; i = i + 1; }
          while (round < 2000) {
            i = 0;
            while (i < 100) {
              horse = field[i];
              horse.distance = horse.distance + horse.speed;
              laps[i] = laps[i] + horse.distance;
              i = i + 1;
            }
            round = round + 1;
          }
          while (i > 0) { i = i - 1; delete field[i]; }
          delete field;
          return laps[99];
        })",
     R"(function Main()
          local field, laps = {}, {}
          for i = 1, 100 do field[i] = {speed = i - 1, distance = 0}; laps[i] = 0 end
          for round = 1, 2000 do
            for i = 1, 100 do
              local horse = field[i]
              horse.distance = horse.distance + horse.speed
              laps[i] = laps[i] + horse.distance
            end
          end
          return laps[100]
        end)"},
    {"strings",
     R"(extern func szx itoa(i32x number);
        extern func i32x strlen(szx text);
        export func i32x Main() {
          var i32x round = 0, total = 0;
          while (round < 1000) {
            var szx line = "";
            var i32x i = 0;
            while (i < 30) { line = line + "horse " + itoa(i) + ", "; i = i + 1; }
            total = total + strlen(line);
            round = round + 1;
          }
          return total;
        })",
     R"(function Main()
          local total = 0
          for round = 1, 1000 do
            local line = ""
            for i = 0, 29 do line = line .. "horse " .. i .. ", " end
            total = total + #line
          end
          return total
        end)"},
};

// Adds the call's processor time to seconds rather than replacing it, so one variable can gather
// many turns. Time spent waiting for other processes is not counted.
template <typename Function>
int64_t Timed(double& seconds, Function function) {
  const std::clock_t start = std::clock();
  const int64_t result = function();
  seconds += static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
  return result;
}

// Our processor time over Lua's. They take turns, so that a busy machine slows both alike.
double TimeOverLua(const Program& program, benchmark::State& state) {
  ScriptFixture script(program.ours);
  const VM_CStdNatives natives(script.Parser());
  const std::unique_ptr<lua_State, decltype(&lua_close)> lua(luaL_newstate(), lua_close);
  // Running the chunk only defines the global Main; a nonzero result means that it failed to
  // compile or run. Loading stays outside the timed calls on both sides.
  if (luaL_dostring(lua.get(), program.lua)) state.SkipWithError("the Lua program does not load");

  double ours = 0;
  double theirs = 0;
  for (int turn = 0; turn < 20; ++turn) {
    const int64_t ourResult = Timed(ours, [&] { return script.Call("Main").GetInt(); });
    const int64_t theirResult = Timed(theirs, [&] {
      // Drops the previous turn's result, which lua_call leaves on the stack, so that the stack
      // does not grow from turn to turn.
      lua_settop(lua.get(), 0);
      lua_getglobal(lua.get(), "Main");
      lua_call(lua.get(), 0, 1);
      return lua_tointeger(lua.get(), -1);
    });
    if (ourResult != theirResult) state.SkipWithError("the two programs disagree");
  }
  // Below 1 our engine is the faster: 0.5 means half of Lua's time.
  return ours / theirs;
}

void AgainstLua(benchmark::State& state) {
  const LogCapture quiet;
  for (auto _ : state) {
    double product = 1;
    for (const Program& program : kPrograms) product *= state.counters[program.name] = TimeOverLua(program, state);
    // A geometric mean lets a ratio of 2 and one of 0.5 cancel out to 1, where an arithmetic mean
    // would give 1.25.
    state.counters["geometric_mean"] = std::pow(product, 1.0 / std::size(kPrograms));
  }
}
BENCHMARK(AgainstLua)->Iterations(1)->Unit(benchmark::kMillisecond);

void CompileAndLoad(benchmark::State& state) {
  constexpr int kFunctions = 3000;
  // Must match the line breaks in the text below, as the "lines" counter is worked out from it:
  // 3000 * 5 = 15,000.
  constexpr int kLinesEach = 5;
  std::string source;
  // Halving the index means that each function calls an earlier one, as F2999 calls F1499; only F0
  // calls itself.
  for (int index = 0; index < kFunctions; ++index) {
    source += FormatText(
        "func i32x F%d(i32x a, szx b) {\n var i32x c = 1;\n while (c < a) c = c * 2 + 1;\n"
        " if (b == \"text\") return F%d(c, b + \"s\");\n}\n",
        index, index / 2);
  }
  const LogCapture quiet;
  // The fixture is a temporary, so each pass also includes its destruction.
  for (auto _ : state) benchmark::DoNotOptimize(ScriptFixture(source).Parser().IsLoaded());
  state.counters["lines"] = kFunctions * kLinesEach;
}
BENCHMARK(CompileAndLoad)->Unit(benchmark::kMillisecond);

}  // namespace

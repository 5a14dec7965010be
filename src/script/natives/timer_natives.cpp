#include "script/natives/timer_natives.h"

#include "core/numbers.h"
#include "script/native_binder.h"
#include "script/natives/time_value.h"
#include "script/natives/timer_lib.h"

namespace {

struct CalendarNative {
  const char* name;
  void (TimeValue::*set)(std::time_t);
  int (TimeValue::*get)() const;
};

constexpr CalendarNative kCalendar[] = {
    {"GetYearFromTime", &TimeValue::SetUtc, &TimeValue::GetYear},
    {"GetMonthFromTime", &TimeValue::SetUtc, &TimeValue::GetMonth},
    {"GetYDayFromTime", &TimeValue::SetUtc, &TimeValue::GetDayOfYear},
    {"GetMDayFromTime", &TimeValue::SetUtc, &TimeValue::GetDayOfMonth},
    {"GetWDayFromTime", &TimeValue::SetUtc, &TimeValue::GetDayOfWeek},
    {"GetHourFromTime", &TimeValue::SetUtc, &TimeValue::GetHour},
    {"GetMinFromTime", &TimeValue::SetUtc, &TimeValue::GetMinute},
    {"GetSecFromTime", &TimeValue::SetUtc, &TimeValue::GetSecond},
    {"GetLocalMDayFromTime", &TimeValue::SetLocal, &TimeValue::GetDayOfMonth},
    {"GetLocalMonthFromTime", &TimeValue::SetLocal, &TimeValue::GetMonth},
    {"GetLocalYearFromTime", &TimeValue::SetLocal, &TimeValue::GetYear},
    {"GetLocalHourFromTime", &TimeValue::SetLocal, &TimeValue::GetHour},
    {"GetLocalMinFromTime", &TimeValue::SetLocal, &TimeValue::GetMinute},
};

template <void (TimeValue::*kSetNow)()>
int32_t Now() {
  TimeValue time;
  (time.*kSetNow)();
  return time.GetSeconds();
}

// Noon by the clock on the wall, in summer too. -1 for a day that 32 bits cannot reach.
int32_t MakeTime(int64_t year, int64_t month, int day) {
  std::tm fields{.tm_hour = 12,
                 .tm_mday = day,
                 .tm_mon = SaturateToInt(month - 1),
                 .tm_year = SaturateToInt(year - TimeValue::kFirstYear),
                 .tm_isdst = -1};
  const std::time_t seconds = std::mktime(&fields);
  return seconds == SaturateToInt(seconds) ? static_cast<int32_t>(seconds) : -1;
}

}  // namespace

TimerNatives::TimerNatives(VM_CParser& parser, TimerLib& timers) {
  const NativeBinder natives(parser);
  natives.Bind("CreateTimer2", timers, &TimerLib::CreateTimer);
  natives.Bind("DestroyTimer", timers, &TimerLib::DestroyTimer);
  natives.Bind("GetPerformanceTimer", GetSeconds);
  natives.Bind("TimeGetTimeInS", GetSeconds);
  natives.Bind("GetLocalTime", Now<&TimeValue::SetNowLocal>);
  natives.Bind("GetSystemTime", Now<&TimeValue::SetNowUtc>);
  for (const CalendarNative& native : kCalendar) {
    natives.Bind(native.name, [native](int seconds) {
      TimeValue time;
      (time.*native.set)(seconds);
      return (time.*native.get)();
    });
  }
  natives.Bind("MakeTime", MakeTime);
}

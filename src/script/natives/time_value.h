#pragma once

#include <cstdint>
#include <ctime>

// A moment, as seconds since 1970 and as a date and a time of day.
class TimeValue {
 public:
  void SetNowUtc() { SetUtc(Now()); }
  void SetNowLocal() { SetLocal(Now()); }
  void SetUtc(std::time_t seconds) {
    seconds_ = static_cast<int32_t>(seconds);
    gmtime_r(&seconds, &fields_);
  }
  void SetLocal(std::time_t seconds) {
    seconds_ = static_cast<int32_t>(seconds);
    localtime_r(&seconds, &fields_);
  }

  int32_t GetSeconds() const { return seconds_; }
  int GetYear() const { return fields_.tm_year + kFirstYear; }
  int GetMonth() const { return fields_.tm_mon + 1; }
  int GetDayOfYear() const { return fields_.tm_yday; }
  int GetDayOfMonth() const { return fields_.tm_mday; }
  int GetDayOfWeek() const { return fields_.tm_wday; }
  int GetHour() const { return fields_.tm_hour; }
  int GetMinute() const { return fields_.tm_min; }
  int GetSecond() const { return fields_.tm_sec; }

  static constexpr int kFirstYear = 1900;

 private:
  static std::time_t Now() { return std::time(nullptr); }

  std::tm fields_{};
  int32_t seconds_ = 0;
};

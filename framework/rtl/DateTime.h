// Date-times of the run-time library.
//
//   TDateTime               days since 30 December 1899 (day 0, a Saturday);
//                           the fraction is the time of day
//   EncodeDate/EncodeTime   parts to a date-time
//   DecodeDate/DecodeTime   a date-time to parts, after the step to the
//                           nearest whole millisecond
//   DayOfWeek               1 Sunday ... 7 Saturday
//   Now                     the current date-time, read through a clock that
//                           tests can replace
//
// The range is the Gregorian calendar from 1 January 0001 to 31 December
// 9999. Before day 0 the whole part counts back and the fraction's magnitude
// is still the time of day (-1.25 is 29 December 1899 06:00).
#pragma once

#include <cstdint>
#include <functional>

using TDateTime = double;

inline constexpr std::int64_t kMSecsPerDay = 24 * 60 * 60 * 1000;

// Raises EConvertError when the date does not exist in years 1 to 9999.
TDateTime EncodeDate(std::uint16_t Year, std::uint16_t Month, std::uint16_t Day);
// Raises EConvertError unless Hour < 24, Min < 60, Sec < 60 and MSec < 1000.
TDateTime EncodeTime(std::uint16_t Hour, std::uint16_t Min, std::uint16_t Sec, std::uint16_t MSec);

// Both first take the instant to the nearest whole millisecond (an exact half
// to the even count), so 23:59:59.9996 decodes as midnight of the next day.
// An instant outside the range (or not a number) decodes as all zeros.
void DecodeDate(TDateTime DateTime, std::uint16_t& Year, std::uint16_t& Month, std::uint16_t& Day);
void DecodeTime(TDateTime DateTime, std::uint16_t& Hour, std::uint16_t& Min, std::uint16_t& Sec,
                std::uint16_t& MSec);

// 1 for Sunday to 7 for Saturday, of the date that DecodeDate gives; 0 for an
// instant outside the range.
int DayOfWeek(TDateTime DateTime);

// Whether the Gregorian calendar gives that year a 29 February.
bool IsLeapYear(int Year);
// The days of a month (1 to 12) of that year; 31 for any other month.
int DaysInAMonth(int Year, int Month);

// The clock behind Now. The system clock gives the current date-time in UTC,
// so that an elapsed time never jumps when daylight saving time begins or
// ends.
using TClock = std::function<TDateTime()>;
TDateTime Now();
TDateTime SystemClock();
// Installs a clock (an empty one puts the system clock back) and returns the
// one it replaces.
TClock SetClock(TClock clock);

// Installs a clock for the lifetime of the object, then puts the previous
// one back.
class TScopedClock {
public:
    explicit TScopedClock(TClock clock) : previous_(SetClock(std::move(clock))) {}
    TScopedClock(const TScopedClock&) = delete;
    TScopedClock& operator=(const TScopedClock&) = delete;
    ~TScopedClock() { SetClock(std::move(previous_)); }

private:
    TClock previous_;
};

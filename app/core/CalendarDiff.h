// The timer window's calendar arithmetic, free of any window.
//
//   TDateDiff        the calendar difference between two instants
//   ChopOffMillisec  an instant cut to the whole second
//   YearHasLeapDay   whether a year's February has 29 days, by the rule that
//                    also drops the leap day of years divisible by 4000
//   computedatediff  fills a TDateDiff
#pragma once

#include <cstdint>

#include "framework/rtl/DateTime.h"

struct TDateDiff {
    std::int32_t Years = 0;
    std::int32_t Months = 0;   // beyond the years, 0 to 11
    std::int32_t Days = 0;     // beyond the months, 0 to 30
    std::int32_t Hours = 0;
    std::int32_t Minutes = 0;
    std::int32_t Seconds = 0;
    double TotalSeconds = 0;   // whole seconds of the span
    double TotalMinutes = 0;
    double TotalHours = 0;
    double Weeks = 0;
    double TotalDays = 0;      // midnights between the two instants
    bool Negative = false;     // the second instant was the later one
};

// Drops the milliseconds; only an instant within half a millisecond below a
// whole second counts as that second. Raises EConvertError for an instant
// outside years 1 to 9999.
TDateTime ChopOffMillisec(TDateTime Value);

bool YearHasLeapDay(std::int32_t Year);

// Breaks the span between the two instants down into calendar fields and
// totals, whichever order they come in. Every field is written.
void computedatediff(TDateDiff& Diff, TDateTime First, TDateTime Second);

#include "app/core/CalendarDiff.h"

#include <cmath>

#include "framework/rtl/System.h"

namespace {

struct TParts {
    std::uint16_t year, month, day, hour, minute, second, msec;
};

TParts Decode(TDateTime t)
{
    TParts p{};
    DecodeDate(t, p.year, p.month, p.day);
    DecodeTime(t, p.hour, p.minute, p.second, p.msec);
    return p;
}

}  // namespace

TDateTime ChopOffMillisec(TDateTime Value)
{
    const TParts p = Decode(Value);
    const TDateTime date = EncodeDate(p.year, p.month, p.day);
    const TDateTime time = EncodeTime(p.hour, p.minute, p.second, 0);
    // Before day 0 the time of day counts away from zero.
    return date < 0 ? date - time : date + time;
}

bool YearHasLeapDay(std::int32_t Year)
{
    return Year % 4000 != 0 && IsLeapYear(Year);
}

void computedatediff(TDateDiff& Diff, TDateTime First, TDateTime Second)
{
    Diff.Negative = Second > First;
    const TDateTime later = Diff.Negative ? Second : First;
    const TDateTime earlier = Diff.Negative ? First : Second;

    const TParts a = Decode(later);
    const TParts b = Decode(earlier);
    Diff.Years = a.year - b.year;
    Diff.Months = a.month - b.month;
    Diff.Days = a.day - b.day;
    Diff.Hours = a.hour - b.hour;
    Diff.Minutes = a.minute - b.minute;
    Diff.Seconds = a.second - b.second;

    // One borrow each, from the seconds up.
    std::int32_t laterDay = a.day;
    if (Diff.Seconds < 0) {
        Diff.Seconds += 60;
        --Diff.Minutes;
    }
    if (Diff.Minutes < 0) {
        Diff.Minutes += 60;
        --Diff.Hours;
    }
    if (Diff.Hours < 0) {
        Diff.Hours += 24;
        --Diff.Days;
        --laterDay;
    }
    if (Diff.Days < 0) {
        // The month's length in the calendar that decoded the instant: it
        // gives years divisible by 4000 a 29 February, and 28 days there
        // would leave a negative day count.
        Diff.Days = DaysInAMonth(b.year, b.month) - b.day + laterDay;
        --Diff.Months;
    }
    if (Diff.Months < 0) {
        Diff.Months += 12;
        --Diff.Years;
    }

    // The span taken to the whole millisecond first, so that a time of day
    // that no double holds exactly does not lose a unit to truncation. All in
    // floating point: any pair of instants, however far apart, is defined.
    const double msecs = std::nearbyint((later - earlier) * static_cast<double>(kMSecsPerDay));
    Diff.TotalSeconds = Int(msecs / 1000);
    Diff.TotalMinutes = Int(msecs / 60000);
    Diff.TotalHours = Int(msecs / 3600000);

    Diff.Weeks = Int(Int(msecs / static_cast<double>(kMSecsPerDay)) / 7);
    const int laterDow = DayOfWeek(later);
    const int earlierDow = DayOfWeek(earlier);
    if (laterDow > 1 && earlierDow < 7 && laterDow < earlierDow)
        Diff.Weeks += 1;

    Diff.TotalDays = Int(later) - Int(earlier);
}

#include "framework/rtl/DateTime.h"

#include <chrono>
#include <cmath>
#include <optional>

#include "framework/rtl/SysUtils.h"

namespace {

constexpr std::int64_t kMinDay = -693593;   // 1 January 0001
constexpr std::int64_t kMaxDay = 2958465;   // 31 December 9999
constexpr std::int64_t kUnixEpoch = 25569;  // 1 January 1970

// An instant taken to the nearest whole millisecond: the day (the whole part,
// toward zero) and the milliseconds into that day.
struct TStamp {
    std::int64_t day;
    std::int64_t msec;
};

// The whole milliseconds nearest to the instant t (in days), an exact half to
// the even count. The product t * kMSecsPerDay is a double, rounded, and can
// land on a half the instant is only near (up to 0.24 us off for dates of our
// time, 15 us near 9999); fma gives the product's rounding error exactly, and
// its sign tells which side of the half the instant is on. The product never
// lands past a half, since in range every half is a double.
double NearestMSecs(TDateTime t)
{
    const double perDay = static_cast<double>(kMSecsPerDay);
    const double product = t * perDay;
    // The default rounding mode takes an exact half to the even count.
    double msecs = std::nearbyint(product);
    const double beyond = product - msecs;  // exact, the two being this close
    if (std::fabs(beyond) == 0.5) {
        const double error = std::fma(t, perDay, -product);  // exact instant minus product
        if ((error > 0 && beyond > 0) || (error < 0 && beyond < 0))
            msecs += 2 * beyond;  // past the half: the neighbour on the far side
    }
    return msecs;
}

std::optional<TStamp> ToStamp(TDateTime t)
{
    // The first test also turns NaN away, before any conversion to integer.
    if (!(t > static_cast<double>(kMinDay - 1) && t < static_cast<double>(kMaxDay + 1)))
        return std::nullopt;
    const auto msecs = static_cast<std::int64_t>(NearestMSecs(t));
    const std::int64_t day = msecs / kMSecsPerDay;
    if (day < kMinDay || day > kMaxDay)
        return std::nullopt;
    const std::int64_t rest = msecs % kMSecsPerDay;
    return TStamp{day, rest < 0 ? -rest : rest};
}

// Days between 1 January 1970 and a proleptic Gregorian date.
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d)
{
    y -= m <= 2 ? 1 : 0;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void CivilFromDays(std::int64_t z, std::int64_t& y, unsigned& m, unsigned& d)
{
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y = static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2 ? 1 : 0);
}

TClock& CurrentClock()
{
    static TClock clock;
    return clock;
}

}  // namespace

bool IsLeapYear(int Year)
{
    return Year % 4 == 0 && (Year % 100 != 0 || Year % 400 == 0);
}

int DaysInAMonth(int Year, int Month)
{
    switch (Month) {
    case 4: case 6: case 9: case 11:
        return 30;
    case 2:
        return IsLeapYear(Year) ? 29 : 28;
    default:
        return 31;
    }
}

TDateTime EncodeDate(std::uint16_t Year, std::uint16_t Month, std::uint16_t Day)
{
    if (Year < 1 || Year > 9999 || Month < 1 || Month > 12 || Day < 1 || Day > DaysInAMonth(Year, Month))
        throw EConvertError("Invalid argument to date encode");
    return static_cast<double>(DaysFromCivil(Year, Month, Day) + kUnixEpoch);
}

TDateTime EncodeTime(std::uint16_t Hour, std::uint16_t Min, std::uint16_t Sec, std::uint16_t MSec)
{
    if (Hour >= 24 || Min >= 60 || Sec >= 60 || MSec >= 1000)
        throw EConvertError("Invalid argument to time encode");
    const std::int64_t msecs = Hour * 3600000LL + Min * 60000LL + Sec * 1000LL + MSec;
    return static_cast<double>(msecs) / static_cast<double>(kMSecsPerDay);
}

void DecodeDate(TDateTime DateTime, std::uint16_t& Year, std::uint16_t& Month, std::uint16_t& Day)
{
    Year = Month = Day = 0;
    const auto stamp = ToStamp(DateTime);
    if (!stamp)
        return;
    std::int64_t y = 0;
    unsigned m = 0;
    unsigned d = 0;
    CivilFromDays(stamp->day - kUnixEpoch, y, m, d);
    Year = static_cast<std::uint16_t>(y);
    Month = static_cast<std::uint16_t>(m);
    Day = static_cast<std::uint16_t>(d);
}

void DecodeTime(TDateTime DateTime, std::uint16_t& Hour, std::uint16_t& Min, std::uint16_t& Sec,
                std::uint16_t& MSec)
{
    Hour = Min = Sec = MSec = 0;
    const auto stamp = ToStamp(DateTime);
    if (!stamp)
        return;
    const std::int64_t ms = stamp->msec;
    Hour = static_cast<std::uint16_t>(ms / 3600000);
    Min = static_cast<std::uint16_t>(ms / 60000 % 60);
    Sec = static_cast<std::uint16_t>(ms / 1000 % 60);
    MSec = static_cast<std::uint16_t>(ms % 1000);
}

int DayOfWeek(TDateTime DateTime)
{
    const auto stamp = ToStamp(DateTime);
    if (!stamp)
        return 0;
    // Day 0 is a Saturday (7), day 1 a Sunday (1).
    const std::int64_t r = ((stamp->day - 1) % 7 + 7) % 7;
    return static_cast<int>(r) + 1;
}

TDateTime SystemClock()
{
    using namespace std::chrono;
    const auto us = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
    return static_cast<double>(kUnixEpoch) + static_cast<double>(us) / (static_cast<double>(kMSecsPerDay) * 1000);
}

TDateTime Now()
{
    const TClock& clock = CurrentClock();
    return clock ? clock() : SystemClock();
}

TClock SetClock(TClock clock)
{
    TClock previous = std::move(CurrentClock());
    CurrentClock() = std::move(clock);
    return previous;
}

#include "framework/rtl/DateTime.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>
#include <sstream>

#include "framework/rtl/SysUtils.h"

namespace {

struct TDate {
    std::uint16_t year, month, day;
};
struct TTime {
    std::uint16_t hour, min, sec, msec;
};

TDate DateOf(TDateTime t)
{
    TDate d{};
    DecodeDate(t, d.year, d.month, d.day);
    return d;
}

TTime TimeOf(TDateTime t)
{
    TTime d{};
    DecodeTime(t, d.hour, d.min, d.sec, d.msec);
    return d;
}

struct DecodeCase {
    double t;
    TDate date;
    TTime time;
};

void ExpectDecodes(const DecodeCase& c)
{
    std::ostringstream at;
    at << std::hexfloat << c.t;
    SCOPED_TRACE(at.str());
    const TDate d = DateOf(c.t);
    const TTime t = TimeOf(c.t);
    EXPECT_EQ(d.year, c.date.year);
    EXPECT_EQ(d.month, c.date.month);
    EXPECT_EQ(d.day, c.date.day);
    EXPECT_EQ(t.hour, c.time.hour);
    EXPECT_EQ(t.min, c.time.min);
    EXPECT_EQ(t.sec, c.time.sec);
    EXPECT_EQ(t.msec, c.time.msec);
}

// A time of day on a day number: before day 0 the fraction counts away from
// zero.
double On(double dayNumber, double fraction)
{
    return dayNumber < 0 ? dayNumber - fraction : dayNumber + fraction;
}

struct DayCase {
    TDate date;
    double number;
    int dayOfWeek;
};

// Day numbers across the range; day 0 is a Saturday.
const DayCase kDays[] = {
    {{1899, 12, 30}, 0, 7},
    {{1899, 12, 31}, 1, 1},
    {{1900, 1, 1}, 2, 2},
    {{1900, 3, 1}, 61, 5},
    {{1970, 1, 1}, 25569, 5},
    {{2000, 2, 29}, 36585, 3},
    {{2024, 1, 1}, 45292, 2},
    {{2024, 2, 29}, 45351, 5},
    {{4000, 2, 29}, 767070, 3},
    {{1, 1, 1}, -693593, 2},
    {{1899, 12, 29}, -1, 6},
    {{9999, 12, 31}, 2958465, 6},
};

TEST(DateTime, EncodeAndDecodeDayNumbers)
{
    for (const auto& c : kDays) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(EncodeDate(c.date.year, c.date.month, c.date.day), c.number);
        const TDate back = DateOf(On(c.number, 0.5));
        EXPECT_EQ(back.year, c.date.year);
        EXPECT_EQ(back.month, c.date.month);
        EXPECT_EQ(back.day, c.date.day);
        EXPECT_EQ(DayOfWeek(On(c.number, 0.75)), c.dayOfWeek);
    }
}

TEST(DateTime, EveryDayRoundTrips)
{
    // Walks the whole calendar: each day number decodes to a date that
    // encodes back to it, and consecutive days follow each other.
    TDate previous = DateOf(-693593);
    for (int n = -693592; n <= 2958465; ++n) {
        const TDate d = DateOf(n);
        ASSERT_EQ(EncodeDate(d.year, d.month, d.day), n);
        ASSERT_TRUE(d.day == previous.day + 1 || d.day == 1) << n;
        previous = d;
    }
}

TEST(DateTime, EncodeTimeIsMillisecondsOverTheDay)
{
    EXPECT_EQ(EncodeTime(6, 0, 0, 0), 0.25);
    EXPECT_EQ(EncodeTime(12, 0, 0, 0), 0.5);
    EXPECT_EQ(EncodeTime(14, 3, 27, 800), 0.585738425925926);   // 50607800 ms
    EXPECT_EQ(EncodeTime(23, 59, 59, 999), 0.999999988425926);  // 86399999 ms
}

TEST(DateTime, DecodeStepsToTheNearestMillisecond)
{
    const double day = EncodeDate(2023, 12, 31);
    const DecodeCase cases[] = {
        {day + EncodeTime(14, 3, 27, 800), {2023, 12, 31}, {14, 3, 27, 800}},
        {day + (EncodeTime(14, 3, 27, 999) + 0.4 / 86400000), {2023, 12, 31}, {14, 3, 27, 999}},
        {day + (EncodeTime(14, 3, 27, 999) + 0.6 / 86400000), {2023, 12, 31}, {14, 3, 28, 0}},
        {day + (EncodeTime(23, 59, 59, 999) + 0.6 / 86400000), {2024, 1, 1}, {0, 0, 0, 0}},
        // Exact halves (binary fractions of the day) go to the even count.
        {1.0 / 2048, {1899, 12, 30}, {0, 0, 42, 188}},   // 42187.5 ms
        {3.0 / 2048, {1899, 12, 30}, {0, 2, 6, 562}},    // 126562.5 ms
        // Before day 0 the fraction still counts the time of day.
        {-1.25, {1899, 12, 29}, {6, 0, 0, 0}},
    };
    for (const auto& c : cases)
        ExpectDecodes(c);
}

// No double is an exact half millisecond here, but the product of the two
// doubles either side of one with the milliseconds of a day can round onto
// the half; the instant's own side of the half decides.
TEST(DateTime, DecodeTakesTheSideOfAHalfMillisecondTheInstantIsOn)
{
    constexpr double kDown = -std::numeric_limits<double>::infinity();
    constexpr double kUp = std::numeric_limits<double>::infinity();
    const DecodeCase cases[] = {
        // 30 December 1899 23:59:59.9995, and 23:59:59.9985
        {0x1.ffffffce4a2bcp-1, {1899, 12, 30}, {23, 59, 59, 999}},
        {std::nextafter(0x1.ffffffce4a2bcp-1, kUp), {1899, 12, 31}, {0, 0, 0, 0}},
        {std::nextafter(0x1.ffffff6ade835p-1, kDown), {1899, 12, 30}, {23, 59, 59, 998}},
        {0x1.ffffff6ade835p-1, {1899, 12, 30}, {23, 59, 59, 999}},
        // 31 December 9999 23:59:57.9995, and 23:59:59.9985
        {0x1.69240ffff3dc5p+21, {9999, 12, 31}, {23, 59, 57, 999}},
        {std::nextafter(0x1.69240ffff3dc5p+21, kUp), {9999, 12, 31}, {23, 59, 58, 0}},
        {std::nextafter(0x1.69240ffffffdbp+21, kDown), {9999, 12, 31}, {23, 59, 59, 998}},
        {0x1.69240ffffffdbp+21, {9999, 12, 31}, {23, 59, 59, 999}},
        // 29 December 1899 23:59:59.9995: past it is day -2's midnight
        {-0x1.ffffffe72515ep+0, {1899, 12, 29}, {23, 59, 59, 999}},
        {std::nextafter(-0x1.ffffffe72515ep+0, kDown), {1899, 12, 28}, {0, 0, 0, 0}},
        // 1 January 0001 23:59:59.9995: past it is out of the range
        {-0x1.52ab3ffffffcep+19, {1, 1, 1}, {23, 59, 59, 999}},
        {std::nextafter(-0x1.52ab3ffffffcep+19, kDown), {0, 0, 0}, {0, 0, 0, 0}},
    };
    for (const auto& c : cases)
        ExpectDecodes(c);
}

TEST(DateTime, OutOfRangeDecodesAsZeros)
{
    const double cases[] = {
        -693594,                                       // 31 December of year 0
        2958466,                                       // 1 January 10000
        2958465 + EncodeTime(23, 59, 59, 999) + 0.6 / 86400000,  // rounds into 10000
        1e300, -1e300,
        std::numeric_limits<double>::infinity(),
        -std::numeric_limits<double>::infinity(),
        std::numeric_limits<double>::quiet_NaN(),
    };
    for (const double t : cases) {
        SCOPED_TRACE(t);
        const TDate d = DateOf(t);
        const TTime tm = TimeOf(t);
        EXPECT_EQ(d.year + d.month + d.day, 0);
        EXPECT_EQ(tm.hour + tm.min + tm.sec + tm.msec, 0);
        EXPECT_EQ(DayOfWeek(t), 0);
    }
}

TEST(DateTime, EncodeRefusesWhatDoesNotExist)
{
    const TDate badDates[] = {
        {0, 1, 1}, {10000, 1, 1}, {2024, 0, 1}, {2024, 13, 1}, {2024, 1, 0},
        {2024, 1, 32}, {2023, 2, 29}, {1900, 2, 29}, {2024, 4, 31}, {65535, 65535, 65535},
    };
    for (const auto& d : badDates)
        EXPECT_THROW(EncodeDate(d.year, d.month, d.day), EConvertError) << d.year << "-" << d.month << "-" << d.day;
    const TTime badTimes[] = {{24, 0, 0, 0}, {0, 60, 0, 0}, {0, 0, 60, 0}, {0, 0, 0, 1000}};
    for (const auto& t : badTimes)
        EXPECT_THROW(EncodeTime(t.hour, t.min, t.sec, t.msec), EConvertError);
}

TEST(DateTime, LeapYearsOfTheCalendar)
{
    for (const int year : {1900, 2023, 2100})
        EXPECT_FALSE(IsLeapYear(year)) << year;
    for (const int year : {2000, 2024, 2400, 4000, 8000})
        EXPECT_TRUE(IsLeapYear(year)) << year;
}

TEST(DateTime, NowReadsTheInstalledClock)
{
    const double fake = EncodeDate(2024, 3, 14) + EncodeTime(14, 3, 27, 800);
    {
        TScopedClock clock([&] { return fake; });
        EXPECT_EQ(Now(), fake);
    }
    EXPECT_NE(Now(), fake);
}

TEST(DateTime, SystemClockIsUtc)
{
    using namespace std::chrono;
    const auto seconds = duration_cast<std::chrono::seconds>(system_clock::now().time_since_epoch()).count();
    const double expected = 25569 + static_cast<double>(seconds) / 86400;
    EXPECT_NEAR(SystemClock(), expected, 5.0 / 86400);
    EXPECT_NEAR(Now(), expected, 5.0 / 86400);
}

}  // namespace

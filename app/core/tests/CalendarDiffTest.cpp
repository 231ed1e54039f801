#include "app/core/CalendarDiff.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>

#include "framework/rtl/DateTime.h"

namespace {

TDateTime At(std::uint16_t year, std::uint16_t month, std::uint16_t day, std::uint16_t hour, std::uint16_t min,
             std::uint16_t sec, std::uint16_t msec = 0)
{
    return EncodeDate(year, month, day) + EncodeTime(hour, min, sec, msec);
}

constexpr double kMSec = 1.0 / 86400000;

struct ChopCase {
    const char* name;
    TDateTime value;
    TDateTime expected;
};

TEST(ChopOffMillisec, DropsTheMillisecondsAfterRounding)
{
    const ChopCase cases[] = {
        {"800 ms dropped", At(2024, 3, 14, 14, 3, 27, 800), At(2024, 3, 14, 14, 3, 27)},
        {"27.9994 stays", At(2024, 3, 14, 14, 3, 27, 999) + 0.4 * kMSec, At(2024, 3, 14, 14, 3, 27)},
        {"27.9996 is 28", At(2024, 3, 14, 14, 3, 27, 999) + 0.6 * kMSec, At(2024, 3, 14, 14, 3, 28)},
        {"into the new year", At(2023, 12, 31, 23, 59, 59, 999) + 0.6 * kMSec, At(2024, 1, 1, 0, 0, 0)},
        {"whole second unchanged", At(2024, 3, 14, 14, 3, 27), At(2024, 3, 14, 14, 3, 27)},
        // 29 December 1899 06:00:00.300: the time counts away from zero.
        {"before day 0", -1.25 - 300 * kMSec, -1.25},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChopOffMillisec(c.value), c.expected) << c.name;
}

TEST(YearHasLeapDay, FourHundredAndFourThousandYearRules)
{
    struct Case {
        std::int32_t year;
        bool leap;
    };
    const Case cases[] = {
        {1900, false}, {2023, false}, {2100, false}, {4000, false}, {8000, false},
        {2000, true}, {2024, true}, {2400, true}, {-4, true}, {-100, false}, {INT32_MIN, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(YearHasLeapDay(c.year), c.leap) << c.year;
}

struct DiffCase {
    TDateTime first, second;
    std::int32_t years, months, days, hours, minutes, seconds;
    bool negative;
    double totalSeconds, totalMinutes, totalHours, weeks, totalDays;
};

std::ostream& operator<<(std::ostream& os, const DiffCase& c)
{
    return os << "first " << c.first << ", second " << c.second;
}

class ComputeDateDiff : public ::testing::TestWithParam<DiffCase> {};

TEST_P(ComputeDateDiff, FillsEveryField)
{
    const DiffCase& c = GetParam();
    TDateDiff d;
    d.Years = d.Months = d.Days = d.Hours = d.Minutes = d.Seconds = -99;
    d.TotalSeconds = d.TotalMinutes = d.TotalHours = d.Weeks = d.TotalDays = -99;
    d.Negative = !c.negative;
    computedatediff(d, c.first, c.second);
    EXPECT_EQ(d.Years, c.years);
    EXPECT_EQ(d.Months, c.months);
    EXPECT_EQ(d.Days, c.days);
    EXPECT_EQ(d.Hours, c.hours);
    EXPECT_EQ(d.Minutes, c.minutes);
    EXPECT_EQ(d.Seconds, c.seconds);
    EXPECT_EQ(d.Negative, c.negative);
    EXPECT_EQ(d.TotalSeconds, c.totalSeconds);
    EXPECT_EQ(d.TotalMinutes, c.totalMinutes);
    EXPECT_EQ(d.TotalHours, c.totalHours);
    EXPECT_EQ(d.Weeks, c.weeks);
    EXPECT_EQ(d.TotalDays, c.totalDays);
}

//                 Y  M   D   h   m   s  neg    tot s     tot m  tot h  wk  days
INSTANTIATE_TEST_SUITE_P(Table, ComputeDateDiff, ::testing::Values(
    // Every borrow; January's 31 days: 31 - 30 + (2 - 1) = 2; Tuesday to Friday.
    DiffCase{At(2024, 2, 2, 3, 10, 5), At(2024, 1, 30, 22, 15, 40),
                   0, 0,  2,  4, 54, 25, false, 190465,   3174,  52,   0,  3},
    // The same two instants in the reverse order.
    DiffCase{At(2024, 1, 30, 22, 15, 40), At(2024, 2, 2, 3, 10, 5),
                   0, 0,  2,  4, 54, 25, true,  190465,   3174,  52,   0,  3},
    // Across midnight and the year.
    DiffCase{At(2024, 1, 1, 0, 0, 10), At(2023, 12, 31, 23, 59, 50),
                   0, 0,  0,  0,  0, 20, false, 20,       0,     0,    0,  1},
    // 100 hours; 12:00 and 08:00 are no exact doubles, yet no unit is lost.
    DiffCase{At(2024, 3, 14, 12, 0, 0), At(2024, 3, 10, 8, 0, 0),
                   0, 0,  4,  4,  0,  0, false, 360000,   6000,  100,  0,  4},
    // Leap February: 29 - 28 + (1 - 1) = 1.
    DiffCase{At(2024, 3, 1, 6, 0, 0), At(2024, 2, 28, 20, 0, 0),
                   0, 0,  1, 10,  0,  0, false, 122400,   2040,  34,   0,  2},
    // February of 28 days.
    DiffCase{At(2023, 3, 1, 6, 0, 0), At(2023, 2, 28, 20, 0, 0),
                   0, 0,  0, 10,  0,  0, false, 36000,    600,   10,   0,  1},
    // A 29-day span borrows January's 31 days.
    DiffCase{At(2023, 3, 1, 12, 0, 0), At(2023, 1, 31, 12, 0, 0),
                   0, 1,  1,  0,  0,  0, false, 2505600,  41760, 696,  4,  29},
    DiffCase{At(2024, 2, 16, 10, 30, 0), At(2024, 1, 15, 9, 0, 0),
                   0, 1,  1,  1, 30,  0, false, 2770200,  46170, 769,  4,  32},
    // March's 31 days: 31 - 10 + (10 - 1) = 30.
    DiffCase{At(2025, 3, 10, 12, 0, 0), At(2024, 3, 10, 12, 0, 1),
                   0, 11, 30, 23, 59, 59, false, 31535999, 525599, 8759, 52, 365},
    // Equal instants.
    DiffCase{At(2024, 2, 5, 9, 0, 0), At(2024, 2, 5, 9, 0, 0),
                   0, 0,  0,  0,  0,  0, false, 0,        0,     0,    0,  0},
    // Weeks and the day of the week: Friday to Monday adds one.
    DiffCase{At(2024, 2, 5, 9, 0, 0), At(2024, 2, 2, 18, 0, 0),
                   0, 0,  2, 15,  0,  0, false, 226800,   3780,  63,   1,  3},
    // The earlier is a Saturday.
    DiffCase{At(2024, 2, 5, 9, 0, 0), At(2024, 2, 3, 18, 0, 0),
                   0, 0,  1, 15,  0,  0, false, 140400,   2340,  39,   0,  2},
    // The later is a Sunday.
    DiffCase{At(2024, 2, 4, 9, 0, 0), At(2024, 2, 2, 18, 0, 0),
                   0, 0,  1, 15,  0,  0, false, 140400,   2340,  39,   0,  2},
    // Nine whole days make one week, and one more.
    DiffCase{At(2024, 2, 12, 9, 0, 0), At(2024, 2, 2, 18, 0, 0),
                   0, 0,  9, 15,  0,  0, false, 831600,   13860, 231,  2,  10},
    // The calendar gives February 4000 its 29th day: 23 hours, not -1 days.
    DiffCase{At(4000, 3, 1, 9, 0, 0), At(4000, 2, 29, 10, 0, 0),
                   0, 0,  0, 23,  0,  0, false, 82800,    1380,  23,   0,  1},
    DiffCase{At(4000, 3, 1, 9, 0, 0), At(4000, 2, 28, 10, 0, 0),
                   0, 0,  1, 23,  0,  0, false, 169200,   2820,  47,   0,  2},
    // The span is a double: 31 December 9999 23:59:58.9995 and 22.6 us, less
    // 20.1 us (2^-32 days, half a unit of its last bit), lies midway between
    // two doubles and goes to the even one, 17.6 us short of the half
    // millisecond: a second short of the fields. 80-bit intermediates would
    // keep the exact span and give 255611462399.
    DiffCase{0x1.69240ffff9eddp+21, 0x1p-32,
                   8100, 0, 1, 23, 59, 59, false, 255611462398, 4260191039, 71003183, 422637, 2958465}));

TEST(ComputeDateDiffOutOfRange, StaysDefined)
{
    // Nothing here comes from a clock; what matters is that no input leads to
    // undefined behaviour (the sanitizer build checks) and nothing throws.
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const TDateTime values[] = {0, -1e300, 1e300, inf, -inf, nan, 2958466, -693594, 45292.5};
    for (const TDateTime a : values) {
        for (const TDateTime b : values) {
            TDateDiff d;
            EXPECT_NO_THROW(computedatediff(d, a, b)) << a << " " << b;
            EXPECT_EQ(d.Negative, b > a);
        }
    }
}

}  // namespace

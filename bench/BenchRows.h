// What every benchmark shares: a clock, the median, and the one line format
// that scripts/bench collects into its table.
//
//   row|<figure>|<this program>|<floor>|<ratio>|<goal>[|<verdict>]
//
// A benchmark prints one such line per figure (anything else it prints is
// detail for a reader of its own output). Without a verdict scripts/bench
// judges a goal of the form "<= 1.30" by the ratio; a goal of any other
// form comes with the benchmark's own verdict ("met", "missed").
#pragma once

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <vector>

class Stopwatch {
public:
    Stopwatch() { QueryPerformanceFrequency(&frequency_); }
    LONGLONG Now() const
    {
        LARGE_INTEGER t;
        QueryPerformanceCounter(&t);
        return t.QuadPart;
    }
    double Microseconds(LONGLONG from, LONGLONG to) const
    {
        return 1e6 * static_cast<double>(to - from) / static_cast<double>(frequency_.QuadPart);
    }

private:
    LARGE_INTEGER frequency_;
};

inline double Median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// goal: the ratio to stay within ("<= 1.10"), or what the row is there for
// ("reference").
inline void PrintRow(const char* figure, double program, double floor, const char* unit, const char* goal)
{
    std::printf("row|%s|%.1f %s|%.1f %s|%.2f|%s\n", figure, program, unit, floor, unit,
                floor > 0 ? program / floor : 0.0, goal);
    std::fflush(stdout);
}

// A row whose cells the benchmark has written itself, with its verdict
// (empty: scripts/bench judges the ratio). A ratio below 0 shows as "-":
// there is none (a floor of 0).
inline void PrintRowCells(const char* figure, const char* program, const char* floor, double ratio, const char* goal,
                          const char* verdict = "")
{
    char ratioText[32] = "-";
    if (ratio >= 0)
        std::snprintf(ratioText, sizeof ratioText, "%.2f", ratio);
    std::printf("row|%s|%s|%s|%s|%s%s%s\n", figure, program, floor, ratioText, goal, *verdict ? "|" : "", verdict);
    std::fflush(stdout);
}

// What every benchmark shares: a clock, the median, and the one line format
// that scripts/bench collects into its table.
//
//   row|<figure>|<this program>|<floor>|<ratio>|<goal>
//
// A benchmark prints one such line per figure (anything else it prints is
// detail for a reader of its own output).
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

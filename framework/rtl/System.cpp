#include "framework/rtl/System.h"

#include <cmath>

#include "framework/rtl/SysUtils.h"

namespace {

std::uint32_t seed = 0;

// Steps the generator and returns the new state.
std::uint32_t NextSeed()
{
    seed = seed * 134775813u + 1u;
    return seed;
}

}  // namespace

double Int(double X)
{
    return std::trunc(X);
}

std::int64_t Trunc(double X)
{
    // 2^63 is exact in a double; the range check also turns NaN away.
    constexpr double kLimit = 9223372036854775808.0;
    if (!(X >= -kLimit && X < kLimit))
        throw EInvalidOp("Invalid floating point operation");
    return static_cast<std::int64_t>(X);
}

int Random(int Range)
{
    const std::uint64_t next = NextSeed();
    if (Range <= 0)
        return 0;
    return static_cast<int>((next * static_cast<std::uint64_t>(Range)) >> 32);
}

double Random()
{
    return static_cast<double>(NextSeed()) / 4294967296.0;
}

std::uint32_t RandSeed()
{
    return seed;
}

void SetRandSeed(std::uint32_t value)
{
    seed = value;
}

// Arithmetic of the run-time library.
//
//   Int      the whole part of a floating-point value, toward zero
//   Trunc    the same as a 64-bit integer
//   Random   the program's one random generator
#pragma once

#include <cstdint>

double Int(double X);
// Raises EInvalidOp for NaN, an infinity or a value beyond the 64-bit range.
std::int64_t Trunc(double X);

// A 32-bit linear congruential generator. The program never seeds it, so
// every run draws the same sequence; tests may set the seed to start over.
// Random(Range) is in 0 .. Range-1 (0 when Range is not positive), Random()
// in [0, 1).
int Random(int Range);
double Random();
std::uint32_t RandSeed();
void SetRandSeed(std::uint32_t seed);

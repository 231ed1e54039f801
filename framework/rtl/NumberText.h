// Whole numbers as text.
//
//   TryStrToInt   the whole text to a signed 32-bit integer, or false
//   StrToIntDef   the same with a default for any text that is no number
//   IntToStr      signed decimal, "-" before a negative number
//
// A number is: leading blanks, an optional "+" or "-", then either decimal
// digits within the signed 32-bit range, or, after "$", "x" or "0x" (x in
// either case), hexadecimal digits (either case) of a value up to 32 bits.
// The hexadecimal value is the 32-bit pattern read as a signed integer
// ("$FFFFFFFF" is -1); a "-" before it negates that pattern modulo 2^32
// ("-$10" is -16, "-$80000000" is the lowest integer). Nothing may follow the
// digits, not even a blank.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

bool TryStrToInt(std::string_view S, std::int32_t& Value);
std::int32_t StrToIntDef(std::string_view S, std::int32_t Default);
std::string IntToStr(std::int64_t Value);

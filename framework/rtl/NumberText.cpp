#include "framework/rtl/NumberText.h"

namespace {

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Reads the digits that make up all of `digits`, in unsigned arithmetic so
// that no overflow can happen; false when one is no digit or the value
// passes `limit`.
bool ReadDigits(std::string_view digits, unsigned base, std::uint64_t limit, std::uint64_t& value)
{
    if (digits.empty())
        return false;
    value = 0;
    for (const char c : digits) {
        const int d = HexDigit(c);
        if (d < 0 || static_cast<unsigned>(d) >= base)
            return false;
        value = value * base + static_cast<unsigned>(d);
        if (value > limit)
            return false;
    }
    return true;
}

}  // namespace

bool TryStrToInt(std::string_view S, std::int32_t& Value)
{
    std::size_t i = 0;
    while (i < S.size() && S[i] == ' ')
        ++i;
    bool negative = false;
    if (i < S.size() && (S[i] == '+' || S[i] == '-')) {
        negative = S[i] == '-';
        ++i;
    }
    std::string_view rest = S.substr(i);

    std::size_t prefix = 0;
    if (!rest.empty() && (rest[0] == '$' || rest[0] == 'x' || rest[0] == 'X'))
        prefix = 1;
    else if (rest.size() >= 2 && rest[0] == '0' && (rest[1] == 'x' || rest[1] == 'X'))
        prefix = 2;

    std::uint64_t magnitude = 0;
    if (prefix != 0) {
        if (!ReadDigits(rest.substr(prefix), 16, 0xFFFFFFFFu, magnitude))
            return false;
        auto bits = static_cast<std::uint32_t>(magnitude);
        if (negative)
            bits = 0u - bits;
        Value = static_cast<std::int32_t>(bits);
        return true;
    }

    const std::uint64_t limit = negative ? 2147483648u : 2147483647u;
    if (!ReadDigits(rest, 10, limit, magnitude))
        return false;
    Value = negative ? static_cast<std::int32_t>(-static_cast<std::int64_t>(magnitude))
                     : static_cast<std::int32_t>(magnitude);
    return true;
}

std::int32_t StrToIntDef(std::string_view S, std::int32_t Default)
{
    std::int32_t value = 0;
    return TryStrToInt(S, value) ? value : Default;
}

std::string IntToStr(std::int64_t Value)
{
    return std::to_string(Value);
}

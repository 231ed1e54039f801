/*
 * Builds a text by copying the format's plain characters and putting the next argument in place of
 * each specifier. Format keeps one index into the format, which ReadCount moves on past digits,
 * and one iterator over the arguments. Anything that does not fit ends in Invalid, which throws,
 * so no partial text is returned.
 */
#include "framework/rtl/Format.h"

#include <cstddef>

#include "framework/rtl/SysUtils.h"

namespace {

// Widths and precisions beyond this are refused rather than allocated.
constexpr std::size_t kMaxWidth = 1024;

[[noreturn]] void Invalid(std::string_view format)
{
    throw EConvertError("Format '" + std::string(format) + "' invalid or incompatible with argument");
}

// Reads a run of decimal digits at `i`; none gives 0.
std::size_t ReadCount(std::string_view format, std::size_t& i)
{
    std::size_t n = 0;
    while (i < format.size() && format[i] >= '0' && format[i] <= '9') {
        n = n * 10 + static_cast<std::size_t>(format[i] - '0');
        // Tested after each digit, so n is at most 1024 before the next multiplication and cannot
        // overflow, however long the run.
        if (n > kMaxWidth)
            Invalid(format);
        ++i;
    }
    return n;
}

std::string Decimal(std::int64_t value, std::size_t precision)
{
    // The magnitude in unsigned arithmetic, so the lowest value has one too.
    std::uint64_t magnitude = value < 0 ? 0u - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    std::string digits = std::to_string(magnitude);
    // The precision counts digits without the sign: -7 with precision 2 gives "-07".
    if (digits.size() < precision)
        digits.insert(0, precision - digits.size(), '0');
    return value < 0 ? "-" + digits : digits;
}

}  // namespace

std::string Format(std::string_view format, std::initializer_list<TFormatArg> args)
{
    std::string out;
    auto next = args.begin();
    std::size_t i = 0;
    while (i < format.size()) {
        const char c = format[i++];
        if (c != '%') {
            out += c;
            continue;
        }
        if (i < format.size() && format[i] == '%') {
            out += '%';
            ++i;
            continue;
        }
        const bool left = i < format.size() && format[i] == '-';
        if (left)
            ++i;
        const std::size_t width = ReadCount(format, i);
        bool hasPrecision = false;
        std::size_t precision = 0;
        if (i < format.size() && format[i] == '.') {
            ++i;
            hasPrecision = true;
            precision = ReadCount(format, i);
        }
        // Catches a format that ends inside a specifier as well as a missing argument. "%%" was
        // handled earlier and uses up none.
        if (i >= format.size() || next == args.end())
            Invalid(format);
        const char kind = format[i++];
        const TFormatArg& arg = *next++;
        std::string field;
        if (kind == 'd' && !arg.IsText())
            field = Decimal(arg.Number(), precision);
        else if (kind == 's' && arg.IsText() && !hasPrecision)
            field = std::string(arg.Text());
        else
            Invalid(format);
        // The width includes the minus sign, so "%5d" of -42 gets two blanks. A longer field is
        // never cut.
        if (field.size() < width)
            field.insert(left ? field.size() : 0, width - field.size(), ' ');
        out += field;
    }
    return out;
}

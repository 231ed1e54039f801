// Fuzzes the whole-text integer conversion against a simple reference built
// on std::from_chars, and checks that decimal text reads back.
#include <cctype>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>

#include "framework/rtl/NumberText.h"

namespace {

std::optional<std::int32_t> Reference(std::string_view s)
{
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    int base = 10;
    if (s.starts_with('$') || s.starts_with('x') || s.starts_with('X')) {
        base = 16;
        s.remove_prefix(1);
    } else if (s.starts_with("0x") || s.starts_with("0X")) {
        base = 16;
        s.remove_prefix(2);
    }
    // from_chars of an unsigned type takes digits only: no sign, no prefix.
    if (s.empty() || !std::isxdigit(static_cast<unsigned char>(s.front())))
        return std::nullopt;
    std::uint64_t v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v, base);
    if (ec != std::errc() || end != s.data() + s.size())
        return std::nullopt;
    if (base == 16) {
        if (v > 0xFFFFFFFFu)
            return std::nullopt;
        const auto bits = static_cast<std::uint32_t>(negative ? 0u - v : v);
        return static_cast<std::int32_t>(bits);
    }
    const std::int64_t signedValue = negative ? -static_cast<std::int64_t>(v) : static_cast<std::int64_t>(v);
    if (v > 2147483648u || signedValue < INT32_MIN || signedValue > INT32_MAX)
        return std::nullopt;
    return static_cast<std::int32_t>(signedValue);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::int32_t value = 0;
    const bool ok = TryStrToInt(text, value);
    const auto expected = Reference(text);
    if (ok != expected.has_value() || (ok && value != *expected))
        std::abort();
    // The default comes back exactly when the text is no number.
    if (StrToIntDef(text, 1) != (ok ? value : 1) || StrToIntDef(text, 2) != (ok ? value : 2))
        std::abort();
    if (size >= 4) {
        std::int32_t n = 0;
        std::memcpy(&n, data, sizeof n);
        if (StrToIntDef(IntToStr(n), n ^ 1) != n)
            std::abort();
    }
    return 0;
}

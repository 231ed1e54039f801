#include "framework/rtl/NumberText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

constexpr std::int32_t kDefault = -77;

struct Case {
    std::string text;
    std::int32_t value;  // kDefault: no number
};

// Each text converts to `value`, or gives the default.
const Case kCases[] = {
    // Decimal, blanks and signs.
    {"0", 0}, {"42", 42}, {"   42", 42}, {"+42", 42}, {"-1", -1}, {"2", 2},
    {" -5", -5}, {"0000000000000000000042", 42},
    {"2147483647", 2147483647}, {"-2147483648", INT32_MIN},
    {"2147483648", kDefault}, {"-2147483649", kDefault}, {"99999999999999999999", kDefault},
    // Hexadecimal after "$", "x" or "0x", either case.
    {"$FF00", 65280}, {"0xFF00", 65280}, {"0XfF00", 65280}, {"xff00", 65280}, {"Xff00", 65280},
    {"  $10", 16}, {"$0000000000FF", 255}, {"$7FFFFFFF", 2147483647},
    {"$FFFFFFFF", -1}, {"$80000000", INT32_MIN}, {"$100000000", kDefault},
    {"-$10", -16}, {"+$10", 16}, {"-0x1", -1}, {"-$80000000", INT32_MIN}, {"-$FFFFFFFF", 1},
    // Anything else.
    {"", kDefault}, {" ", kDefault}, {"-", kDefault}, {"+", kDefault}, {"$", kDefault},
    {"0x", kDefault}, {"x", kDefault}, {"12ab", kDefault}, {"word", kDefault}, {"42 ", kDefault},
    {"\t42", kDefault}, {"- 5", kDefault}, {"+-5", kDefault}, {"--5", kDefault}, {"$-5", kDefault},
    {"0x-5", kDefault}, {"0x 5", kDefault}, {"$$5", kDefault}, {"00x5", kDefault}, {"1e3", kDefault},
    {"1.0", kDefault}, {"$G", kDefault}, {std::string("4\0", 2), kDefault},
    {std::string(10000, '9'), kDefault}, {std::string(10000, '0'), 0},
};

TEST(NumberText, WholeTextConvertsOrGivesTheDefault)
{
    for (const auto& c : kCases) {
        SCOPED_TRACE("text \"" + c.text.substr(0, 40) + "\"");
        EXPECT_EQ(StrToIntDef(c.text, kDefault), c.value);
        std::int32_t value = 12345;
        EXPECT_EQ(TryStrToInt(c.text, value), c.value != kDefault);
    }
}

TEST(NumberText, DecimalTextReadsBack)
{
    for (const std::int32_t n : {0, 1, -1, 65280, 8388608, INT32_MAX, INT32_MIN})
        EXPECT_EQ(StrToIntDef(IntToStr(n), kDefault), n);
    EXPECT_EQ(IntToStr(-421), "-421");
}

}  // namespace

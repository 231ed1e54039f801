#include "framework/rtl/Format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "framework/rtl/SysUtils.h"

namespace {

TEST(Format, TwoDigitFieldsPadWithZeros)
{
    struct Case {
        std::int64_t value;
        const char* text;
    };
    const Case cases[] = {
        {0, "00"}, {7, "07"}, {59, "59"}, {99, "99"}, {100, "100"}, {1000, "1000"},
        {-5, "-05"}, {-123, "-123"}, {INT64_MIN, "-9223372036854775808"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Format("%.2d", {c.value}), c.text);
}

TEST(Format, JoinsFieldsAndTexts)
{
    EXPECT_EQ(Format("%.2d:%.2d:%.2d", {100, 7, 5}), "100:07:05");
    EXPECT_EQ(Format("%s %s", {"00:01:02", std::string("00:00:07")}), "00:01:02 00:00:07");
    EXPECT_EQ(Format("%d%%", {42}), "42%");
    EXPECT_EQ(Format("[%4d|%-4d|%5s|%-5s]", {7, 7, "ab", "ab"}), "[   7|7   |   ab|ab   ]");
    EXPECT_EQ(Format("%6.3d", {-7}), "  -007");
    EXPECT_EQ(Format("no fields", {1}), "no fields");
}

TEST(Format, RefusesWhatItCannotFormat)
{
    EXPECT_THROW(Format("%d", {}), EConvertError);
    EXPECT_THROW(Format("%d", {"text"}), EConvertError);
    EXPECT_THROW(Format("%s", {1}), EConvertError);
    EXPECT_THROW(Format("%x", {1}), EConvertError);
    EXPECT_THROW(Format("%.2", {1}), EConvertError);
    EXPECT_THROW(Format("trailing %", {1}), EConvertError);
    EXPECT_THROW(Format("%99999999999999999999999d", {1}), EConvertError);
}

}  // namespace

#include "lcd/DisplayText.h"

#include <gtest/gtest.h>

namespace {

TEST(SplitDots, PointsMarkTheCellThatFollowsThem)
{
    struct Case {
        const char* text;
        const char* chars;
        const char* marks;
    };
    for (Case c : {Case{"12.34", "1234", "  . "}, Case{"1..2", "1 2", " .."}, Case{".5", "5", "."},
                   Case{"5.", "5", " "}, Case{"", "", ""}, Case{"..", " ", "."}, Case{"A:B", "A:B", "   "}}) {
        std::string chars = "stale";
        std::string marks = "stale";
        SplitDots(c.text, chars, marks);
        EXPECT_EQ(chars, c.chars) << c.text;
        EXPECT_EQ(marks, c.marks) << c.text;
    }
}

TEST(FilterValue, KeepsTheDisplayAlphabetOnly)
{
    struct Case {
        const char* written;
        const char* held;
    };
    for (Case c : {Case{"ab:5", "AB:5"}, Case{"x-y z", "X-Y Z"}, Case{"12,5", ""}, Case{"#1", ""},
                   Case{"1.5", "1.5"}, Case{"1.", "1"}, Case{"1..", "1."}, Case{".", ""}, Case{"", ""},
                   Case{"\xC3\xA4", ""}, Case{"09:59 -", "09:59 -"}}) {
        EXPECT_EQ(FilterValue(c.written), c.held) << c.written;
    }
}

}  // namespace

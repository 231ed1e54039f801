#include "lcd/SegmentLayout.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// The timer window's displays.
LCDFields TimerDisplay(std::int32_t cells)
{
    LCDFields f;
    f.DigitNum = cells;
    f.DigitSpacing = 3;
    f.DotSpacing = 1;
    f.SegmentSize = 15;
    return f;
}

TEST(SegmentLayout, TimerWindowDisplays)
{
    struct Case {
        std::int32_t height, cells;
        std::int64_t CW, CH, HL, VL, pitch, rightEdge;
    };
    for (Case c : {Case{257, 9, 68, 256, 64, 124, 72, 648}, Case{257, 8, 77, 256, 73, 124, 81, 648},
                   Case{257, 5, 126, 256, 122, 124, 130, 650}, Case{251, 8, 77, 250, 73, 121, 81, 648}}) {
        const auto l = ComputeLayout(TimerDisplay(c.cells), 655, c.height);
        ASSERT_TRUE(l);
        // The same on all of them: a gap of 4 before each cell, points of 2.
        EXPECT_EQ(l->S, 4);
        EXPECT_EQ(l->E, 2);
        EXPECT_EQ(l->CW, c.CW);
        EXPECT_EQ(l->CH, c.CH);
        EXPECT_EQ(l->HL, c.HL);
        EXPECT_EQ(l->VL, c.VL);
        EXPECT_EQ(l->X0(1), 4);
        EXPECT_EQ(l->X0(2) - l->X0(1), c.pitch);
        EXPECT_EQ(l->X0(c.cells) + l->CW, c.rightEdge) << c.cells;
    }
}

TEST(SegmentLayout, DotsTakeWholePitches)
{
    LCDFields f;
    f.DigitNum = 1;
    f.DigitSpacing = 5;
    f.SegmentSize = 4;
    f.DotSpacing = 2;
    f.DotDisplay = true;
    const auto l = ComputeLayout(f, 30, 45);
    ASSERT_TRUE(l);
    EXPECT_EQ(l->X0(1), 5);
    EXPECT_EQ(l->CW, 22);
    EXPECT_EQ(l->CH, 40);
    EXPECT_EQ(l->HL, 22);
    EXPECT_EQ(l->VL, 20);
    EXPECT_EQ(l->OX, 0);
}

TEST(SegmentLayout, NoLayoutWithoutCellsOrDotPitch)
{
    LCDFields f;
    for (std::int32_t n : {0, -1, INT_MIN}) {
        f.DigitNum = n;
        EXPECT_FALSE(ComputeLayout(f, 92, 34)) << n;
    }
    f.DigitNum = 4;
    f.DotDisplay = true;
    f.SegmentSize = 2;
    f.DotSpacing = -2;
    EXPECT_FALSE(ComputeLayout(f, 92, 34));
    f.DotDisplay = false;
    EXPECT_TRUE(ComputeLayout(f, 92, 34));  // bars do not divide by the pitch
}

TEST(SegmentLayout, ExtremeValuesDoNotOverflow)
{
    LCDFields f;
    f.DigitNum = INT_MAX;
    f.DigitSpacing = INT_MAX;
    f.SegmentSize = INT_MIN;
    f.GapX = INT_MIN;
    f.GapY = INT_MAX;
    const auto l = ComputeLayout(f, INT_MIN, INT_MAX);
    ASSERT_TRUE(l);
    EXPECT_EQ(l->S, std::int64_t{INT_MAX} + 1);
    f.DotDisplay = true;
    f.DotSpacing = INT_MAX;
    f.SegmentSize = INT_MAX;
    EXPECT_TRUE(ComputeLayout(f, INT_MAX, INT_MIN));
}

}  // namespace

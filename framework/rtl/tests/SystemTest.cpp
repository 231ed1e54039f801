#include "framework/rtl/System.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "framework/rtl/SysUtils.h"

namespace {

TEST(System, WholePartAndTruncationGoTowardZero)
{
    EXPECT_EQ(Int(2.75), 2.0);
    EXPECT_EQ(Int(-2.75), -2.0);
    EXPECT_EQ(Trunc(2.75), 2);
    EXPECT_EQ(Trunc(-2.75), -2);
    EXPECT_EQ(Trunc(-9223372036854775808.0), INT64_MIN);
}

TEST(System, TruncRefusesWhatNoIntegerHolds)
{
    for (const double x : {9223372036854775808.0, -9223372036854777856.0, 1e300,
                           std::numeric_limits<double>::infinity(),
                           std::numeric_limits<double>::quiet_NaN()})
        EXPECT_THROW(Trunc(x), EInvalidOp) << x;
}

class RandomTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved_ = RandSeed();
        SetRandSeed(0);
    }
    void TearDown() override { SetRandSeed(saved_); }

private:
    std::uint32_t saved_ = 0;
};

TEST_F(RandomTest, SameSequenceFromTheSameStart)
{
    std::vector<int> first;
    for (int i = 0; i < 100; ++i)
        first.push_back(Random(10));
    SetRandSeed(0);
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(Random(10), first[static_cast<std::size_t>(i)]);
    // The first draws of an unseeded generator, fixed for every run.
    SetRandSeed(0);
    EXPECT_EQ(Random(1000), 0);
    EXPECT_EQ(Random(1000), 31);
    EXPECT_EQ(Random(1000), 861);
}

TEST_F(RandomTest, StaysInRangeAndCoversIt)
{
    std::vector<int> seen(7);
    for (int i = 0; i < 7000; ++i) {
        const int r = Random(7);
        ASSERT_GE(r, 0);
        ASSERT_LT(r, 7);
        ++seen[static_cast<std::size_t>(r)];
    }
    for (const int n : seen)
        EXPECT_GT(n, 800);
    for (int i = 0; i < 1000; ++i) {
        const double x = Random();
        ASSERT_GE(x, 0.0);
        ASSERT_LT(x, 1.0);
    }
    EXPECT_EQ(Random(0), 0);
    EXPECT_EQ(Random(-5), 0);
    EXPECT_LT(Random(INT32_MAX), INT32_MAX);
}

}  // namespace

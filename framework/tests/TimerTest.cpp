#include "framework/Timer.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/Dispatch.h"
#include "framework/rtl/SysUtils.h"
#include "framework/tests/Pump.h"

namespace {

class TimerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetExceptionHandler([this](const std::exception& e) { errors.push_back(e.what()); });
        timer.SetInterval(20);
        timer.OnTimer = [this](TObject* sender) {
            EXPECT_EQ(sender, &timer);
            ++ticks;
        };
    }
    void TearDown() override { SetExceptionHandler({}); }

    TTimer timer{nullptr};
    int ticks = 0;
    std::vector<std::string> errors;
};

TEST_F(TimerTest, TicksWhileEnabled)
{
    EXPECT_TRUE(timer.Enabled());
    PumpFor(3000, [&] { return ticks >= 3; });
    EXPECT_GE(ticks, 3);

    timer.SetEnabled(false);
    PumpFor(30);
    const int stopped = ticks;
    PumpFor(200);
    EXPECT_EQ(ticks, stopped);
}

TEST_F(TimerTest, ZeroIntervalNeverTicks)
{
    timer.SetInterval(0);
    PumpFor(200);
    EXPECT_EQ(ticks, 0);
    timer.SetInterval(20);
    PumpFor(3000, [&] { return ticks >= 1; });
    EXPECT_GE(ticks, 1);
}

TEST_F(TimerTest, WaitsForTheLayoutToBeRead)
{
    TTimer loaded(nullptr);
    int loadedTicks = 0;
    loaded.SetLoading(true);
    loaded.SetInterval(20);
    loaded.SetEnabled(false);
    loaded.SetEnabled(true);
    loaded.OnTimer = [&](TObject*) { ++loadedTicks; };
    PumpFor(200);
    EXPECT_EQ(loadedTicks, 0);
    loaded.SetLoading(false);
    loaded.Loaded();
    PumpFor(3000, [&] { return loadedTicks >= 1; });
    EXPECT_GE(loadedTicks, 1);
}

TEST_F(TimerTest, AnExceptionIsShownAndTheTicksGoOn)
{
    timer.OnTimer = [this](TObject*) {
        ++ticks;
        throw Exception("tick failed");
    };
    PumpFor(3000, [&] { return ticks >= 2; });
    ASSERT_GE(ticks, 2);
    ASSERT_GE(errors.size(), 2u);
    EXPECT_EQ(errors[0], "tick failed");
}

TEST_F(TimerTest, AHandlerThatPumpsMessagesIsNotEnteredAgain)
{
    int depth = 0;
    int deepest = 0;
    timer.OnTimer = [&](TObject*) {
        ++ticks;
        ++depth;
        deepest = std::max(deepest, depth);
        if (ticks == 1)
            PumpFor(300);  // as a modal box in the handler would
        --depth;
    };
    PumpFor(3000, [&] { return ticks >= 2; });
    EXPECT_GE(ticks, 2);
    EXPECT_EQ(deepest, 1);
}

}  // namespace

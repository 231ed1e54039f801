#include "framework/Dispatch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/rtl/SysUtils.h"

namespace {

struct DispatchFixture : ::testing::Test {
    DispatchFixture()
    {
        SetExceptionHandler([this](const std::exception& e) { shown.push_back(e.what()); });
    }
    ~DispatchFixture() override { SetExceptionHandler(nullptr); }

    std::vector<std::string> shown;
};

TEST_F(DispatchFixture, EscapingExceptionsReachTheHandlerAndEAbortNone)
{
    GuardedCall([] { throw Exception("Bad input"); });
    GuardedCall([] { throw EAbort("quiet"); });
    GuardedCall([] { throw 42; });
    EXPECT_EQ(shown, (std::vector<std::string>{"Bad input", "Unknown exception"}));
}

TEST_F(DispatchFixture, FailingHandlerStaysInsideTheGuard)
{
    SetExceptionHandler([](const std::exception&) { throw Exception("handler failed"); });
    bool after = false;
    GuardedCall([] { throw Exception("first"); });
    GuardedCall([] { throw 42; });
    GuardedCall([&] { after = true; });
    EXPECT_TRUE(after);
}

}  // namespace

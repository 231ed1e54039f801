#include "framework/AppServices.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/UtilWindow.h"

namespace {

TEST(AppServicesTitle, DefaultIsTheFileNameUpToItsFirstDotWithTheRestInLowerCase)
{
    struct Case {
        const char* programFile;
        const char* title;
    };
    const Case cases[] = {
        {"C:\\Program Files\\Pendrel\\Pendrel.exe", "Pendrel"},
        {"C:\\apps\\PENDREL.EXE", "Pendrel"},
        {"C:\\v1.1\\StopWatch.Setup.exe", "Stopwatch"},  // a dot in the folder does not count
        {"D:/tools/pendrel", "pendrel"},
        {"C:\\x\\\xC3\x89T\xC3\x89.exe", "\xC3\x89t\xC3\xA9"},  // not only ASCII
        {"C:\\x\\P.exe", "P"},
        {"C:\\x\\.exe", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.programFile);
        EXPECT_EQ(DefaultTitle(c.programFile), c.title);
    }
    EXPECT_EQ(ApplicationTitle(), "framework_appservices_tests");
}

// Posted messages to a window of the test's own, then a quit request.
class PumpFixture : public testing::Test {
protected:
    void TearDown() override
    {
        SetAppServices({});
        MSG msg;
        while (PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
    }

    void Post(UINT msg) { PostMessageW(window.Handle(), msg, 0, 0); }

    std::string log;
    TUtilWindow window{[this](TMessage& m) {
        if (m.Msg < WM_APP)
            return false;
        log += std::to_string(m.Msg - WM_APP) + " ";
        return true;
    }};
};

// Both pumps stop at WM_QUIT and post it again for the loop outside, with
// its exit code.
TEST_F(PumpFixture, QuitEndsThePumpingAndIsPostedAgain)
{
    struct Case {
        const char* pump;
        bool (*run)();
    };
    const Case cases[] = {
        {"ProcessMessages", [] { return ProcessMessages(); }},
        {"HandleMessage", [] {
             while (HandleMessage()) {
             }
             return false;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pump);
        log.clear();
        Post(WM_APP + 1);
        Post(WM_APP + 2);
        PostQuitMessage(3);
        EXPECT_FALSE(c.run());
        EXPECT_EQ(log, "1 2 ");
        MSG msg;
        ASSERT_TRUE(PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
        EXPECT_EQ(msg.wParam, 3u);
    }
    EXPECT_TRUE(ProcessMessages());
}

// The application's look comes first, then the caller's; a message either
// uses up goes no further.
TEST_F(PumpFixture, PreTranslateAndTheFilterMayUseAMessageUp)
{
    std::string seen;
    SetAppServices({.PreTranslate = [&](const MSG& m) {
        seen += "app" + std::to_string(m.message - WM_APP) + " ";
        return m.message == WM_APP + 1;
    }});
    const TMessageFilter filter = [&](const MSG& m) {
        seen += "filter" + std::to_string(m.message - WM_APP) + " ";
        return m.message == WM_APP + 2;
    };
    for (UINT msg : {WM_APP + 1, WM_APP + 2, WM_APP + 3}) {
        Post(msg);
        EXPECT_TRUE(HandleMessage(filter));
    }
    EXPECT_EQ(seen, "app1 app2 filter2 app3 filter3 ");
    EXPECT_EQ(log, "3 ");
}

}  // namespace

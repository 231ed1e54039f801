#include "framework/UtilWindow.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/tests/Pump.h"

namespace {

// A message registered under a name of this run's own, broadcast to every
// top-level window as the shell broadcasts "TaskbarCreated" when it starts
// again: the top-level kind hears it, a message-only window never does.
TEST(UtilWindowBroadcast, ReachesATopLevelWindowOnly)
{
    const std::wstring name = L"PendrelUtilWindowProbe" + std::to_wstring(GetCurrentProcessId());
    const UINT probe = RegisterWindowMessageW(name.c_str());
    ASSERT_NE(probe, 0u);
    struct Case {
        TUtilWindow::TKind kind;
        bool hears;
    };
    for (const Case c : {Case{TUtilWindow::TKind::TopLevel, true}, Case{TUtilWindow::TKind::MessageOnly, false}}) {
        SCOPED_TRACE(c.hears);
        int heard = 0;
        TUtilWindow window(
            [&](TMessage& m) {
                if (m.Msg != probe)
                    return false;
                ++heard;
                return true;
            },
            c.kind);
        EXPECT_FALSE(IsWindowVisible(window.Handle()));
        ASSERT_TRUE(PostMessageW(HWND_BROADCAST, probe, 0, 0));
        PumpFor(500, [&] { return heard > 0; });
        EXPECT_EQ(heard, c.hears ? 1 : 0);
    }
}

}  // namespace

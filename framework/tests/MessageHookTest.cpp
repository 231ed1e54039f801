#include "framework/MessageHook.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/Dispatch.h"
#include "framework/WinControl.h"
#include "framework/rtl/SysUtils.h"
#include "framework/tests/HostWindow.h"

namespace {

constexpr UINT kProbe = WM_APP + 10;
constexpr UINT kOther = WM_APP + 11;

// A control that notes the probe messages its own WndProc gets.
class LoggingControl : public TWinControl {
public:
    LoggingControl(TComponent* owner, std::vector<std::string>& log) : TWinControl(owner), log_(log) {}

protected:
    void WndProc(TMessage& Message) override
    {
        if (Message.Msg == kProbe || Message.Msg == kOther) {
            log_.push_back("control " + std::to_string(Message.Msg - WM_APP));
            Message.Result = 7;
            return;
        }
        TWinControl::WndProc(Message);
    }

private:
    std::vector<std::string>& log_;
};

class MessageHookFixture : public testing::Test {
protected:
    MessageHookFixture()
    {
        control = std::make_unique<LoggingControl>(nullptr, log);
        control->SetParentWindow(host.get());
        control->SetBounds(0, 0, 50, 50);
        SetExceptionHandler([this](const std::exception& e) { log.push_back(std::string("shown ") + e.what()); });
    }
    ~MessageHookFixture() override { SetExceptionHandler(nullptr); }

    // A hook that notes every probe message and takes the one it is given.
    THookHandle Logging(const std::string& name, UINT takes = 0)
    {
        return control->AddMessageHook({.OnMessage = [this, name, takes](TMessage& m, const TMessageChain&) {
            if (m.Msg != kProbe && m.Msg != kOther)
                return false;
            log.push_back(name + " " + std::to_string(m.Msg - WM_APP));
            if (m.Msg != takes)
                return false;
            m.Result = 42;
            return true;
        }});
    }

    LRESULT Send(UINT msg) { return SendMessageW(control->Handle(), msg, 0, 0); }

    HostWindow host;
    std::vector<std::string> log;
    std::unique_ptr<LoggingControl> control;
};

TEST_F(MessageHookFixture, HooksRunInOrderBeforeWndProcAndOneMayTakeTheMessage)
{
    THookHandle first = Logging("first");
    THookHandle second = Logging("second", kProbe);
    EXPECT_EQ(Send(kProbe), 42);
    EXPECT_EQ(Send(kOther), 7);
    // Perform goes the same way, with or without a window.
    EXPECT_EQ(control->Perform(kProbe, 0, 0), 42);
    EXPECT_EQ(log, (std::vector<std::string>{"first 10", "second 10", "first 11", "second 11", "control 11",
                                             "first 10", "second 10"}));
}

TEST_F(MessageHookFixture, NextRunsTheRestOfTheChainFirst)
{
    THookHandle after = control->AddMessageHook({.OnMessage = [this](TMessage& m, const TMessageChain& next) {
        if (m.Msg != kProbe)
            return false;
        next(m);
        log.push_back("after, result " + std::to_string(m.Result));
        m.Result += 1;
        return false;  // the chain ran already: not again
    }});
    THookHandle inner = Logging("inner");
    EXPECT_EQ(Send(kProbe), 8);
    EXPECT_EQ(log, (std::vector<std::string>{"inner 10", "control 10", "after, result 7"}));
}

TEST_F(MessageHookFixture, AnExceptionFromAHookIsShownAndEndsThatMessageOnly)
{
    int calls = 0;
    THookHandle failing = control->AddMessageHook({.OnMessage = [&](TMessage& m, const TMessageChain&) {
        if (m.Msg == kProbe && ++calls == 1)
            throw Exception("hook failed");
        return false;
    }});
    EXPECT_EQ(Send(kProbe), 0);
    EXPECT_EQ(Send(kProbe), 7);
    EXPECT_EQ(log, (std::vector<std::string>{"shown hook failed", "control 10"}));
}

TEST_F(MessageHookFixture, HookStaysWhenTheWindowIsMadeAgainAndHearsOfIt)
{
    int created = 0;
    std::vector<HWND> destroyed;
    THookHandle hook = control->AddMessageHook({
        .OnMessage =
            [&](TMessage& m, const TMessageChain&) {
                if (m.Msg == WM_DESTROY)
                    destroyed.push_back(control->Handle());
                return m.Msg == kProbe;
            },
        .OnCreated = [&] { ++created; },
    });
    control->HandleNeeded();
    const HWND first = control->Handle();
    EXPECT_EQ(created, 1);
    control->RecreateWnd();
    EXPECT_EQ(created, 2);
    ASSERT_NE(control->Handle(), first);
    EXPECT_EQ(destroyed, std::vector<HWND>{first});
    EXPECT_EQ(Send(kProbe), 0);  // taken, by the hook
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(hook.Active());
}

TEST_F(MessageHookFixture, HooksRemovedDuringDispatchGetNothingMore)
{
    THookHandle first, second, third;
    // On the probe, the first hook takes itself and the next one off.
    first = control->AddMessageHook({.OnMessage = [&](TMessage& m, const TMessageChain&) {
        if (m.Msg != kProbe)
            return false;
        log.push_back("first");
        first.Reset();
        second.Reset();
        return false;
    }});
    second = Logging("second");
    third = Logging("third");

    EXPECT_EQ(Send(kProbe), 7);
    EXPECT_EQ(Send(kProbe), 7);
    EXPECT_FALSE(first.Active());
    EXPECT_FALSE(second.Active());
    EXPECT_TRUE(third.Active());
    // And outside the dispatch, as a component freed before its form.
    third.Reset();
    EXPECT_EQ(Send(kProbe), 7);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "third 10", "control 10", "third 10", "control 10",
                                             "control 10"}));
}

TEST(MessageHookLifetime, HandleOutlivesTheControlOrGoesWhileItsWindowIsDestroyed)
{
    HostWindow host;
    for (bool removeInDestroy : {false, true}) {
        SCOPED_TRACE(removeInDestroy);
        auto control = std::make_unique<TWinControl>(nullptr);
        control->SetParentWindow(host.get());
        control->HandleNeeded();
        int destroys = 0;
        THookHandle hook;
        hook = control->AddMessageHook({.OnMessage = [&](TMessage& m, const TMessageChain&) {
            if (m.Msg == WM_DESTROY) {
                ++destroys;
                if (removeInDestroy)
                    hook.Reset();
            }
            return false;
        }});
        EXPECT_TRUE(hook.Active());
        control.reset();
        EXPECT_EQ(destroys, 1);
        EXPECT_FALSE(hook.Active());
        // Removing it now, or letting the handle go, touches nothing.
        hook.Reset();
    }
}

}  // namespace

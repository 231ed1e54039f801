// The timer window made as the program makes it, from its layout, in the
// test's process, on a clock the test sets: the read-outs' commands and
// tick, the title and the tray's record, the resize rules, the hit test and
// the popup menu.
#include <windows.h>

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

#include "app/MainTimer.h"
#include "app/MainTimerPublish.h"
#include "app/tests/SendMouse.h"
#include "app/tests/TimerWindow.h"
#include "framework/Application.h"
#include "framework/MenuItem.h"
#include "framework/Panel.h"
#include "framework/SpeedButton.h"
#include "framework/Timer.h"
#include "framework/tests/MenuProbe.h"
#include "framework/tests/Pump.h"
#include "framework/rtl/DateTime.h"
#include "lcd/LCD99.h"
#include "pack/TrayIcon/TrayIcon.h"

namespace {

constexpr char kHint[] = "Double click to view, right click for options";

// What one read-out shows: its display and its buttons.
struct View {
    std::string text;
    int cells;
    TColor lit;
    std::string buttons;

    bool operator==(const View&) const = default;
};

std::ostream& operator<<(std::ostream& os, const View& v)
{
    return os << '"' << v.text << "\" in " << v.cells << " cells lit " << std::hex << v.lit << std::dec << ", "
              << v.buttons;
}

View ViewOf(TfrmMainTimer& f, int n)
{
    TLCD99& lcd = n == 1 ? *f.LCD1 : *f.LCD2;
    std::string buttons;
    const auto add = [&](const TSpeedButton* button, const char* name) {
        if (button->Visible())
            buttons += (buttons.empty() ? "" : " ") + std::string(name);
    };
    add(n == 1 ? f.btStart1 : f.btStart2, "start");
    add(n == 1 ? f.btPause1 : f.btPause2, "pause");
    add(n == 1 ? f.btRestart1 : f.btRestart2, "reset");
    return View{lcd.Value(), lcd.DigitNum(), lcd.OnColor(), buttons};
}

// A read-out's three commands, by the handlers the layout binds.
struct Commands {
    void (TfrmMainTimer::*start)(TObject*);
    void (TfrmMainTimer::*pause)(TObject*);
    void (TfrmMainTimer::*reset)(TObject*);
};
const Commands kReadout[] = {
    {},
    {&TfrmMainTimer::btStart1Click, &TfrmMainTimer::btPause1Click, &TfrmMainTimer::RestartTimer1Click},
    {&TfrmMainTimer::btStart2Click, &TfrmMainTimer::btPause2Click, &TfrmMainTimer::btRestart2Click},
};

TEST(TimerWindowStart, BothReadoutsResetWithTheirStartButtonsAndColours)
{
    TimerWindow w;
    ASSERT_NE(w.form, nullptr);
    TfrmMainTimer& f = *w;
    // "Show Hours", on by default, gives 8 cells; the text is the layout's.
    EXPECT_EQ(ViewOf(f, 1), (View{"00:00:00", 8, kGreen, "start"}));
    EXPECT_EQ(ViewOf(f, 2), (View{"00:00:00", 8, kYellow, "start"}));
    // The pause buttons take the start buttons' places.
    EXPECT_EQ(f.btPause1->BoundsRect().left, 3);
    EXPECT_EQ(f.btPause1->Top(), 0);
    EXPECT_EQ(f.btPause2->Top(), 0);
    EXPECT_EQ(f.btRestart1->Top(), 21);
    for (TControl* c : std::initializer_list<TControl*>{&f, f.pnlTop, f.pnlBottom, f.Panel1, f.Panel2, f.LCD1, f.LCD2})
        EXPECT_EQ(c->Color(), kNavy) << c->Name();
    EXPECT_EQ(f.LCD1->OffColor(), kNavy);
    EXPECT_EQ(f.LCD2->OffColor(), kNavy);
    EXPECT_TRUE(w.timerEnabledByCreate);
    // No title is set: the program file's name.
    EXPECT_EQ(w.Title(), "window_tests");
    EXPECT_EQ(f.acTrayIcon1->Hint(), kHint);
    EXPECT_FALSE(f.acTrayIcon1->Animate());

    // The ticks of a window where nothing runs change nothing.
    w.At(5);
    w.Tick();
    EXPECT_EQ(ViewOf(f, 1), (View{"00:00:00", 8, kGreen, "start"}));
    EXPECT_EQ(w.Title(), "window_tests");
}

// Each state meets each command, on either read-out: a read-out is brought
// into the state (run 90 s; paused at 90 s and left 30 s), given the
// command, shown after 10 s more, then started and shown after 5 s more,
// which reveals the start instant and held time the command left.
TEST(TimerWindowCommands, EveryStateMeetsEveryCommand)
{
    enum Command { Start, Pause, Reset };
    struct Case {
        TimerState from;
        Command command;
        View after;            // right after the command; 0 cells: as at start-up
        const char* later;     // 10 s on, at a tick
        const char* restarted; // started then, 5 s on
    };
    const auto running = [](int n) { return View{"00:01:30", 8, n == 1 ? kGreen : kYellow, "pause"}; };
    const auto paused = View{"00:01:30", 8, kWhite, "start reset"};
    const auto reset = [](int n) { return View{"00:00:00", 8, n == 1 ? kGreen : kYellow, "start"}; };
    for (int n : {1, 2}) {
        const Case cases[] = {
            {tsReset, Start, View{"00:00:00", 0, n == 1 ? kGreen : kYellow, "pause"}, "00:00:10", "00:00:15"},
            {tsReset, Pause, View{"00:00:00", 0, n == 1 ? kGreen : kYellow, "start"}, "00:00:00", "00:00:05"},
            {tsReset, Reset, reset(n), "00:00:00", "00:00:05"},
            {tsRunning, Start, running(n), "00:01:40", "00:01:45"},
            {tsRunning, Pause, paused, "00:01:30", "00:01:35"},
            {tsRunning, Reset, reset(n), "00:00:00", "00:00:05"},
            {tsPaused, Start, View{"00:01:30", 8, n == 1 ? kGreen : kYellow, "pause"}, "00:01:40", "00:01:45"},
            {tsPaused, Pause, paused, "00:01:30", "00:01:35"},
            {tsPaused, Reset, reset(n), "00:00:00", "00:00:05"},
        };
        const Commands& c = kReadout[n];
        for (const Case& k : cases) {
            SCOPED_TRACE(testing::Message() << "read-out " << n << ", state " << k.from << ", command " << k.command);
            TimerWindow w;
            TfrmMainTimer& f = *w;
            const int startCells = f.LCD1->DigitNum();
            double t = 0;
            if (k.from != tsReset) {
                (f.*c.start)(nullptr);
                w.At(t = 90);
                w.Tick();
            }
            if (k.from == tsPaused) {
                (f.*c.pause)(nullptr);
                w.At(t = 120);
            }
            (f.*(k.command == Start ? c.start : k.command == Pause ? c.pause : c.reset))(nullptr);
            View after = k.after;
            if (after.cells == 0)
                after.cells = startCells;
            EXPECT_EQ(ViewOf(f, n), after);
            w.At(t + 10);
            w.Tick();
            EXPECT_EQ(ViewOf(f, n).text, k.later);
            (f.*c.start)(nullptr);
            w.At(t + 15);
            w.Tick();
            EXPECT_EQ(ViewOf(f, n).text, k.restarted);
            // The twin is left alone.
            EXPECT_EQ(ViewOf(f, 3 - n), (View{"00:00:00", startCells, n == 1 ? kYellow : kGreen, "start"}));
        }
    }
}

// The texts outside the window: the title (the taskbar button's text) and
// the tray icon's hint follow the running read-outs; the tray icon animates
// while one runs.
TEST(TimerWindowTitle, TitleAndHintFollowTheRunningReadouts)
{
    TimerWindow w;
    TfrmMainTimer& f = *w;
    const auto expect = [&](const std::string& title, bool animate) {
        EXPECT_EQ(w.Title(), title);
        EXPECT_EQ(f.acTrayIcon1->Hint(), title);
        EXPECT_EQ(f.acTrayIcon1->Animate(), animate);
    };
    f.btStart2Click(nullptr);
    EXPECT_TRUE(f.acTrayIcon1->Animate());
    EXPECT_EQ(f.acTrayIcon1->Hint(), kHint);  // until the next tick
    w.At(7);
    w.Tick();
    expect("00:00:07", true);  // only the lower one runs: its text alone
    f.Timer11->Click();        // Alt+1's item
    w.At(69);
    w.Tick();
    expect("00:01:02 00:01:09", true);  // the upper one first

    // A pause: "PAUSED" until the next tick, then the other's text alone.
    f.imer22->Click();
    expect("PAUSED", true);
    w.At(70);
    w.Tick();
    expect("00:01:03", true);

    // Resetting the running one by the menu: the title keeps its last
    // running text, and the icon stops, since the other does not run.
    f.imer13->Click();
    EXPECT_EQ(ViewOf(f, 1), (View{"00:00:00", 8, kGreen, "start"}));
    expect("00:01:03", false);
    w.At(80);
    w.Tick();
    expect("00:01:03", false);

    // Both paused: "PAUSED" stays, the icon stops.
    f.btStart1Click(nullptr);
    f.btStart2Click(nullptr);
    w.At(85);
    w.Tick();
    expect("00:00:05 00:01:14", true);
    f.btPause1Click(nullptr);
    expect("PAUSED", true);
    f.btPause2Click(nullptr);
    expect("PAUSED", false);
    w.At(90);
    w.Tick();
    expect("PAUSED", false);
    // A pause of a paused read-out changes nothing, not even the title.
    f.btStart1Click(nullptr);
    w.At(91);
    w.Tick();
    f.btPause2Click(nullptr);
    expect("00:00:06", true);
    EXPECT_EQ(ViewOf(f, 2), (View{"00:01:14", 8, kWhite, "start reset"}));
}

// The tick derives the time from the clock: a late tick skips seconds, and
// a clock set back shows less, or, before the start, keeps the display.
TEST(TimerWindowTick, LateTicksAndAClockSetBack)
{
    TimerWindow w;
    TfrmMainTimer& f = *w;
    f.Showhours1->SetChecked(false);
    f.btStart1Click(nullptr);
    w.At(1);
    w.Tick();
    EXPECT_EQ(ViewOf(f, 1).text, "00:01");
    w.At(5.6);  // late: 4.6 s after the last tick
    w.Tick();
    EXPECT_EQ(ViewOf(f, 1).text, "00:05");
    w.At(3605);
    w.Tick();
    EXPECT_EQ(ViewOf(f, 1), (View{"01:00:05", 8, kGreen, "pause"}));

    // Set back an hour: the time drops by that hour.
    w.At(5);
    w.Tick();
    EXPECT_EQ(ViewOf(f, 1), (View{"00:05", 5, kGreen, "pause"}));
    w.At(3605);
    w.Tick();
    // Set back to before the start: the display keeps its text and cells,
    // and the title repeats it.
    w.At(-10);
    w.Tick();
    EXPECT_EQ(ViewOf(f, 1), (View{"01:00:05", 8, kGreen, "pause"}));
    EXPECT_EQ(w.Title(), "01:00:05");
    w.At(0);  // zero is no negative time
    w.Tick();
    EXPECT_EQ(ViewOf(f, 1), (View{"00:00", 5, kGreen, "pause"}));

}

// The text and cell count by the hour figure, with "Show Hours" on and off,
// up to times of months and a year: the hours are always the whole hours of
// the whole time.
TEST(TimerWindowTick, TextAndCellsByHours)
{
    struct Case {
        int y, m, d;        // the start's date, at 10:00:00.300
        double seconds;     // the time shown
        bool showHours;
        const char* text;
        int cells;
    };
    constexpr double kHour = 3600, kDay = 86400;
    const Case cases[] = {
        {2024, 3, 14, 7 * 60 + 5, true, "00:07:05", 8},
        {2024, 3, 14, 7 * 60 + 5, false, "07:05", 5},
        {2024, 3, 14, 59 * 60 + 59, false, "59:59", 5},
        {2024, 3, 14, kHour, false, "01:00:00", 8},
        {2024, 3, 14, kHour + 7 * 60 + 5, true, "01:07:05", 8},
        {2024, 3, 14, 24 * kHour + 30, false, "24:00:30", 8},
        {2024, 3, 14, 100 * kHour - 1, true, "99:59:59", 8},
        {2024, 3, 14, 100 * kHour, true, "100:00:00", 9},
        {2024, 3, 14, 120 * kHour, false, "120:00:00", 9},
        // A month and more: every whole month and year in the hours.
        {2023, 1, 31, 29 * kDay, true, "696:00:00", 9},   // a month and a day by the calendar
        {2024, 1, 15, 32 * kDay + 90 * 60, true, "769:30:00", 9},
        {2024, 3, 14, 40 * kDay, true, "960:00:00", 9},
        {2024, 3, 14, 1000 * kHour - 1, true, "999:59:59", 9},
        {2024, 3, 14, 1000 * kHour, false, "1000:00:00", 10},
        {2024, 3, 14, 366 * kDay + 5, true, "8784:00:05", 10},  // a year and a day
        {2024, 3, 14, 10000 * kHour, true, "10000:00:00", 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TimerWindow w;
        TfrmMainTimer& f = *w;
        f.Showhours1->SetChecked(c.showHours);
        const TDateTime day = EncodeDate(c.y, c.m, c.d) + EncodeTime(10, 0, 0, 300);
        w.AtDay(day, 0);
        f.btStart1Click(nullptr);
        w.AtDay(day, c.seconds);
        w.Tick();
        EXPECT_EQ(f.LCD1->Value(), c.text);
        EXPECT_EQ(f.LCD1->DigitNum(), c.cells);
    }
}

// A time held across a pause counts as much as one run.
TEST(TimerWindowTick, HeldTimeOfMonthsCountsInTheHours)
{
    TimerWindow w;
    TfrmMainTimer& f = *w;
    f.btStart2Click(nullptr);
    w.At(35 * 86400);
    f.btPause2Click(nullptr);
    f.btStart2Click(nullptr);
    w.At(35 * 86400 + 3600 + 1);
    w.Tick();
    EXPECT_EQ(ViewOf(f, 2), (View{"841:00:01", 9, kYellow, "pause"}));
    EXPECT_EQ(w.Title(), "841:00:01");
}

TEST(TimerWindowReset, ShowsTheHoursOptionsZeroAndNormalWindow)
{
    TimerWindow w;
    TfrmMainTimer& f = *w;
    f.Showhours1->SetChecked(false);
    f.btStart2Click(nullptr);
    w.At(3 * 3600);
    w.Tick();
    f.btRestart2Click(nullptr);
    EXPECT_EQ(ViewOf(f, 2), (View{"00:00", 5, kYellow, "start"}));

    // A maximised window comes back to its normal size and place.
    f.Show();
    PumpFor(100);
    const RECT normal = f.BoundsRect();
    f.SetWindowState(wsMaximized);
    PumpFor(100);
    ASSERT_TRUE(IsZoomed(f.Handle()));
    f.RestartTimer1Click(nullptr);
    PumpFor(100);
    EXPECT_FALSE(IsZoomed(f.Handle()));
    EXPECT_EQ(f.WindowState(), wsNormal);
    RECT now;
    GetWindowRect(f.Handle(), &now);
    EXPECT_EQ(now.left, normal.left);
    EXPECT_EQ(now.right, normal.right);
}

// The digits' thickness by the client width, and the halves by its height.
TEST(TimerWindowResize, SegmentSizeFollowsTheClientWidth)
{
    TimerWindow w;
    TfrmMainTimer& f = *w;
    f.SetBorderStyle(bsNone);  // any width, whatever the caption needs
    struct Case {
        int width;
        int segmentSize;
    };
    const Case cases[] = {
        {700, 15}, {99, 2}, {100, 4}, {199, 4}, {200, 6}, {299, 6}, {300, 8}, {499, 8}, {500, 8}, {400, 8}, {700, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        f.SetClientWidth(c.width);
        EXPECT_EQ(f.ClientWidth(), c.width);
        EXPECT_EQ(f.LCD1->SegmentSize(), c.segmentSize);
        EXPECT_EQ(f.LCD2->SegmentSize(), c.segmentSize);
        EXPECT_EQ(f.pnlTop->Width(), c.width);
        EXPECT_EQ(f.pnlBottom->Width(), c.width);
    }
    // From 500 on the size is whatever was set last, and the lower display
    // takes it at the next resize.
    f.LCD1->SetSegmentSize(11);
    f.SetClientWidth(800);
    EXPECT_EQ(f.LCD2->SegmentSize(), 11);
}

TEST(TimerWindowResize, HalvesShareTheClientHeight)
{
    TimerWindow w;
    TfrmMainTimer& f = *w;
    f.SetClientWidth(683);
    struct Case {
        bool both;
        int height;
        int topHeight;
        int bottomTop;
        int bottomHeight;
    };
    const Case cases[] = {
        {true, 518, 259, 259, 259},
        {true, 517, 258, 258, 258},
        {false, 517, 517, -1, -1},
        {true, 300, 150, 150, 150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.height << (c.both ? " both" : " upper only"));
        f.ShowTimer21->SetChecked(c.both);
        f.SetClientHeight(c.height);
        f.FormResize(nullptr);  // as "Show Both Timers" does
        EXPECT_EQ(f.ClientHeight(), c.height);
        EXPECT_EQ(f.pnlTop->Top(), 0);
        EXPECT_EQ(f.pnlTop->Height(), c.topHeight);
        EXPECT_EQ(f.pnlTop->Width(), 683);
        EXPECT_EQ(f.pnlBottom->Visible(), c.both);
        if (c.both) {
            EXPECT_EQ(f.pnlBottom->Top(), c.bottomTop);
            EXPECT_EQ(f.pnlBottom->Height(), c.bottomHeight);
        }
        // Each display fills its half but the ring and the strip.
        EXPECT_EQ(f.LCD1->Width(), 683 - 2 - 2 - 22);
        EXPECT_EQ(f.LCD1->Height(), c.topHeight - 4);
        EXPECT_EQ(f.Panel1->Left(), 683 - 2 - 22);
    }
}

// A shown window: its uncovered client area answers the hit test as the
// caption, so that a press there drags the window; the frame, the caption's
// buttons and the child windows keep their own answers.
class ShownWindow : public testing::Test {
protected:
    ShownWindow()
    {
        f.SetBounds(200, 100, f.Width(), f.Height());
        f.SetClientHeight(517);  // the last row is the window's own
        f.Show();
        SetForegroundWindow(f.Handle());
        PumpFor(100);
    }

    POINT Screen(TWinControl& c, int x, int y)
    {
        POINT p{x, y};
        ClientToScreen(c.Handle(), &p);
        return p;
    }

    TimerWindow w;
    TfrmMainTimer& f = *w;
};

TEST_F(ShownWindow, ClientAreaIsDraggedLikeTheCaption)
{
    struct Case {
        const char* where;
        POINT at;
        HWND window;  // the window the point lies over
        LRESULT hit;
    };
    TITLEBARINFO title{};
    title.cbSize = sizeof title;
    GetTitleBarInfo(f.Handle(), &title);
    const RECT bounds = f.BoundsRect();
    const Case cases[] = {
        {"the last pixel row", Screen(f, 300, 516), f.Handle(), HTCAPTION},
        {"the caption bar", {title.rcTitleBar.left + 40, (title.rcTitleBar.top + title.rcTitleBar.bottom) / 2},
         f.Handle(), HTCAPTION},
        {"the left edge of the frame", {bounds.left + 1, bounds.top + 200}, f.Handle(), HTLEFT},
        {"the bottom-right corner", {bounds.right - 1, bounds.bottom - 1}, f.Handle(), HTBOTTOMRIGHT},
        {"the upper display", Screen(*f.LCD1, 100, 100), f.LCD1->Handle(), HTCLIENT},
        {"a button strip", Screen(*f.Panel2, 10, 100), f.Panel2->Handle(), HTCLIENT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        EXPECT_EQ(WindowFromPoint(c.at), c.window);
        EXPECT_EQ(SendMessageW(c.window, WM_NCHITTEST, 0, MAKELPARAM(c.at.x, c.at.y)), c.hit);
    }
    // The close button keeps its own answer.
    bool closeFound = false;
    for (int x = title.rcTitleBar.right - 1; x > title.rcTitleBar.left && !closeFound; --x)
        closeFound = SendMessageW(f.Handle(), WM_NCHITTEST, 0,
                                  MAKELPARAM(x, (title.rcTitleBar.top + title.rcTitleBar.bottom) / 2)) == HTCLOSE;
    EXPECT_TRUE(closeFound);
}

TEST_F(ShownWindow, RightClickOnEverySurfaceOpensThePopupMenu)
{
    struct Case {
        const char* where;
        POINT at;
    };
    const Case cases[] = {
        {"the window's last row", Screen(f, 300, 516)},
        {"the upper half's ring", Screen(*f.pnlTop, 1, 1)},
        {"the upper display", Screen(*f.LCD1, 200, 100)},
        {"the upper strip", Screen(*f.Panel1, 10, 150)},
        {"the upper start button", Screen(*f.btStart1, 9, 10)},
        {"the lower half's ring", Screen(*f.pnlBottom, 300, 1)},
        {"the lower display", Screen(*f.LCD2, 200, 100)},
        {"the lower strip", Screen(*f.Panel2, 10, 150)},
        {"the lower start button", Screen(*f.btStart2, 9, 10)},
    };
    // A press on a display also starts a move of the window, which under
    // Wine only a left click or a key ends: Escape ends it as it starts.
    const THookHandle endMove = f.AddMessageHook({.OnMessage = [this](TMessage& Message, const TMessageChain&) {
        if (Message.Msg == WM_ENTERSIZEMOVE)
            PostMessageW(f.Handle(), WM_KEYDOWN, VK_ESCAPE, 0);
        return false;
    }});
    const MenuProbe probe;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        MenuProbe::Reset();
        SendClick(c.at, MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP);
        ASSERT_TRUE(PumpFor(5000, [] { return MenuProbe::Last().open; }));
        EXPECT_EQ(MenuProbe::Last().firstItem, L"Start Timer");
        PumpFor(50);
    }
}

// Minimised on its own (as a stored placement may leave it), the window's
// client area shrinks to nothing: the digit size and the halves stay the
// user's, also once it is back.
TEST_F(ShownWindow, MinimisedWindowKeepsItsDigitSizeAndHalves)
{
    f.LCD1->SetSegmentSize(23);
    const int top = f.pnlTop->Height();
    for (int show : {SW_MINIMIZE, SW_RESTORE}) {
        SCOPED_TRACE(show);
        ShowWindow(f.Handle(), show);
        PumpFor(50);
        EXPECT_EQ(IsIconic(f.Handle()) != FALSE, show == SW_MINIMIZE);
        EXPECT_EQ(f.LCD1->SegmentSize(), 23);
        EXPECT_EQ(f.pnlTop->Height(), top);
        EXPECT_TRUE(f.pnlBottom->Visible());
    }
}

TEST_F(ShownWindow, ExitClosesTheWindowAndEndsTheLoop)
{
    f.Exit1->Click();
    EXPECT_TRUE(PumpFor(1000, [] { return Application->Terminated(); }));
}

}  // namespace

// The timer window's display options and menu commands, on the window made
// from its layout and shown: the border switch, staying on top, the hours,
// transparency, the button strips and the lower half; the colour dialogs,
// the digit size, the about box and the sign-up page; the drag by a display
// and the caption bar's menu button.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/tests/SendMouse.h"
#include "app/tests/TimerWindow.h"
#include "framework/MenuItem.h"
#include "framework/Panel.h"
#include "framework/tests/DialogCloser.h"
#include "framework/tests/MenuProbe.h"
#include "framework/tests/Pump.h"
#include "framework/tests/SendKeys.h"
#include "lcd/LCD99.h"
#include "pack/CaptionBar/tests/CaptionTestKit.h"
#include "pack/CaptionButton/CaptionButton.h"
#include "pack/FormTopmost/FormTopmost.h"

namespace {

// The red, green and blue fields of the colour chooser's mixing part.
constexpr int kRedEdit = 706;
constexpr int kGreenEdit = 707;
constexpr int kBlueEdit = 708;

// Answers the colour dialog: notes the colour it starts from, then confirms
// the chosen colour or, without one, cancels.
DialogCloser::TAction AnswerColor(COLORREF& startedFrom, std::optional<COLORREF> chosen)
{
    return [&startedFrom, chosen](HWND dialog) {
        startedFrom = RGB(GetDlgItemInt(dialog, kRedEdit, nullptr, FALSE),
                          GetDlgItemInt(dialog, kGreenEdit, nullptr, FALSE),
                          GetDlgItemInt(dialog, kBlueEdit, nullptr, FALSE));
        if (!chosen) {
            DialogCloser::Click(dialog, IDCANCEL);
            return;
        }
        SetDlgItemInt(dialog, kRedEdit, GetRValue(*chosen), FALSE);
        SetDlgItemInt(dialog, kGreenEdit, GetGValue(*chosen), FALSE);
        SetDlgItemInt(dialog, kBlueEdit, GetBValue(*chosen), FALSE);
        DialogCloser::Click(dialog, IDOK);
    };
}

bool HasExStyle(HWND hwnd, DWORD bit)
{
    return (GetWindowLongW(hwnd, GWL_EXSTYLE) & bit) != 0;
}

RECT WindowRect(HWND hwnd)
{
    RECT r;
    GetWindowRect(hwnd, &r);
    return r;
}

::testing::AssertionResult RectIs(const RECT& r, int left, int top, int width, int height)
{
    if (r.left == left && r.top == top && r.right - r.left == width && r.bottom - r.top == height)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << r.right - r.left << " x " << r.bottom - r.top << " at (" << r.left
                                         << ", " << r.top << "), not " << width << " x " << height << " at ("
                                         << left << ", " << top << ")";
}

// What the background colour is given to: the window, its halves, the
// button strips and the displays.
std::vector<TControl*> Backgrounds(TfrmMainTimer& f)
{
    return {&f, f.pnlTop, f.pnlBottom, f.Panel1, f.Panel2, f.LCD1, f.LCD2};
}

void ShowInFront(TfrmMainTimer& f)
{
    f.Show();
    SetForegroundWindow(f.Handle());
    PumpFor(100);
}

// The window shown where the layout puts it, in the foreground.
class OptionsWindow : public testing::Test {
protected:
    OptionsWindow() { ShowInFront(f); }
    ~OptionsWindow() override { caption_test::MoveMouse(POINT{1000, 700}); }

    TimerWindow w;
    TfrmMainTimer& f = *w;
};

// Hiding the frame takes it away at the top and the left, showing it adds
// it there: the client area keeps its size and the right and bottom edges
// their place, with this system's frame.
TEST_F(OptionsWindow, BorderSwitchKeepsTheClientAreaAndTheRightAndBottomEdges)
{
    f.SetBounds(100, 100, 300, 200);
    PumpFor(50);
    const int cw = f.ClientWidth();
    const int ch = f.ClientHeight();
    ASSERT_LT(cw, 300);
    ASSERT_LT(ch, 200);

    f.ShowBorder1->Click();  // the item unchecks itself, then the handler runs
    EXPECT_FALSE(f.ShowBorder1->Checked());
    EXPECT_EQ(f.BorderStyle(), bsNone);
    EXPECT_EQ(f.SnapBuffer(), 2);
    EXPECT_TRUE(RectIs(f.BoundsRect(), 400 - cw, 300 - ch, cw, ch));
    EXPECT_TRUE(RectIs(WindowRect(f.Handle()), 400 - cw, 300 - ch, cw, ch));
    EXPECT_EQ(f.ClientWidth(), cw);
    EXPECT_EQ(f.ClientHeight(), ch);

    f.ShowBorder1->Click();
    EXPECT_EQ(f.BorderStyle(), bsSizeToolWin);
    EXPECT_EQ(f.SnapBuffer(), 20);
    EXPECT_TRUE(RectIs(f.BoundsRect(), 100, 100, 300, 200));
    EXPECT_TRUE(RectIs(WindowRect(f.Handle()), 100, 100, 300, 200));
    EXPECT_EQ(f.ClientWidth(), cw);

    // Applying the mark the window has already sets only the snap distance.
    for (bool shown : {true, false}) {
        SCOPED_TRACE(shown ? "shown" : "hidden");
        f.ShowBorder1->SetChecked(shown);
        f.ShowBorder1Click(&f);
        const RECT before = f.BoundsRect();
        f.SetSnapBuffer(7);
        f.ShowBorder1Click(&f);
        EXPECT_EQ(f.SnapBuffer(), shown ? 20 : 2);
        EXPECT_TRUE(RectIs(WindowRect(f.Handle()), before.left, before.top, before.right - before.left,
                           before.bottom - before.top));
    }
}

// The topmost switch's notices, as they come, with the menu mark each one
// leaves.
class TopmostNotices : public OptionsWindow {
protected:
    TopmostNotices()
    {
        handler_ = f.acFormTopmost1->OnTopmostChanged;
        f.acFormTopmost1->OnTopmostChanged = [this](TObject* Sender, bool Topmost) {
            handler_(Sender, Topmost);
            notices += std::string(notices.empty() ? "" : " ") + (Topmost ? "on" : "off") +
                       (f.StayonTop1->Checked() ? "/checked" : "/unchecked");
        };
    }

    void ExpectOnTop(bool on)
    {
        EXPECT_EQ(f.StayonTop1->Checked(), on);
        EXPECT_EQ(f.acFormTopmost1->Topmost(), on);
        EXPECT_EQ(HasExStyle(f.Handle(), WS_EX_TOPMOST), on);
    }

    std::string notices;

private:
    TacFormTopmostChangedEvent handler_;
};

TEST_F(TopmostNotices, StayOnTopPutsTheWindowOnTopOrTakesItOff)
{
    struct Case {
        bool onTop;  // the window's state before
        bool mark;
        const char* notices;
    };
    const Case cases[] = {
        {true, true, "off/unchecked on/checked"},
        {false, true, "on/checked"},
        {true, false, "off/unchecked"},
        {false, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.onTop ? "on top, " : "not on top, ")
                                        << (c.mark ? "checked" : "unchecked"));
        f.acFormTopmost1->SetTopmost(c.onTop);
        f.StayonTop1->SetChecked(c.mark);
        notices.clear();
        f.StayonTop1Click(&f);
        EXPECT_EQ(notices, c.notices);
        ExpectOnTop(c.mark);
    }

    // Chosen from the menu, the item reverses its mark first.
    f.acFormTopmost1->SetTopmost(true);
    f.StayonTop1->SetChecked(true);
    notices.clear();
    f.StayonTop1->Click();
    EXPECT_EQ(notices, "off/unchecked");
    ExpectOnTop(false);
    f.StayonTop1->Click();
    ExpectOnTop(true);
}

TEST_F(TopmostNotices, TheSwitchsOwnButtonAndMenuItemMoveTheMark)
{
    ExpectOnTop(true);
    RECT r{};
    ASSERT_TRUE(f.acFormTopmost1->CaptionButton()->ScreenRect(r));
    caption_test::Click(caption_test::Center(r));
    EXPECT_EQ(notices, "off/unchecked");
    ExpectOnTop(false);

    const UINT id = caption_test::SystemMenuCommand(f.Handle(), L"Always on &top");
    ASSERT_NE(id, 0u);
    SendMessageW(f.Handle(), WM_SYSCOMMAND, id, 0);
    EXPECT_EQ(notices, "off/unchecked on/checked");
    ExpectOnTop(true);
}

// Switching the transparent colour off gives the strips the button colour;
// the window keeps its own, and the next background colour, even one
// cancelled, gives it back to the strips.
TEST_F(OptionsWindow, TransparentOnAndOffLeavesTheStripsInTheButtonColour)
{
    const auto colors = [&] {
        std::vector<TColor> all;
        for (TControl* c : Backgrounds(f))
            all.push_back(c->Color());
        return all;
    };
    const std::vector<TColor> navy(7, kNavy);
    ASSERT_EQ(colors(), navy);
    f.Transparent1->Click();
    EXPECT_TRUE(f.TransparentColor());
    EXPECT_TRUE(HasExStyle(f.Handle(), WS_EX_LAYERED));
    EXPECT_EQ(colors(), navy);
    f.Transparent1Click(&f);  // the same mark again changes nothing
    EXPECT_TRUE(HasExStyle(f.Handle(), WS_EX_LAYERED));

    f.Transparent1->Click();
    EXPECT_FALSE(f.TransparentColor());
    EXPECT_FALSE(HasExStyle(f.Handle(), WS_EX_LAYERED));
    EXPECT_EQ(colors(), (std::vector<TColor>{kNavy, kNavy, kNavy, clBtnFace, clBtnFace, kNavy, kNavy}));
    EXPECT_EQ(f.TransparentColorValue(), kNavy);

    DialogCloser cancel([](HWND dialog) { DialogCloser::Click(dialog, IDCANCEL); });
    f.BackgroundColor1Click(&f);
    EXPECT_TRUE(DialogCloser::Found());
    EXPECT_EQ(colors(), navy);
}

// The colour dialog of the background: what it starts from, and what the
// window's parts get once it has closed.
TEST_F(OptionsWindow, BackgroundColourGoesEverywhereAndIsNeverBlack)
{
    struct Case {
        const char* what;
        std::optional<COLORREF> chosen;  // confirmed; none: cancelled
        TColor background;
    };
    const Case cases[] = {
        {"cancelled", std::nullopt, kNavy},
        {"confirmed", RGB(10, 20, 30), 0x1E140A},
        {"black confirmed", RGB(0, 0, 0), 1},
        {"black cancelled", std::nullopt, 1},  // starts from 1 now
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TColor before = f.Color();
        f.pnlTop->SetColor(clRed);  // any part that lost it gets it again
        COLORREF startedFrom = 0;
        DialogCloser answer(AnswerColor(startedFrom, c.chosen));
        f.BackgroundColor1->Click();
        ASSERT_TRUE(DialogCloser::Found());
        EXPECT_EQ(startedFrom, static_cast<COLORREF>(before));
        for (TControl* part : Backgrounds(f))
            EXPECT_EQ(part->Color(), c.background) << part->Name();
        EXPECT_EQ(f.LCD1->OffColor(), c.background);
        EXPECT_EQ(f.LCD2->OffColor(), c.background);
        EXPECT_EQ(f.TransparentColorValue(), c.background);
        // The digits keep theirs.
        EXPECT_EQ(f.LCD1->OnColor(), kGreen);
    }
}

// A digit colour starts from the display's lit colour, white while its
// read-out is paused; confirmed, it shows at once and is the read-out's
// colour from then on.
TEST(DigitColour, StartsFromTheLitColourAndStaysTheReadoutsOwn)
{
    struct Case {
        int readout;
        bool paused;
        bool confirm;
        COLORREF startsFrom;
        TColor lit;         // right after the dialog
        TColor litStarted;  // once the read-out runs again
    };
    constexpr TColor kChosen = 0x1E140A;
    const Case cases[] = {
        {1, true, true, kWhite, kChosen, kChosen},
        {1, true, false, kWhite, kWhite, kGreen},
        {2, false, true, kYellow, kChosen, kChosen},
        {2, false, false, kYellow, kYellow, kYellow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "read-out " << c.readout << (c.paused ? " paused" : " reset")
                                        << (c.confirm ? ", confirmed" : ", cancelled"));
        TimerWindow other;
        TfrmMainTimer& g = *other;
        ShowInFront(g);
        TLCD99& display = c.readout == 1 ? *g.LCD1 : *g.LCD2;
        if (c.paused) {
            (c.readout == 1 ? g.Timer11 : g.Timer21)->Click();
            other.At(5);
            other.Tick();
            (c.readout == 1 ? g.imer12 : g.imer22)->Click();
        }
        COLORREF startedFrom = 0;
        DialogCloser answer(AnswerColor(startedFrom, c.confirm ? std::optional<COLORREF>(kChosen) : std::nullopt));
        (c.readout == 1 ? g.imer14 : g.imer24)->Click();
        ASSERT_TRUE(DialogCloser::Found());
        EXPECT_EQ(startedFrom, c.startsFrom);
        EXPECT_EQ(display.OnColor(), c.lit);
        EXPECT_EQ(display.Value(), c.paused ? "00:00:05" : "00:00:00");
        (c.readout == 1 ? g.Timer11 : g.Timer21)->Click();
        EXPECT_EQ(display.OnColor(), c.litStarted);
        // The other read-out is left alone.
        EXPECT_EQ((c.readout == 1 ? g.LCD2 : g.LCD1)->OnColor(), c.readout == 1 ? kYellow : kGreen);
    }
}

TEST(DigitSize, StepsByTwoAndDecreasesOnlyAboveFive)
{
    struct Case {
        int from;
        bool increase;
        int to;
    };
    const Case cases[] = {
        {2, false, 2}, {4, false, 4}, {5, false, 5}, {6, false, 4}, {7, false, 5}, {15, false, 13},
        {15, true, 17}, {17, true, 19}, {0, true, 2},
    };
    TimerWindow w;
    TfrmMainTimer& f = *w;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << (c.increase ? " increased" : " decreased"));
        f.LCD1->SetSegmentSize(c.from);
        f.LCD2->SetSegmentSize(99);
        (c.increase ? f.Increasedigitsize1 : f.Decreasedigitsize1)->Click();
        EXPECT_EQ(f.LCD1->SegmentSize(), c.to);
        EXPECT_EQ(f.LCD2->SegmentSize(), c.to);
    }
}

// "Show Hours" gives both displays their cell count and leaves the texts:
// a running read-out gets its own at the next tick.
TEST(ShowHours, SwitchesTheCellCountsAndLeavesTheTexts)
{
    TimerWindow w;
    TfrmMainTimer& f = *w;
    f.btStart1Click(nullptr);
    w.At(7);
    w.Tick();
    ASSERT_EQ(f.LCD1->Value(), "00:00:07");
    f.Showhours1->Click();
    EXPECT_FALSE(f.Showhours1->Checked());
    EXPECT_EQ(f.LCD1->DigitNum(), 5);
    EXPECT_EQ(f.LCD2->DigitNum(), 5);
    EXPECT_EQ(f.LCD1->Value(), "00:00:07");
    EXPECT_EQ(f.LCD2->Value(), "00:00:00");
    w.At(8);
    w.Tick();
    EXPECT_EQ(f.LCD1->Value(), "00:08");
    EXPECT_EQ(f.LCD2->Value(), "00:00:00");
    f.Showhours1->Click();
    EXPECT_EQ(f.LCD1->DigitNum(), 8);
    EXPECT_EQ(f.LCD2->DigitNum(), 8);
    EXPECT_EQ(f.LCD1->Value(), "00:08");
}

TEST_F(OptionsWindow, ShowButtonsGivesTheStripsRoomToTheDisplays)
{
    const int half = f.pnlTop->Width();
    f.Showbuttons1->Click();
    EXPECT_FALSE(f.Panel1->Visible());
    EXPECT_FALSE(f.Panel2->Visible());
    EXPECT_FALSE(IsWindowVisible(f.Panel2->Handle()));
    EXPECT_EQ(f.LCD1->Width(), half - 4);
    EXPECT_EQ(f.LCD2->Width(), half - 4);
    f.Showbuttons1->Click();
    EXPECT_TRUE(f.Panel1->Visible());
    EXPECT_TRUE(f.Panel2->Visible());
    EXPECT_EQ(f.LCD2->Width(), half - 4 - 22);
}

// Hiding the lower half neither pauses nor resets its read-out, and lays
// the window out again, the width rule for the digits included.
TEST_F(OptionsWindow, ShowBothTimersHidesTheLowerHalfAndLaysTheWindowOut)
{
    f.SetClientWidth(400);
    f.SetClientHeight(300);
    f.btStart2Click(nullptr);
    f.Increasedigitsize1Click(nullptr);
    ASSERT_EQ(f.LCD1->SegmentSize(), 10);

    f.ShowTimer21->Click();
    EXPECT_FALSE(f.ShowTimer21->Checked());
    EXPECT_FALSE(f.pnlBottom->Visible());
    EXPECT_FALSE(IsWindowVisible(f.pnlBottom->Handle()));
    EXPECT_EQ(f.pnlTop->Height(), 300);
    EXPECT_EQ(f.LCD1->SegmentSize(), 8);
    EXPECT_EQ(f.LCD2->SegmentSize(), 8);
    w.At(65);
    w.Tick();
    EXPECT_EQ(f.LCD2->Value(), "00:01:05");
    EXPECT_EQ(w.Title(), "00:01:05");

    f.ShowTimer21->Click();
    EXPECT_TRUE(f.ShowTimer21->Checked());
    EXPECT_TRUE(IsWindowVisible(f.pnlBottom->Handle()));
    EXPECT_EQ(f.pnlTop->Height(), 150);
    EXPECT_EQ(f.pnlBottom->Top(), 150);
}

// The caption bar's menu button opens the menu from the middle of the
// window's top edge, rounded to the right.
TEST_F(OptionsWindow, CaptionButtonOpensTheMenuAtTheMiddleOfTheTopEdge)
{
    struct Case {
        int width;
        POINT at;
    };
    const Case cases[] = {{691, {767, 164}}, {690, {766, 164}}};
    const MenuProbe probe;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        f.SetBounds(421, 164, c.width, 552);
        PumpFor(50);
        RECT button{};
        ASSERT_TRUE(f.acCaptionButton1->ScreenRect(button));
        MenuProbe::Reset();
        caption_test::Click(caption_test::Center(button));
        ASSERT_TRUE(PumpFor(5000, [] { return MenuProbe::Last().open; }));
        EXPECT_EQ(MenuProbe::Last().firstItem, L"Start Timer");
        EXPECT_EQ(MenuProbe::Last().at.x, c.at.x);
        EXPECT_EQ(MenuProbe::Last().at.y, c.at.y);
    }
}

// Closes the about window with Escape once it shows, noting whether its
// owner was disabled then.
struct AboutCloser {
    static inline HWND owner = nullptr;
    static inline bool shown = false;
    static inline bool ownerDisabled = false;

    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD)
    {
        HWND about = FindWindowW(nullptr, L"About Pendrel v 1.1. . .");
        if (shown || !about || !IsWindowVisible(about) || GetActiveWindow() != about)
            return;
        shown = true;
        ownerDisabled = !IsWindowEnabled(owner);
        SendKeys({VK_ESCAPE});
    }
};

// The about window is modal to the timer window; the command returns when
// it has closed.
TEST_F(OptionsWindow, AboutShowsTheModalAboutBox)
{
    AboutCloser::owner = f.Handle();
    const UINT_PTR timer = SetTimer(nullptr, 0, 50, &AboutCloser::Tick);
    f.About1->Click();
    KillTimer(nullptr, timer);
    EXPECT_TRUE(AboutCloser::shown);
    EXPECT_TRUE(AboutCloser::ownerDisabled);
    EXPECT_EQ(FindWindowW(nullptr, L"About Pendrel v 1.1. . ."), nullptr);
    EXPECT_TRUE(IsWindowEnabled(f.Handle()));
}

TEST_F(OptionsWindow, SignUpOpensTheNewsPageInTheBrowser)
{
    struct Call {
        HWND owner;
        std::wstring operation, file;
        const wchar_t* parameters;
        const wchar_t* directory;
        int show;
    };
    std::vector<Call> calls;
    const TShellExecute previous = SetShellExecute(
        [&](HWND owner, const wchar_t* operation, const wchar_t* file, const wchar_t* parameters,
            const wchar_t* directory, int show) {
            calls.push_back({owner, operation, file, parameters, directory, show});
            return reinterpret_cast<HINSTANCE>(2);  // "file not found": not reported
        });
    f.Signupfornewsandupdates1->Click();
    SetShellExecute(previous);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].owner, f.Handle());
    EXPECT_EQ(calls[0].operation, L"open");
    EXPECT_EQ(calls[0].file, L"https://www.velmora.example/pendrel/news");
    EXPECT_EQ(calls[0].parameters, nullptr);
    EXPECT_EQ(calls[0].directory, nullptr);
    EXPECT_EQ(calls[0].show, SW_SHOW);
}

// A press of any button over either display starts the system's move of
// the window. As the move starts, the test carries on from inside it: a
// move begun by the right or the middle button is ended by Escape, the
// left button's moves the pointer and is released.
class DisplayDrag : public OptionsWindow {
protected:
    DisplayDrag()
    {
        hook_ = f.AddMessageHook({.OnMessage = [this](TMessage& Message, const TMessageChain&) {
            if (Message.Msg == WM_ENTERSIZEMOVE) {
                moves += "enter ";
                if (onEnter)
                    onEnter();
            } else if (Message.Msg == WM_EXITSIZEMOVE) {
                moves += "exit ";
            }
            return false;
        }});
    }

    POINT On(TLCD99& display)
    {
        POINT p{150, 80};
        ClientToScreen(display.Handle(), &p);
        return p;
    }

    std::string moves;
    std::function<void()> onEnter;

private:
    THookHandle hook_;
};

TEST_F(DisplayDrag, AnyButtonOverEitherDisplayStartsTheMove)
{
    struct Case {
        const char* what;
        TLCD99* display;
        DWORD down, up;
    };
    const Case cases[] = {
        {"right, upper", f.LCD1, MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP},
        {"middle, upper", f.LCD1, MOUSEEVENTF_MIDDLEDOWN, MOUSEEVENTF_MIDDLEUP},
        {"right, lower", f.LCD2, MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP},
        {"middle, lower", f.LCD2, MOUSEEVENTF_MIDDLEDOWN, MOUSEEVENTF_MIDDLEUP},
    };
    onEnter = [this] { PostMessageW(f.Handle(), WM_KEYDOWN, VK_ESCAPE, 0); };
    // The right button's release still opens the menu; it is closed at once.
    const MenuProbe probe;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        moves.clear();
        MenuProbe::Reset();
        SendClick(On(*c.display), c.down, c.up);
        EXPECT_TRUE(PumpFor(3000, [&] { return moves == "enter exit "; })) << moves;
        PumpFor(100);
    }
}

// Steps a left-button drag from inside the move loop, one step a tick: the
// pointer 15 and 10 pixels on, twice, each once it holds, then the release.
struct DragSteps {
    static inline POINT from{};
    static inline int step = 0;

    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD)
    {
        const POINT at{from.x + 15 * std::min(step, 2), from.y + 10 * std::min(step, 2)};
        POINT now;
        GetCursorPos(&now);
        if (now.x != at.x || now.y != at.y) {
            caption_test::SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, at);
            return;
        }
        if (++step == 3)
            caption_test::SendMouse(MOUSEEVENTF_LEFTUP);
    }
};

TEST_F(DisplayDrag, LeftButtonDragsTheWindow)
{
    const RECT before = WindowRect(f.Handle());
    DragSteps::from = On(*f.LCD2);
    DragSteps::step = 0;
    UINT_PTR timer = 0;
    onEnter = [&timer] { timer = SetTimer(nullptr, 0, 50, &DragSteps::Tick); };
    caption_test::MoveMouse(DragSteps::from);
    caption_test::SendMouse(MOUSEEVENTF_LEFTDOWN);
    EXPECT_TRUE(PumpFor(5000, [&] { return moves == "enter exit "; })) << moves;
    KillTimer(nullptr, timer);
    const RECT after = WindowRect(f.Handle());
    EXPECT_EQ(after.left - before.left, 30);
    EXPECT_EQ(after.top - before.top, 20);
    EXPECT_EQ(f.Left(), after.left);
    EXPECT_EQ(f.Top(), after.top);
}

}  // namespace

/*
 * Drives caption-bar buttons on real windows: mouse input goes through SendInput, the message loop
 * is pumped, and results are read from screen pixels, hit tests, tooltips and the system menu. The
 * fixture shows a form with three buttons, and a button's BtnOrder is also the index of its
 * colour, hint and click count. The lifetime tests build their own forms, because there the order
 * of destruction is the subject. All share one pointer and one screen, so the place where a test
 * leaves the pointer matters to the next.
 */
#include "pack/CaptionBar/CaptionBarButton.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "pack/CaptionBar/tests/CaptionTestKit.h"

using namespace caption_test;

namespace {

// Pure colours, compared exactly with the screen, so that one pixel tells which button was drawn
// there.
const COLORREF kGlyphColors[3] = {RGB(255, 0, 0), RGB(0, 160, 0), RGB(0, 0, 255)};
const char* const kHints[3] = {"Click for popup", "Minimize to System Tray", "Always on top"};

// Fills the glyph's whole place, so that the screen shows where it went.
TacCaptionBarButton::TPaintGlyph FillWith(COLORREF color)
{
    return [color](HDC dc, const RECT& rect, const TCaptionButtonLook&) {
        HBRUSH brush = CreateSolidBrush(color);
        FillRect(dc, &rect, brush);
        DeleteObject(brush);
    };
}

// For buttons that should be showing: one without a place fails the test but does not end it, as
// the function has to return a rectangle.
RECT ScreenRectOf(const TacCaptionBarButton& button)
{
    RECT r{};
    EXPECT_TRUE(button.ScreenRect(r));
    return r;
}

// A tool-window form with three buttons, attached in another order than
// their BtnOrder.
class CaptionBarTest : public testing::Test {
protected:
    CaptionBarTest()
    {
        form.SetBorderStyle(bsSizeToolWin);
        form.SetCaption("Caption bar");
        form.SetBounds(100, 100, 400, 200);
        // buttons[i] gets BtnOrder i whatever the sequence here, so a bar that went by the time of
        // attachment would put button 2 first and fail.
        for (int order : {2, 0, 1}) {
            TacCaptionBarButton& b = buttons[order];
            b.SetBtnOrder(order);
            b.SetHint(kHints[order]);
            b.OnPaintGlyph = FillWith(kGlyphColors[order]);
            b.OnClick = [this, order] { ++clicks[order]; };
            b.SetForm(&form);
        }
        form.Show();
        // The form has to be in front: the tests read the screen itself, and the mouse input goes
        // to whatever window lies under the pointer.
        SetForegroundWindow(form.Handle());
        Pump(200);
    }
    // The form covers (100, 100) to (500, 300); the pointer is parked outside it, so that the next
    // test's form does not open with a button already under the pointer.
    ~CaptionBarTest() override { MoveMouse(POINT{900, 700}); }

    HWND hwnd() { return form.Handle(); }

    void ExpectClicks(int c0, int c1, int c2)
    {
        EXPECT_EQ(clicks[0], c0);
        EXPECT_EQ(clicks[1], c1);
        EXPECT_EQ(clicks[2], c2);
    }

    TForm form{nullptr};
    TacCaptionBarButton buttons[3];  // after the form: they go first
    int clicks[3] = {};
};

TEST_F(CaptionBarTest, ButtonsStandInTheirOrderLeftOfTheSystemButtons)
{
    // Tool-window and ordinary captions differ in height and in their system buttons, and the
    // buttons have to be placed anew at each change of style.
    for (TFormBorderStyle border : {bsSizeToolWin, bsToolWindow, bsSizeable, bsSingle}) {
        SCOPED_TRACE(testing::Message() << "border " << int(border));
        form.SetBorderStyle(border);
        Pump(100);
        const RECT caption = CaptionRect(hwnd());
        LONG rightLimit = SystemButtonsLeft(hwnd());
        // SystemButtonsLeft gives the caption's right edge when it finds no system button; the
        // placing checks would then mean nothing, so the test stops.
        ASSERT_LT(rightLimit, caption.right);
        for (int order = 0; order < 3; ++order) {
            SCOPED_TRACE(testing::Message() << "order " << order);
            const RECT r = ScreenRectOf(buttons[order]);
            ASSERT_FALSE(IsRectEmpty(&r));
            EXPECT_LE(r.right, rightLimit);
            EXPECT_GE(r.left, caption.left);
            EXPECT_GE(r.top, caption.top);
            EXPECT_LE(r.bottom, caption.bottom);
            EXPECT_EQ(HitTest(hwnd(), Center(r)), HTOBJECT);
            const POINT c = Center(r);
            EXPECT_EQ(ScreenPixel(c.x, c.y), kGlyphColors[order]);
            // The next button must end where this one begins or further left. This proves both the
            // order, 0 being nearest to the system's buttons, and that no two overlap.
            rightLimit = r.left;
        }
        // Next to the system's buttons, not anywhere left of them.
        EXPECT_GE(ScreenRectOf(buttons[0]).right, SystemButtonsLeft(hwnd()) - 4);
    }
}

TEST_F(CaptionBarTest, AClickRaisesTheButtonsEventOnce)
{
    Click(Center(ScreenRectOf(buttons[1])));
    ExpectClicks(0, 1, 0);
    // The press takes the mouse capture; left behind, it would keep sending the form input meant
    // for others.
    EXPECT_EQ(GetCapture(), nullptr);
    Click(Center(ScreenRectOf(buttons[2])));
    ExpectClicks(0, 1, 1);
}

TEST_F(CaptionBarTest, OnlyAReleaseOverThePressedButtonClicks)
{
    struct Case {
        const char* where;
        int releaseOn;  // a button's order, -1 the client area, -2 outside the window
        bool offAndBack;
        int clicks;
    };
    const Case cases[] = {
        {"the pressed button", 1, false, 1},
        {"another button", 0, false, 0},
        {"the client area", -1, false, 0},
        {"outside the window", -2, false, 0},
        {"off the button and back", 1, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        // Only the pressed button's count starts afresh. Button 0 must stay at 0 through all the
        // cases, also when the release lands on it.
        clicks[1] = 0;
        const RECT pressed = ScreenRectOf(buttons[1]);
        MoveMouse(Center(pressed));
        LeftDown();
        // With the capture the form still gets the moves and the release once the pointer has left
        // the caption or the whole window.
        EXPECT_EQ(GetCapture(), hwnd());
        POINT release{};
        if (c.releaseOn >= 0) {
            release = Center(ScreenRectOf(buttons[c.releaseOn]));
        } else if (c.releaseOn == -1) {
            RECT client;
            GetClientRect(hwnd(), &client);
            release = Center(client);
            ClientToScreen(hwnd(), &release);
        } else {
            // 50 pixels beyond the bottom right corner, so neither the frame nor the client area
            // is hit.
            release = POINT{form.Left() + form.Width() + 50, form.Top() + form.Height() + 50};
        }
        // 60 pixels below the button's top is beneath the caption. Leaving must not cancel the
        // press for good: coming back and releasing still clicks.
        if (c.offAndBack)
            MoveMouse(POINT{pressed.left - 30, pressed.top + 60});
        MoveMouse(release);
        LeftUp();
        EXPECT_EQ(clicks[1], c.clicks);
        EXPECT_EQ(clicks[0], 0);
        EXPECT_EQ(GetCapture(), nullptr);
        // The button looks raised again.
        EXPECT_EQ(ScreenPixel(pressed.left + 1, pressed.top + 1), GetSysColor(COLOR_3DHILIGHT));
    }
}

// With CS_DBLCLKS the second press comes as a double click of the caption.
TEST_F(CaptionBarTest, ADoubleClickIsTwoClicks)
{
    const POINT at = Center(ScreenRectOf(buttons[0]));
    MoveMouse(at);
    // The four events are sent with no pumping in between, so that they fall within the
    // double-click time and at one spot.
    SendMouse(MOUSEEVENTF_LEFTDOWN);
    SendMouse(MOUSEEVENTF_LEFTUP);
    SendMouse(MOUSEEVENTF_LEFTDOWN);
    SendMouse(MOUSEEVENTF_LEFTUP);
    Pump(100);
    ExpectClicks(2, 0, 0);
}

// Raised (light top-left inner edge), pushed (dark), hot (edged in the
// hot-tracking colour).
TEST_F(CaptionBarTest, TheLookFollowsPointerPressAndToggle)
{
    const RECT r = ScreenRectOf(buttons[1]);
    // Two pixels tell the looks apart: the corner itself changes when hot, the one diagonally
    // inside it when pushed. Each reading pumps the loop first, so that pending drawing has
    // reached the screen.
    auto inner = [&] { return ScreenPixel(r.left + 1, r.top + 1); };
    auto outer = [&] { return ScreenPixel(r.left, r.top); };
    EXPECT_EQ(inner(), GetSysColor(COLOR_3DHILIGHT));
    EXPECT_EQ(outer(), GetSysColor(COLOR_3DLIGHT));

    MoveMouse(Center(r));
    EXPECT_EQ(outer(), GetSysColor(COLOR_HOTLIGHT));
    EXPECT_EQ(inner(), GetSysColor(COLOR_3DHILIGHT));
    LeftDown();
    EXPECT_EQ(inner(), GetSysColor(COLOR_3DDKSHADOW));
    // Off the button with the mouse still down it looks raised, which shows that a release here
    // would not click.
    MoveMouse(POINT{r.left - 30, r.top + 60});
    EXPECT_EQ(inner(), GetSysColor(COLOR_3DHILIGHT));
    LeftUp();
    // The release happened away from the button, so it must not be left hot either.
    EXPECT_EQ(outer(), GetSysColor(COLOR_3DLIGHT));

    // Down is a state of its own: the button looks pushed with no pointer on it and no mouse
    // button held.
    buttons[1].SetDown(true);
    EXPECT_EQ(inner(), GetSysColor(COLOR_3DDKSHADOW));
    // Drawn again with the caption.
    form.SetCaption("Another caption");
    EXPECT_EQ(inner(), GetSysColor(COLOR_3DDKSHADOW));
    buttons[1].SetDown(false);
    EXPECT_EQ(inner(), GetSysColor(COLOR_3DHILIGHT));
}

TEST_F(CaptionBarTest, ThePointerRestingOnAButtonShowsItsHint)
{
    MoveMouse(Center(ScreenRectOf(buttons[2])));
    // The wait ends as soon as the text shows; three seconds is only the limit. The check after it
    // reports the text found when the wait ran out.
    Pump(3000, [] { return ShownTooltipText() == L"Always on top"; });
    EXPECT_EQ(ShownTooltipText(), L"Always on top");

    // Straight from one button to another: the tip must change its text, not just stay up.
    MoveMouse(Center(ScreenRectOf(buttons[0])));
    Pump(3000, [] { return ShownTooltipText() == L"Click for popup"; });
    EXPECT_EQ(ShownTooltipText(), L"Click for popup");

    RECT client;
    GetClientRect(hwnd(), &client);
    POINT inside = Center(client);
    ClientToScreen(hwnd(), &inside);
    MoveMouse(inside);
    Pump(1000, [] { return ShownTooltipText().empty(); });
    EXPECT_EQ(ShownTooltipText(), L"");

    // Straight off the window: the tip and the hot look go too.
    const RECT r = ScreenRectOf(buttons[1]);
    MoveMouse(Center(r));
    Pump(3000, [] { return !ShownTooltipText().empty(); });
    EXPECT_EQ(ShownTooltipText(), L"Minimize to System Tray");
    // 40 pixels above the form, so the pointer leaves without crossing the client area and no
    // further mouse move reaches the window to end the hot look.
    MoveMouse(POINT{r.left, form.Top() - 40});
    Pump(1000, [] { return ShownTooltipText().empty(); });
    EXPECT_EQ(ShownTooltipText(), L"");
    EXPECT_EQ(ScreenPixel(r.left, r.top), GetSysColor(COLOR_3DLIGHT));
}

TEST_F(CaptionBarTest, ButtonsGoWithTheCaptionAndComeBackWithIt)
{
    // Remembered while the button still has a place, to check later that the spot no longer
    // answers as a button.
    const POINT former = Center(ScreenRectOf(buttons[0]));
    form.SetBorderStyle(bsNone);
    Pump(100);
    RECT r;
    for (const TacCaptionBarButton& b : buttons)
        EXPECT_FALSE(b.ScreenRect(r));
    // Without a caption this point may lie in the client area or elsewhere; it only must not be
    // taken for a button.
    EXPECT_NE(HitTest(hwnd(), former), HTOBJECT);

    form.SetBorderStyle(bsSizeToolWin);
    Pump(100);
    const POINT c = Center(ScreenRectOf(buttons[0]));
    EXPECT_EQ(ScreenPixel(c.x, c.y), kGlyphColors[0]);
    // Being drawn is not enough: the button that came back must also take clicks.
    Click(c);
    ExpectClicks(1, 0, 0);
}

TEST_F(CaptionBarTest, AReCreatedWindowGetsItsButtonsAndMenuItemsAgain)
{
    // Set once, before any re-creation: the later windows must get the menu item without being
    // told again.
    buttons[1].SystemMenu()->SetApplyToMenu(true);
    form.SetBorderStyle(bsNone);
    // The first re-creation happens without a caption, the second further down with one. hwnd() is
    // asked anew each time, since the handle changes with the window.
    form.RecreateWnd();
    ShowWindow(hwnd(), SW_SHOWNORMAL);
    Pump(100);
    RECT r;
    EXPECT_FALSE(buttons[0].ScreenRect(r));

    form.SetBorderStyle(bsSizeToolWin);
    Pump(100);
    const POINT c = Center(ScreenRectOf(buttons[2]));
    EXPECT_EQ(ScreenPixel(c.x, c.y), kGlyphColors[2]);
    EXPECT_NE(SystemMenuCommand(hwnd(), L"Minimize to System Tray"), 0u);

    form.RecreateWnd();
    ShowWindow(hwnd(), SW_SHOWNORMAL);
    Pump(100);
    const POINT again = Center(ScreenRectOf(buttons[2]));
    EXPECT_EQ(ScreenPixel(again.x, again.y), kGlyphColors[2]);
    EXPECT_NE(SystemMenuCommand(hwnd(), L"Minimize to System Tray"), 0u);
    Click(again);
    ExpectClicks(0, 0, 1);
}

TEST_F(CaptionBarTest, TheSystemMenuItemDoesWhatAClickDoes)
{
    EXPECT_EQ(SystemMenuCommand(hwnd(), L"Minimize to System Tray"), 0u);
    buttons[1].SystemMenu()->SetApplyToMenu(true);
    // No menu caption has been set, so the item is looked up by the button's hint.
    const UINT id = SystemMenuCommand(hwnd(), L"Minimize to System Tray");
    ASSERT_NE(id, 0u);
    EXPECT_LT(id, 0xF000u);
    EXPECT_EQ(id & 0xF, 0u);
    EXPECT_FALSE(SystemMenuItem(hwnd(), id).checked);

    // What choosing the item in the menu would send, without opening the menu, whose own loop
    // would hold up the test.
    SendMessageW(hwnd(), WM_SYSCOMMAND, id, 0);
    ExpectClicks(0, 1, 0);

    // Down shows as the check mark. The id is kept through every change below, so one lookup
    // serves to the end.
    buttons[1].SetDown(true);
    EXPECT_TRUE(SystemMenuItem(hwnd(), id).checked);
    buttons[1].SetMenuCaption("To the tray");
    EXPECT_EQ(SystemMenuItem(hwnd(), id).text, L"To the tray");
    // Hiding the button takes the item out although ApplyToMenu stays true, and showing it brings
    // the item back.
    buttons[1].SetVisible(false);
    EXPECT_FALSE(SystemMenuItem(hwnd(), id).present);
    buttons[1].SetVisible(true);
    EXPECT_TRUE(SystemMenuItem(hwnd(), id).present);
    buttons[1].SystemMenu()->SetApplyToMenu(false);
    EXPECT_FALSE(SystemMenuItem(hwnd(), id).present);
    // The system's own commands still reach the form.
    SendMessageW(hwnd(), WM_SYSCOMMAND, id, 0);
    // Still the one click from before: with the item gone, its id no longer reaches the button.
    ExpectClicks(0, 1, 0);
}

TEST_F(CaptionBarTest, AHiddenButtonGivesItsPlaceToTheNext)
{
    const RECT first = ScreenRectOf(buttons[1]);
    buttons[1].SetVisible(false);
    Pump(50);
    RECT r;
    EXPECT_FALSE(buttons[1].ScreenRect(r));
    // Equal left edges mean that the next button moved fully into the gap, right up to button 0.
    EXPECT_EQ(ScreenRectOf(buttons[2]).left, first.left);
    // Orders need not be consecutive: 5 simply sorts after 2, which moves button 0 to the far
    // left.
    buttons[0].SetBtnOrder(5);
    Pump(50);
    EXPECT_LT(ScreenRectOf(buttons[0]).left, ScreenRectOf(buttons[2]).left);
}

// Buttons of one form share its bar; each may go at any time, the last one
// taking its bar's drawing off the caption.
TEST(CaptionBarLifetime, ButtonsGoInAnyOrderAndTheirFormsKeepTheirOwnBars)
{
    TForm one(nullptr);
    TForm two(nullptr);
    one.SetBorderStyle(bsSizeToolWin);
    two.SetBorderStyle(bsSizeToolWin);
    one.SetBounds(100, 100, 300, 150);
    // The forms span 100 to 250 and 400 to 550 down the screen, so neither covers the other's
    // caption when pixels are read.
    two.SetBounds(100, 400, 300, 150);
    auto a = std::make_unique<TacCaptionBarButton>();
    auto b = std::make_unique<TacCaptionBarButton>();
    auto c = std::make_unique<TacCaptionBarButton>();
    a->OnPaintGlyph = FillWith(kGlyphColors[0]);
    b->OnPaintGlyph = FillWith(kGlyphColors[1]);
    c->OnPaintGlyph = FillWith(kGlyphColors[2]);
    int bClicks = 0;
    b->OnClick = [&] { ++bClicks; };
    // a keeps its default order and comes first; b stands to its left until a goes.
    b->SetBtnOrder(1);
    a->SetForm(&one);
    b->SetForm(&one);
    c->SetForm(&two);
    one.Show();
    two.Show();
    Pump(150);

    // Both forms' first buttons stand next to their own close buttons.
    EXPECT_EQ(ScreenRectOf(*a).right - one.Left(), ScreenRectOf(*c).right - two.Left());

    const RECT aRect = ScreenRectOf(*a);
    a.reset();
    Pump(50);
    const RECT bRect = ScreenRectOf(*b);
    // The bar closes up after a removal just as it does for a hidden button.
    EXPECT_EQ(bRect.right, aRect.right);
    Click(Center(bRect));
    EXPECT_EQ(bClicks, 1);

    // The last button of the first form: its drawing and its hit area must both go, while the
    // other form's button stays as it was.
    b.reset();
    Pump(50);
    const POINT was = Center(bRect);
    EXPECT_NE(ScreenPixel(was.x, was.y), kGlyphColors[1]);
    EXPECT_NE(HitTest(one.Handle(), was), HTOBJECT);
    const POINT stays = Center(ScreenRectOf(*c));
    EXPECT_EQ(ScreenPixel(stays.x, stays.y), kGlyphColors[2]);
    MoveMouse(POINT{900, 700});
}

TEST(CaptionBarLifetime, AButtonMayBeFreedByItsOwnClick)
{
    TForm form(nullptr);
    form.SetBorderStyle(bsSizeToolWin);
    form.SetBounds(100, 100, 300, 150);
    auto button = std::make_unique<TacCaptionBarButton>();
    button->OnPaintGlyph = FillWith(kGlyphColors[0]);
    // The handler destroys the button that holds it, while the click is still being worked on.
    button->OnClick = [&] { button.reset(); };
    button->SetForm(&form);
    form.Show();
    Pump(100);
    // Taken now, because after the click there is no button left to ask.
    const POINT at = Center(ScreenRectOf(*button));
    Click(at);
    EXPECT_EQ(button, nullptr);
    // The capture must be released even though the button that was pressed no longer exists.
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_NE(ScreenPixel(at.x, at.y), kGlyphColors[0]);
    MoveMouse(POINT{900, 700});
}

// A component holding a button, owned by the form as the pack's are.
struct ButtonHolder : TComponent {
    explicit ButtonHolder(TForm* form) : TComponent(form) { button.SetForm(form); }
    TacCaptionBarButton button;
};

TEST(CaptionBarLifetime, AFormFreesItsComponentsButtonsAfterItsWindow)
{
    auto* form = new TForm(nullptr);
    form->SetBorderStyle(bsSizeToolWin);
    form->SetBounds(100, 100, 300, 150);
    // Not kept in a variable: the form owns both holders and frees them. Two of them make the
    // buttons share a bar while it is being taken down.
    new ButtonHolder(form);
    new ButtonHolder(form);
    form->Show();
    Pump(50);
    delete form;
    // A new form at the same place starts with a bar of its own.
    TForm next(nullptr);
    // Declared after its form, so it is destroyed first, the opposite of the case above. The
    // border style is set only after the button is attached.
    ButtonHolder holder(&next);
    next.SetBorderStyle(bsSizeToolWin);
    next.Show();
    Pump(50);
    RECT r;
    EXPECT_TRUE(holder.button.ScreenRect(r));
}

}  // namespace

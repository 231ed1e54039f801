#include "framework/Form.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "framework/Panel.h"
#include "framework/PopupMenu.h"
#include "framework/SpeedButton.h"
#include "framework/Timer.h"
#include "framework/tests/MenuProbe.h"
#include "framework/tests/Pump.h"
#include "framework/tests/SendKeys.h"

namespace {

RECT WindowRect(HWND hwnd)
{
    RECT r;
    GetWindowRect(hwnd, &r);
    return r;
}

SIZE ClientSize(HWND hwnd)
{
    RECT r;
    GetClientRect(hwnd, &r);
    return SIZE{r.right, r.bottom};
}

void ExpectBounds(const TControl& c, int left, int top, int width, int height)
{
    EXPECT_EQ(c.Left(), left);
    EXPECT_EQ(c.Top(), top);
    EXPECT_EQ(c.Width(), width);
    EXPECT_EQ(c.Height(), height);
}

class FormFixture : public testing::Test {
protected:
    FormFixture() : form(std::make_unique<TForm>(nullptr)) {}

    std::unique_ptr<TForm> form;
};

TEST_F(FormFixture, ClientSizeWritesGiveThatClientArea)
{
    for (TFormBorderStyle border : {bsSizeToolWin, bsNone, bsSizeable}) {
        for (bool withWindow : {false, true}) {
            SCOPED_TRACE(testing::Message() << "border " << int(border) << " window " << withWindow);
            form = std::make_unique<TForm>(nullptr);
            form->SetBorderStyle(border);
            form->SetBounds(421, 164, 691, 552);
            if (withWindow)
                form->HandleNeeded();
            form->SetClientHeight(518);
            form->SetClientWidth(683);
            EXPECT_EQ(form->ClientWidth(), 683);
            EXPECT_EQ(form->ClientHeight(), 518);
            EXPECT_EQ(form->Left(), 421);
            EXPECT_EQ(form->Top(), 164);
            const SIZE client = ClientSize(form->Handle());
            EXPECT_EQ(client.cx, 683);
            EXPECT_EQ(client.cy, 518);
            const RECT outer = WindowRect(form->Handle());
            EXPECT_EQ(outer.right - outer.left, form->Width());
            EXPECT_EQ(outer.bottom - outer.top, form->Height());
        }
    }
}

// The border switch of the options menu: the client area keeps its size and
// the window its bottom-right corner, and switching back gives the former
// outer bounds.
TEST_F(FormFixture, BorderChangeKeepsClientSizeAndBottomRightCorner)
{
    form->SetBorderStyle(bsSizeToolWin);
    form->SetBounds(100, 100, 300, 200);
    form->Show();
    const int frameWidth = form->Width() - form->ClientWidth();
    const int frameHeight = form->Height() - form->ClientHeight();
    ASSERT_GT(frameWidth, 0);
    ASSERT_GT(frameHeight, 0);

    // Hide the border.
    const int t1 = form->Top() + form->Height() - form->ClientHeight();
    const int l1 = form->Left() + form->Width() - form->ClientWidth();
    const int ch = form->ClientHeight();
    const int cw = form->ClientWidth();
    form->SetBorderStyle(bsNone);
    form->SetWidth(cw);
    form->SetHeight(ch);
    form->SetTop(t1);
    form->SetLeft(l1);
    ExpectBounds(*form, 100 + frameWidth, 100 + frameHeight, 300 - frameWidth, 200 - frameHeight);
    EXPECT_EQ(form->ClientWidth(), cw);
    EXPECT_EQ(form->ClientHeight(), ch);
    RECT r = WindowRect(form->Handle());
    EXPECT_EQ(r.right, 400);
    EXPECT_EQ(r.bottom, 300);
    EXPECT_EQ(GetWindowLongW(form->Handle(), GWL_STYLE) & WS_CAPTION, 0);

    // Show it again.
    const int t0 = form->Top();
    const int l0 = form->Left();
    const int h0 = form->Height();
    const int w0 = form->Width();
    form->SetBorderStyle(bsSizeToolWin);
    form->SetClientHeight(h0);
    form->SetClientWidth(w0);
    form->SetTop(t0 - (form->Height() - form->ClientHeight()));
    form->SetLeft(l0 - (form->Width() - form->ClientWidth()));
    ExpectBounds(*form, 100, 100, 300, 200);
    r = WindowRect(form->Handle());
    EXPECT_EQ(r.left, 100);
    EXPECT_EQ(r.top, 100);
    EXPECT_EQ(r.right, 400);
    EXPECT_EQ(r.bottom, 300);
    EXPECT_NE(GetWindowLongW(form->Handle(), GWL_EXSTYLE) & WS_EX_TOOLWINDOW, 0);
}

// The timer window's halves: a panel with a ring of two pixels, a strip of
// 22 at the right and a display filling the rest.
TEST_F(FormFixture, PanelsAlignInsideBorderWidthAndFollowAnchors)
{
    form->SetBorderStyle(bsSizeToolWin);
    form->SetBounds(50, 50, 691, 552);
    form->SetClientHeight(518);
    form->SetClientWidth(683);
    auto* top = new TPanel(form.get());
    top->SetParent(form.get());
    top->SetBevelOuter(bvNone);
    top->SetBorderWidth(2);
    top->SetBounds(0, 0, 681, 261);
    top->SetAnchors(akLeft | akTop | akRight | akBottom);
    auto* display = new TPanel(form.get());
    display->SetParent(top);
    display->SetAlign(alClient);
    auto* strip = new TPanel(form.get());
    strip->SetParent(top);
    strip->SetAlign(alRight);
    strip->SetWidth(22);
    form->Show();

    ExpectBounds(*display, 2, 2, 655, 257);
    ExpectBounds(*strip, 657, 2, 22, 257);
    strip->Hide();
    ExpectBounds(*display, 2, 2, 677, 257);
    EXPECT_FALSE(IsWindowVisible(strip->Handle()));
    strip->Show();

    form->SetClientWidth(783);
    form->SetClientHeight(418);
    ExpectBounds(*top, 0, 0, 781, 161);
    ExpectBounds(*display, 2, 2, 755, 157);
}

TEST_F(FormFixture, ResizeRaisedWhenFirstShownAndOnEverySizeChange)
{
    int resizes = 0;
    form->OnResize = [&](TObject* sender) {
        EXPECT_EQ(sender, form.get());
        ++resizes;
    };
    form->SetBounds(10, 10, 300, 200);
    form->HandleNeeded();
    resizes = 0;
    form->Show();
    EXPECT_EQ(resizes, 1);
    form->SetLeft(40);
    EXPECT_EQ(resizes, 1);
    form->SetWidth(320);
    EXPECT_EQ(resizes, 2);
    form->SetBorderStyle(bsNone);
    EXPECT_EQ(resizes, 3);
}

// The resize handler places the children before their windows exist, so
// that showing the form moves none of them.
TEST_F(FormFixture, ResizeRunsBeforeTheChildrenHaveWindows)
{
    form->SetBorderStyle(bsSizeToolWin);
    form->SetBounds(10, 10, 300, 200);
    auto* half = new TPanel(form.get());
    half->SetParent(form.get());
    half->SetBounds(0, 0, 100, 50);
    bool childHadWindow = true;
    form->OnResize = [&](TObject*) {
        childHadWindow = half->HandleAllocated();
        half->SetBounds(0, 0, form->ClientWidth(), form->ClientHeight() / 2);
    };
    form->HandleNeeded();
    EXPECT_FALSE(childHadWindow);
    RECT placed;
    GetWindowRect(half->Handle(), &placed);
    MapWindowPoints(HWND_DESKTOP, form->Handle(), reinterpret_cast<POINT*>(&placed), 2);
    EXPECT_EQ(placed.right, form->ClientWidth());
    EXPECT_EQ(placed.bottom, form->ClientHeight() / 2);

    int moves = 0;
    THookHandle hook = half->AddMessageHook({.OnMessage = [&](TMessage& m, const TMessageChain&) {
        moves += m.Msg == WM_WINDOWPOSCHANGED && !(reinterpret_cast<WINDOWPOS*>(m.LParam)->flags & SWP_NOSIZE);
        return false;
    }});
    form->Show();
    EXPECT_EQ(moves, 0);
}

TEST_F(FormFixture, ScreenCenterPlacesTheFormWhenFirstShown)
{
    form->SetBounds(0, 0, 300, 200);
    form->SetPosition(poScreenCenter);
    form->Show();
    EXPECT_EQ(form->Left(), (GetSystemMetrics(SM_CXSCREEN) - 300) / 2);
    EXPECT_EQ(form->Top(), (GetSystemMetrics(SM_CYSCREEN) - 200) / 2);
    form->Hide();
    form->SetLeft(10);
    form->Show();
    EXPECT_EQ(form->Left(), 10);
}

TEST_F(FormFixture, MovesSnapToWorkAreaEdgesWithinSnapBuffer)
{
    MONITORINFO info{};
    info.cbSize = sizeof info;
    GetMonitorInfoW(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &info);
    const RECT work = info.rcWork;
    struct Case {
        int buffer;
        int left, top;                 // asked for, relative to the work area's top-left
        int expectedLeft, expectedTop;
    };
    const int w = 200;
    const int h = 100;
    const int farRight = work.right - work.left - w;
    const Case cases[] = {
        {20, 19, 19, 0, 0},
        {20, 20, 30, 20, 30},
        {20, -15, 40, 0, 40},
        {20, farRight - 10, 50, farRight, 50},
        {2, 1, 1, 0, 0},
        {2, 2, 5, 2, 5},
        {2, 8, 25, 8, 25},
    };
    form->SetBorderStyle(bsNone);
    form->SetScreenSnap(true);
    form->SetBounds(300, 300, w, h);
    form->Show();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.buffer << ": " << c.left << "," << c.top);
        form->SetSnapBuffer(c.buffer);
        form->SetBounds(work.left + c.left, work.top + c.top, w, h);
        EXPECT_EQ(form->Left(), work.left + c.expectedLeft);
        EXPECT_EQ(form->Top(), work.top + c.expectedTop);
    }
    form->SetScreenSnap(false);
    form->SetBounds(work.left + 1, work.top + 1, w, h);
    EXPECT_EQ(form->Left(), work.left + 1);
}

TEST_F(FormFixture, StayOnTopAndWindowState)
{
    form->SetFormStyle(fsStayOnTop);
    form->SetBounds(20, 20, 300, 200);
    form->Show();
    EXPECT_NE(GetWindowLongW(form->Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
    form->SetFormStyle(fsNormal);
    EXPECT_EQ(GetWindowLongW(form->Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST, 0);

    form->SetWindowState(wsMaximized);
    EXPECT_TRUE(IsZoomed(form->Handle()));
    form->SetWindowState(wsNormal);
    EXPECT_FALSE(IsZoomed(form->Handle()));
    ExpectBounds(*form, 20, 20, 300, 200);
}

TEST_F(FormFixture, TransparentColorMakesALayeredWindowWithThatKey)
{
    form->SetBorderStyle(bsSizeToolWin);
    form->SetBounds(20, 20, 300, 200);
    form->SetTransparentColorValue(clNavy);
    form->Show();
    EXPECT_EQ(GetWindowLongW(form->Handle(), GWL_EXSTYLE) & WS_EX_LAYERED, 0);
    form->SetTransparentColor(true);
    for (TFormBorderStyle border : {bsSizeToolWin, bsNone, bsSizeToolWin}) {
        form->SetBorderStyle(border);
        ASSERT_NE(GetWindowLongW(form->Handle(), GWL_EXSTYLE) & WS_EX_LAYERED, 0);
        COLORREF key = 0;
        DWORD flags = 0;
        ASSERT_TRUE(GetLayeredWindowAttributes(form->Handle(), &key, nullptr, &flags));
        EXPECT_EQ(key, RGB(0, 0, 0x80));
        EXPECT_EQ(flags & LWA_COLORKEY, static_cast<DWORD>(LWA_COLORKEY));
    }
    form->SetTransparentColor(false);
    EXPECT_EQ(GetWindowLongW(form->Handle(), GWL_EXSTYLE) & WS_EX_LAYERED, 0);
}

COLORREF ScreenPixel(int x, int y)
{
    HDC screen = GetDC(nullptr);
    const COLORREF pixel = GetPixel(screen, x, y);
    ReleaseDC(nullptr, screen);
    return pixel;
}

// A navy form with a red panel over a green backdrop: with the colour key on,
// the navy background shows the backdrop, the panel stays.
TEST_F(FormFixture, ColorKeyMakesTheBackgroundSeeThroughOnScreen)
{
    TForm backdrop(nullptr);
    backdrop.SetBorderStyle(bsNone);
    backdrop.SetBounds(200, 200, 300, 200);
    backdrop.SetColor(clLime);
    backdrop.Show();

    form->SetBorderStyle(bsNone);
    form->SetFormStyle(fsStayOnTop);
    form->SetBounds(220, 220, 200, 150);
    form->SetColor(clNavy);
    form->SetTransparentColorValue(clNavy);
    auto* panel = new TPanel(form.get());
    panel->SetParent(form.get());
    panel->SetBevelOuter(bvNone);
    panel->SetParentBackground(false);
    panel->SetColor(clRed);
    panel->SetBounds(100, 50, 50, 50);
    form->Show();
    PumpFor(200);  // until the windows have painted
    EXPECT_EQ(ScreenPixel(230, 230), RGB(0, 0, 0x80));
    EXPECT_EQ(ScreenPixel(340, 290), RGB(0xFF, 0, 0));

    form->SetTransparentColor(true);
    PumpFor(200);  // until the windows have painted
    EXPECT_EQ(ScreenPixel(230, 230), RGB(0, 0xFF, 0));
    EXPECT_EQ(ScreenPixel(340, 290), RGB(0xFF, 0, 0));

    // A new frame keeps the window see-through.
    form->SetBorderStyle(bsSizeToolWin);
    PumpFor(200);  // until the windows have painted
    const int x = form->Left() + form->Width() / 2 - 60;
    const int y = form->Top() + form->Height() - 10;
    EXPECT_EQ(ScreenPixel(x, y), RGB(0, 0xFF, 0));

    form->SetTransparentColor(false);
    PumpFor(200);  // until the windows have painted
    EXPECT_EQ(ScreenPixel(x, y), RGB(0, 0, 0x80));
}

// A form dragged by its client area, as the timer window is.
class DragForm : public TForm {
public:
    using TForm::TForm;

protected:
    void WndProc(TMessage& Message) override
    {
        TForm::WndProc(Message);
        if (Message.Msg == WM_NCHITTEST && Message.Result == HTCLIENT)
            Message.Result = HTCAPTION;
    }
};

void SendRightClick(POINT at)
{
    SetCursorPos(at.x, at.y);
    INPUT input[2] = {};
    input[0].type = INPUT_MOUSE;
    input[0].mi.dwFlags = MOUSEEVENTF_RIGHTDOWN;
    input[1].type = INPUT_MOUSE;
    input[1].mi.dwFlags = MOUSEEVENTF_RIGHTUP;
    SendInput(2, input, sizeof(INPUT));
}

TEST(FormPopupMenu, RightClickOpensThePopupMenuAtThePointer)
{
    DragForm form(nullptr);
    form.SetBorderStyle(bsSizeToolWin);
    form.SetBounds(100, 100, 300, 200);
    auto* menu = new TPopupMenu(&form);
    auto* item = new TMenuItem(&form);
    item->SetCaption("Start Timer");
    menu->Items()->Add(item);
    form.SetPopupMenu(menu);
    auto* strip = new TPanel(&form);
    strip->SetParent(&form);
    strip->SetBounds(0, 0, 100, 100);
    strip->SetPopupMenu(menu);
    auto* button = new TSpeedButton(&form);
    button->SetParent(strip);
    button->SetBounds(3, 3, 19, 20);
    form.Show();

    struct Case {
        const char* where;
        POINT client;  // in the form's client area
        const wchar_t* expected;  // the first item of the menu that opens
    };
    const Case cases[] = {
        {"button without a menu of its own", {10, 10}, L"Start Timer"},
        {"strip", {50, 80}, L"Start Timer"},
        {"uncovered client area, answered as caption", {250, 150}, L"Start Timer"},
    };
    const MenuProbe probe;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        MenuProbe::Reset();
        POINT at = c.client;
        ClientToScreen(form.Handle(), &at);
        SendRightClick(at);
        ASSERT_TRUE(PumpFor(1000, [] { return MenuProbe::Last().open; }));
        EXPECT_EQ(MenuProbe::Last().firstItem, c.expected);
        EXPECT_EQ(MenuProbe::Last().at.x, at.x);
        EXPECT_EQ(MenuProbe::Last().at.y, at.y);
    }
}

// The hand over the form's own surface, also where it answers the hit test
// as a caption; a child without a pointer of its own keeps the arrow.
TEST(FormCursor, PointerOverTheSurfaceIsTheFormsCursor)
{
    DragForm form(nullptr);
    form.SetBorderStyle(bsNone);
    form.SetBounds(100, 100, 300, 200);
    form.SetCursor(crHandPoint);
    auto* panel = new TPanel(&form);
    panel->SetParent(&form);
    panel->SetBounds(0, 0, 100, 100);
    form.Show();
    const HCURSOR hand = LoadCursorW(nullptr, IDC_HAND);

    SetCursorPos(350, 250);
    SetCursor(nullptr);
    const auto hit = static_cast<WORD>(SendMessageW(form.Handle(), WM_NCHITTEST, 0, MAKELPARAM(350, 250)));
    EXPECT_EQ(hit, HTCAPTION);
    EXPECT_TRUE(SendMessageW(form.Handle(), WM_SETCURSOR, reinterpret_cast<WPARAM>(form.Handle()),
                             MAKELPARAM(hit, WM_MOUSEMOVE)));
    EXPECT_EQ(GetCursor(), hand);

    SetCursorPos(150, 150);
    SetCursor(nullptr);
    SendMessageW(panel->Handle(), WM_SETCURSOR, reinterpret_cast<WPARAM>(panel->Handle()),
                 MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_ARROW));
}

TEST_F(FormFixture, DestroyRaisesOnDestroyOnceWithTheWindowStillThere)
{
    int destroys = 0;
    form->SetBounds(20, 20, 300, 200);
    form->Show();
    HWND hwnd = form->Handle();
    form->OnDestroy = [&](TObject*) {
        ++destroys;
        EXPECT_TRUE(IsWindow(hwnd));
        EXPECT_FALSE(IsWindowVisible(hwnd));
    };
    form.reset();
    EXPECT_EQ(destroys, 1);
    EXPECT_FALSE(IsWindow(hwnd));
}

// Runs an action once from inside a modal form's loop, as soon as the form
// shows.
class WhileModal {
public:
    WhileModal(TForm& form, std::function<void()> action)
    {
        timer_.SetInterval(20);
        timer_.OnTimer = [&form, action = std::move(action), this](TObject*) {
            if (ran_ || !form.HandleAllocated() || !IsWindowVisible(form.Handle()))
                return;
            ran_ = true;
            action();
        };
    }
    bool Ran() const { return ran_; }

private:
    TTimer timer_{nullptr};
    bool ran_ = false;
};

// An active owner, another form beside it, and the form shown modal.
class ModalFixture : public testing::Test {
protected:
    ModalFixture()
    {
        owner.SetBounds(100, 100, 300, 200);
        owner.Show();
        bystander.SetBounds(450, 100, 200, 100);
        bystander.Show();
        modal.SetBorderStyle(bsDialog);
        modal.SetBounds(150, 150, 200, 120);
        Activate();
    }

    void Activate()
    {
        SetForegroundWindow(owner.Handle());
        SetActiveWindow(owner.Handle());
        PumpFor(500, [&] { return GetActiveWindow() == owner.Handle(); });
    }

    // What holds inside the modal loop.
    struct During {
        bool ownerEnabled = true;
        bool bystanderEnabled = true;
        bool modalActive = false;
        HWND modalOwner = nullptr;
    };
    During Look()
    {
        return During{IsWindowEnabled(owner.Handle()) != FALSE, IsWindowEnabled(bystander.Handle()) != FALSE,
                      GetActiveWindow() == modal.Handle(), GetWindow(modal.Handle(), GW_OWNER)};
    }

    TForm owner{nullptr};
    TForm bystander{nullptr};
    TForm modal{nullptr};
};

TEST_F(ModalFixture, OwnerIsDisabledWhileItShowsAndActiveAgainAfter)
{
    auto* button = new TSpeedButton(&modal);
    button->SetParent(&modal);
    button->SetBounds(10, 10, 40, 20);
    button->OnClick = [&](TObject*) { modal.SetModalResult(mrYes); };
    struct Case {
        const char* how;
        std::function<void()> end;
        TModalResult expected;
    };
    const Case cases[] = {
        {"Escape", [] { SendKeys({VK_ESCAPE}); }, mrCancel},
        {"Enter", [] { SendKeys({VK_RETURN}); }, mrOk},
        {"a button's click handler", [&] {
             PostMessageW(button->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
             PostMessageW(button->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
         }, mrYes},
        {"the close button", [&] { PostMessageW(modal.Handle(), WM_SYSCOMMAND, SC_CLOSE, 0); }, mrCancel},
        {"hiding it", [&] { modal.Hide(); }, mrCancel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        ASSERT_EQ(GetActiveWindow(), owner.Handle());
        During during;
        WhileModal action(modal, [&] {
            during = Look();
            c.end();
        });
        EXPECT_EQ(modal.ShowModal(), c.expected);
        EXPECT_TRUE(action.Ran());
        EXPECT_FALSE(during.ownerEnabled);
        EXPECT_FALSE(during.bystanderEnabled);
        EXPECT_TRUE(during.modalActive);
        EXPECT_EQ(during.modalOwner, owner.Handle());
        EXPECT_EQ(modal.ModalResult(), c.expected);
        EXPECT_FALSE(IsWindowVisible(modal.Handle()));
        EXPECT_TRUE(IsWindowEnabled(owner.Handle()));
        EXPECT_TRUE(IsWindowEnabled(bystander.Handle()));
        EXPECT_EQ(GetActiveWindow(), owner.Handle());
        EXPECT_EQ(GetWindow(modal.Handle(), GW_OWNER), nullptr);
    }
}

// Ended from outside: the loop stops with mrCancel and the other windows
// come back, also when the form itself is gone; a quit request stays for the
// loop outside.
TEST_F(ModalFixture, EndsWhenItsOwnerGoesOrTheProgramEnds)
{
    struct Case {
        const char* how;
        bool quits;
    };
    for (const Case c : {Case{"owner freed", false}, Case{"owner window destroyed", false}, Case{"quit", true}}) {
        SCOPED_TRACE(c.how);
        auto* modalOwner = new TForm(nullptr);
        modalOwner->SetBounds(120, 120, 300, 200);
        modalOwner->Show();
        SetActiveWindow(modalOwner->Handle());
        auto* dialog = new TForm(modalOwner);  // freed with its owner
        dialog->SetBounds(150, 150, 200, 120);
        WhileModal action(*dialog, [&] {
            if (c.quits)
                PostQuitMessage(4);
            else if (std::string(c.how) == "owner freed")
                delete std::exchange(modalOwner, nullptr);
            else
                DestroyWindow(modalOwner->Handle());
        });
        EXPECT_EQ(dialog->ShowModal(), mrCancel);
        EXPECT_TRUE(action.Ran());
        EXPECT_TRUE(IsWindowEnabled(owner.Handle()));
        EXPECT_TRUE(IsWindowEnabled(bystander.Handle()));
        MSG msg;
        EXPECT_EQ(PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != FALSE, c.quits);
        if (c.quits) {
            EXPECT_EQ(msg.wParam, 4u);
        }
        delete modalOwner;
    }
}

}  // namespace

#include "framework/WinControl.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/Canvas.h"
#include "framework/Dispatch.h"
#include "framework/rtl/SysUtils.h"
#include "framework/tests/HostWindow.h"

namespace {

RECT Bounds(const TControl& c)
{
    return c.BoundsRect();
}

RECT WindowBoundsInParent(HWND hwnd)
{
    RECT r;
    GetWindowRect(hwnd, &r);
    MapWindowPoints(HWND_DESKTOP, GetParent(hwnd), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

void ExpectRect(const RECT& r, int left, int top, int right, int bottom)
{
    EXPECT_EQ(r.left, left);
    EXPECT_EQ(r.top, top);
    EXPECT_EQ(r.right, right);
    EXPECT_EQ(r.bottom, bottom);
}

// A parent with a ring of BorderWidth, a strip at the right and a display
// filling the rest, as each half of the timer window is laid out.
class AlignFixture : public testing::Test {
protected:
    AlignFixture()
    {
        half = new TWinControl(&owner);
        half->SetParentWindow(host.get());
        half->SetBounds(0, 0, 681, 261);
        half->SetBorderWidth(2);
        display = new TWinControl(&owner);
        display->SetParent(half);
        display->SetAlign(alClient);
        strip = new TWinControl(&owner);
        strip->SetParent(half);
        strip->SetWidth(22);
        strip->SetAlign(alRight);
    }

    HostWindow host;
    TComponent owner{nullptr};
    TWinControl* half;
    TWinControl* display;
    TWinControl* strip;
};

TEST_F(AlignFixture, AlignedChildrenShareTheAreaInsideTheBorder)
{
    half->HandleNeeded();
    ExpectRect(Bounds(*strip), 657, 2, 679, 259);
    ExpectRect(Bounds(*display), 2, 2, 657, 259);
    ExpectRect(WindowBoundsInParent(display->Handle()), 2, 2, 657, 259);
    ExpectRect(WindowBoundsInParent(strip->Handle()), 657, 2, 679, 259);
}

TEST_F(AlignFixture, HiddenChildTakesNoRoomAndIsNotShown)
{
    half->HandleNeeded();
    strip->SetVisible(false);
    ExpectRect(Bounds(*display), 2, 2, 679, 259);
    EXPECT_FALSE(IsWindowVisible(strip->Handle()));
    strip->SetVisible(true);
    ExpectRect(Bounds(*display), 2, 2, 657, 259);
    EXPECT_TRUE(IsWindowVisible(strip->Handle()));
}

TEST_F(AlignFixture, ParentResizeRealignsWithAndWithoutWindow)
{
    for (bool withWindow : {false, true}) {
        SCOPED_TRACE(withWindow);
        if (withWindow)
            half->HandleNeeded();
        half->SetBounds(0, 0, 400 + withWindow, 100);
        ExpectRect(Bounds(*display), 2, 2, 376 + withWindow, 98);
        ExpectRect(Bounds(*strip), 376 + withWindow, 2, 398 + withWindow, 98);
    }
}

TEST_F(AlignFixture, RecreateWndMakesTheWindowsAgainInPlace)
{
    half->HandleNeeded();
    strip->SetVisible(false);
    HWND before = half->Handle();
    HWND displayBefore = display->Handle();
    half->RecreateWnd();
    EXPECT_FALSE(IsWindow(before));
    EXPECT_FALSE(IsWindow(displayBefore));
    ASSERT_TRUE(display->HandleAllocated());
    EXPECT_EQ(GetParent(display->Handle()), half->Handle());
    EXPECT_EQ(WindowBoundsInParent(display->Handle()).right, 679);
    EXPECT_FALSE(IsWindowVisible(strip->Handle()));
}

// Child windows stack as their controls come, the first on top (and first
// in the tab order). A hidden child gets its window only when it shows, and
// then at its place in the stack, not at the bottom.
TEST(WinControlChildren, AHiddenChildGetsItsWindowWhenShownAtItsPlaceInTheStack)
{
    for (int hidden : {-1, 0, 1, 2}) {
        SCOPED_TRACE(hidden);
        HostWindow host;
        TComponent owner{nullptr};
        auto* parent = new TWinControl(&owner);
        parent->SetParentWindow(host.get());
        parent->SetBounds(0, 0, 300, 100);
        std::vector<TWinControl*> children;
        for (int i = 0; i < 3; ++i) {
            children.push_back(new TWinControl(&owner));
            children[i]->SetParent(parent);
            children[i]->SetBounds(i * 10, 0, 100, 50);
            children[i]->SetVisible(i != hidden);
        }
        parent->HandleNeeded();
        if (hidden >= 0) {
            EXPECT_FALSE(children[hidden]->HandleAllocated());
            children[hidden]->SetVisible(true);
            ASSERT_TRUE(children[hidden]->HandleAllocated());
            EXPECT_TRUE(IsWindowVisible(children[hidden]->Handle()));
        }
        std::vector<HWND> stack;
        for (HWND w = GetWindow(parent->Handle(), GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT))
            stack.push_back(w);
        EXPECT_EQ(stack, (std::vector<HWND>{children[0]->Handle(), children[1]->Handle(), children[2]->Handle()}));
    }
}

TEST_F(AlignFixture, BorderWidthChangeRealigns)
{
    half->HandleNeeded();
    half->SetBorderWidth(0);
    ExpectRect(Bounds(*display), 0, 0, 659, 261);
}

TEST(WinControlAnchors, AnchoredEdgesKeepTheirDistance)
{
    struct Case {
        TAnchors anchors;
        RECT expected;  // after the parent grows by 50 x 30
    };
    const Case cases[] = {
        {akLeft | akTop, {10, 20, 110, 70}},
        {akLeft | akTop | akRight | akBottom, {10, 20, 160, 100}},
        {akRight | akBottom, {60, 50, 160, 100}},
        {akLeft | akTop | akRight, {10, 20, 160, 70}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.anchors);
        HostWindow host;
        TComponent owner(nullptr);
        auto* parent = new TWinControl(&owner);
        parent->SetParentWindow(host.get());
        parent->SetBounds(0, 0, 200, 100);
        auto* child = new TWinControl(&owner);
        child->SetParent(parent);
        child->SetBounds(10, 20, 100, 50);
        child->SetAnchors(c.anchors);
        parent->HandleNeeded();
        parent->SetBounds(0, 0, 250, 130);
        ExpectRect(Bounds(*child), c.expected.left, c.expected.top, c.expected.right, c.expected.bottom);
    }
}

// A placement made from code while the parent has its window stands, and
// the anchors then keep their distances from it: the parent's re-alignment
// during the move must not put the child back where it stood before.
TEST(WinControlAnchors, PlacementFromCodeStandsAndAnchorsFollowIt)
{
    struct Case {
        bool windowed;
        TAnchors anchors;
        RECT grown;  // after the parent grows by 50 x 30
    };
    const Case cases[] = {
        {true, akLeft | akTop | akRight | akBottom, {30, 40, 170, 100}},
        {true, akRight | akBottom, {80, 70, 170, 100}},
        {false, akLeft | akTop | akRight | akBottom, {30, 40, 170, 100}},
        {false, akLeft | akRight, {30, 40, 170, 70}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.windowed ? "windowed " : "graphic ") << c.anchors);
        HostWindow host;
        TComponent owner(nullptr);
        auto* parent = new TWinControl(&owner);
        parent->SetParentWindow(host.get());
        parent->SetBounds(0, 0, 200, 100);
        TControl* child = c.windowed ? new TWinControl(&owner) : new TControl(&owner);
        child->SetParent(parent);
        child->SetBounds(10, 20, 100, 50);
        child->SetAnchors(c.anchors);
        parent->HandleNeeded();

        child->SetBounds(30, 40, 60, 30);
        ExpectRect(Bounds(*child), 30, 40, 90, 70);
        child->SetWidth(90);
        ExpectRect(Bounds(*child), 30, 40, 120, 70);
        if (c.windowed)
            ExpectRect(WindowBoundsInParent(static_cast<TWinControl*>(child)->Handle()), 30, 40, 120, 70);

        parent->SetBounds(0, 0, 250, 130);
        ExpectRect(Bounds(*child), c.grown.left, c.grown.top, c.grown.right, c.grown.bottom);
    }
}

// Mouse messages reach the events; an exception from a handler is shown by
// the exception handler and the control goes on working.
class MouseFixture : public testing::Test {
protected:
    MouseFixture()
    {
        control = new TWinControl(&owner);
        control->SetParentWindow(host.get());
        control->SetBounds(0, 0, 100, 100);
        control->HandleNeeded();
        SetExceptionHandler([this](const std::exception& e) { shown += e.what(); });
    }
    ~MouseFixture() override { SetExceptionHandler(nullptr); }

    void Send(UINT msg, WPARAM keys, int x, int y)
    {
        SendMessageW(control->Handle(), msg, keys, MAKELPARAM(x, y));
    }

    HostWindow host;
    TComponent owner{nullptr};
    TWinControl* control;
    std::string shown;
};

TEST_F(MouseFixture, EveryButtonRaisesMouseDownAndUp)
{
    std::string log;
    control->OnMouseDown = [&](TObject* sender, TMouseButton b, TShiftState s, int x, int y) {
        EXPECT_EQ(sender, control);
        log += "down" + std::to_string(b) + ":" + std::to_string(s) + "@" + std::to_string(x) + "," +
               std::to_string(y) + " ";
    };
    control->OnMouseUp = [&](TObject*, TMouseButton b, TShiftState, int, int) {
        log += "up" + std::to_string(b) + " ";
    };
    Send(WM_RBUTTONDOWN, MK_RBUTTON | MK_SHIFT, 5, 6);
    Send(WM_RBUTTONUP, MK_SHIFT, 5, 6);
    Send(WM_MBUTTONDOWN, MK_MBUTTON | MK_CONTROL, 7, 8);
    Send(WM_MBUTTONUP, 0, 7, 8);
    Send(WM_LBUTTONDOWN, MK_LBUTTON, 9, 10);
    Send(WM_LBUTTONUP, 0, 9, 10);
    const std::string expected = "down1:" + std::to_string(ssRight | ssShift) + "@5,6 up1 down2:" +
                                 std::to_string(ssMiddle | ssCtrl) + "@7,8 up2 down0:" + std::to_string(ssLeft) +
                                 "@9,10 up0 ";
    EXPECT_EQ(log, expected);
}

TEST_F(MouseFixture, ClickNeedsPressAndReleaseInside)
{
    int clicks = 0;
    control->OnClick = [&](TObject*) { ++clicks; };
    Send(WM_LBUTTONDOWN, MK_LBUTTON, 10, 10);
    Send(WM_LBUTTONUP, 0, 10, 10);
    EXPECT_EQ(clicks, 1);
    Send(WM_LBUTTONDOWN, MK_LBUTTON, 10, 10);
    Send(WM_LBUTTONUP, 0, 150, 10);
    EXPECT_EQ(clicks, 1);
    Send(WM_LBUTTONUP, 0, 10, 10);
    EXPECT_EQ(clicks, 1);
}

TEST_F(MouseFixture, HandlerExceptionIsShownAndDispatchGoesOn)
{
    int clicks = 0;
    control->OnClick = [&](TObject*) {
        if (++clicks == 1)
            throw Exception("boom");
    };
    control->OnMouseDown = [](TObject*, TMouseButton, TShiftState, int, int) { throw EAbort("quiet"); };
    for (int i = 0; i < 2; ++i) {
        Send(WM_LBUTTONDOWN, MK_LBUTTON, 10, 10);
        Send(WM_LBUTTONUP, 0, 10, 10);
    }
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(shown, "boom");
}

TEST(WinControlLifetime, ChildFreedBeforeOrAfterItsParent)
{
    HostWindow host;
    for (bool parentFirst : {false, true}) {
        auto parent = std::make_unique<TWinControl>(nullptr);
        parent->SetParentWindow(host.get());
        parent->SetBounds(0, 0, 50, 50);
        auto child = std::make_unique<TWinControl>(nullptr);
        child->SetParent(parent.get());
        child->SetAlign(alClient);
        parent->HandleNeeded();
        HWND childWindow = child->Handle();
        if (parentFirst) {
            parent.reset();
            EXPECT_EQ(child->Parent(), nullptr);
            EXPECT_FALSE(child->HandleAllocated());
            EXPECT_FALSE(IsWindow(childWindow));
        } else {
            child.reset();
            EXPECT_EQ(parent->ControlCount(), 0);
            EXPECT_FALSE(IsWindow(childWindow));
        }
    }
}

TEST(WinControlErase, OpaqueControlLeavesTheBackgroundToItsPaint)
{
    HostWindow host;
    for (bool opaque : {false, true}) {
        TWinControl control(nullptr);
        control.SetParentWindow(host.get());
        control.SetBounds(0, 0, 8, 8);
        control.SetColor(clRed);
        if (opaque)
            control.SetControlStyle(control.ControlStyle() | csOpaque);
        HDC screen = GetDC(nullptr);
        const OwnedDC dc(CreateCompatibleDC(screen));
        const GdiObject<HBITMAP> bitmap(CreateCompatibleBitmap(screen, 8, 8));
        ReleaseDC(nullptr, screen);
        const ScopedSelect select(dc.get(), bitmap.get());
        SetPixel(dc.get(), 4, 4, RGB(0, 0, 255));
        EXPECT_EQ(SendMessageW(control.Handle(), WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc.get()), 0), 1);
        EXPECT_EQ(GetPixel(dc.get(), 4, 4), opaque ? RGB(0, 0, 255) : RGB(255, 0, 0)) << "opaque " << opaque;
    }
}

}  // namespace

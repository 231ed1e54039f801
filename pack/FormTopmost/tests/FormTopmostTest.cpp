#include "pack/FormTopmost/FormTopmost.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/AppServices.h"
#include "framework/LayoutLoader.h"
#include "framework/core/PublishBuilder.h"
#include "pack/CaptionBar/tests/CaptionTestKit.h"
#include "pack/FormTopmost/FormTopmostPublish.h"

using namespace caption_test;

namespace {

// A notice: the value it carried, and whether the window was in that state
// already and the write still running when it came.
struct Notice {
    bool topmost;
    bool windowTopmost;
    bool insideWrite;
};

class TTopmostForm : public TForm {
public:
    using TForm::TForm;

    TacFormTopmost* acFormTopmost1 = nullptr;
    std::vector<Notice> notices;
    bool writing = false;

    void acFormTopmost1TopmostChanged(TObject* Sender, bool Topmost)
    {
        EXPECT_EQ(Sender, acFormTopmost1);
        const bool window = HandleAllocated() && (GetWindowLongW(Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST);
        notices.push_back(Notice{Topmost, window, writing});
    }

    void Write(bool value)
    {
        writing = true;
        acFormTopmost1->SetTopmost(value);
        writing = false;
    }
};

void RegisterTestForm()
{
    [[maybe_unused]] static const bool registered = [] {
        RegisterFormTopmostClasses();
        TPublish<TTopmostForm, TForm>("TTopmostForm")
            .Field("acFormTopmost1", &TTopmostForm::acFormTopmost1)
            .Handler("acFormTopmost1TopmostChanged", &TTopmostForm::acFormTopmost1TopmostChanged);
        return true;
    }();
}

constexpr const char* kLayout = R"(
TTopmostForm frmTopmost {
    Caption = "Topmost"
    BorderStyle = bsSizeToolWin
    FormStyle = fsStayOnTop
    Left = 150
    Top = 150
    Width = 400
    Height = 200
    TacFormTopmost acFormTopmost1 {
        CaptionButton.BtnOrder = 2
        CaptionButton.Hint = "Always on top"
        CaptionButton.Visible = true
        SystemMenu.ApplyToMenu = true
        SystemMenu.Caption = "Always on &top"
        SystemMenu.Position = 7
        SystemMenu.Separators = [seBefore]
        OnTopmostChanged = acFormTopmost1TopmostChanged
    }
}
)";

bool HasTopmostStyle(HWND hwnd)
{
    return (GetWindowLongW(hwnd, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
}

// Whether a comes before b in the z-order of the top-level windows.
bool IsAbove(HWND a, HWND b)
{
    for (HWND w = GetWindow(a, GW_HWNDNEXT); w; w = GetWindow(w, GW_HWNDNEXT))
        if (w == b)
            return true;
    return false;
}

// A window of the test's own that stays on top and never takes the focus.
class PinnedWindow {
public:
    PinnedWindow()
        : hwnd_(CreateWindowExW(WS_EX_TOPMOST | WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW, L"STATIC", L"pinned", WS_POPUP,
                                700, 500, 100, 100, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr))
    {
        ShowWindow(hwnd_, SW_SHOWNOACTIVATE);
    }
    PinnedWindow(const PinnedWindow&) = delete;
    PinnedWindow& operator=(const PinnedWindow&) = delete;
    ~PinnedWindow() { DestroyWindow(hwnd_); }
    HWND get() const { return hwnd_; }

private:
    HWND hwnd_;
};

class FormTopmostTest : public testing::Test {
protected:
    FormTopmostTest()
    {
        RegisterTestForm();
        LoadLayoutText(form, kLayout, "topmost test");
        form.Show();
        SetForegroundWindow(form.Handle());
        Pump(200);
    }
    ~FormTopmostTest() override { MoveMouse(POINT{900, 700}); }

    HWND hwnd() { return form.Handle(); }
    TacFormTopmost& topmost() { return *form.acFormTopmost1; }

    UINT MenuCommand() { return SystemMenuCommand(hwnd(), L"Always on &top"); }

    // The window, the switch, its button and its menu item all say on.
    void ExpectState(bool on)
    {
        EXPECT_EQ(HasTopmostStyle(hwnd()), on);
        EXPECT_EQ(topmost().Topmost(), on);
        EXPECT_EQ(topmost().CaptionButton()->Down(), on);
        EXPECT_EQ(SystemMenuItem(hwnd(), MenuCommand()).checked, on);
        EXPECT_EQ(IsAbove(hwnd(), pinned.get()), on);
    }

    PinnedWindow pinned;
    TTopmostForm form{nullptr};
};

TEST_F(FormTopmostTest, TheLayoutGivesItsSettings)
{
    TacCaptionBarButton& button = *topmost().CaptionButton();
    EXPECT_EQ(button.BtnOrder(), 2);
    EXPECT_EQ(button.Hint(), "Always on top");
    EXPECT_TRUE(button.Visible());
    const TacFormTopmostSystemMenu& menu = *topmost().SystemMenu();
    EXPECT_TRUE(menu.ApplyToMenu());
    EXPECT_EQ(menu.Caption(), "Always on &top");
    EXPECT_EQ(menu.Position(), 7);
    EXPECT_EQ(menu.Separators(), TacMenuSeparators{seBefore});
    // The form starts on top, as its layout made it.
    ExpectState(true);
    EXPECT_TRUE(form.notices.empty());
}

TEST_F(FormTopmostTest, AWriteChangesOnlyADifferentState)
{
    struct Case {
        bool from;
        bool write;
        bool notice;
    };
    const Case cases[] = {
        {true, true, false},
        {true, false, true},
        {false, false, false},
        {false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.from << " write " << c.write);
        form.Write(c.from);
        form.notices.clear();
        form.Write(c.write);
        ExpectState(c.write);
        if (c.notice) {
            ASSERT_EQ(form.notices.size(), 1u);
            EXPECT_EQ(form.notices[0].topmost, c.write);
            EXPECT_EQ(form.notices[0].windowTopmost, c.write);
            EXPECT_TRUE(form.notices[0].insideWrite);
        } else {
            EXPECT_TRUE(form.notices.empty());
        }
    }
}

// What the options menu does with "Stay on Top" checked on a form on top:
// off and on again, two notices.
TEST_F(FormTopmostTest, OffAndOnAgainGivesTwoNotices)
{
    form.Write(false);
    form.Write(true);
    ASSERT_EQ(form.notices.size(), 2u);
    EXPECT_FALSE(form.notices[0].topmost);
    EXPECT_TRUE(form.notices[1].topmost);
    ExpectState(true);
}

TEST_F(FormTopmostTest, TheSystemMenuItemStandsAtItsPositionAfterASeparator)
{
    HMENU menu = GetSystemMenu(hwnd(), FALSE);
    const UINT id = MenuCommand();
    ASSERT_NE(id, 0u);
    EXPECT_LT(id, 0xF000u);
    EXPECT_EQ(id & 0xF, 0u);
    ASSERT_GT(GetMenuItemCount(menu), 8);
    EXPECT_EQ(GetMenuItemID(menu, 8), id);
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE;
    GetMenuItemInfoW(menu, 7, TRUE, &info);
    EXPECT_TRUE(info.fType & MFT_SEPARATOR);

    const int count = GetMenuItemCount(menu);
    topmost().SystemMenu()->SetSeparators(seBefore | seAfter);
    EXPECT_EQ(GetMenuItemCount(menu), count + 1);
    topmost().SystemMenu()->SetCaption("&Stay on top");
    EXPECT_EQ(SystemMenuItem(hwnd(), id).text, L"&Stay on top");
    topmost().SystemMenu()->SetApplyToMenu(false);
    EXPECT_FALSE(SystemMenuItem(hwnd(), id).present);
    EXPECT_EQ(GetMenuItemCount(menu), count - 2);
}

TEST_F(FormTopmostTest, ChoosingTheMenuItemSwitchesAndNotifies)
{
    const UINT id = MenuCommand();
    ASSERT_NE(id, 0u);
    SendMessageW(hwnd(), WM_SYSCOMMAND, id, 0);
    ExpectState(false);
    ASSERT_EQ(form.notices.size(), 1u);
    EXPECT_FALSE(form.notices[0].topmost);
    EXPECT_FALSE(form.notices[0].windowTopmost);
    SendMessageW(hwnd(), WM_SYSCOMMAND, id, 0);
    ExpectState(true);
    ASSERT_EQ(form.notices.size(), 2u);
    EXPECT_TRUE(form.notices[1].topmost);
}

TEST_F(FormTopmostTest, ClickingTheCaptionButtonSwitchesAndNotifies)
{
    RECT r{};
    ASSERT_TRUE(topmost().CaptionButton()->ScreenRect(r));
    // Pressed while on top.
    EXPECT_EQ(ScreenPixel(r.left + 1, r.top + 1), GetSysColor(COLOR_3DDKSHADOW));
    Click(Center(r));
    ExpectState(false);
    ASSERT_EQ(form.notices.size(), 1u);
    EXPECT_FALSE(form.notices[0].topmost);
    MoveMouse(POINT{900, 700});
    EXPECT_EQ(ScreenPixel(r.left + 1, r.top + 1), GetSysColor(COLOR_3DHILIGHT));
    Click(Center(r));
    ExpectState(true);
    ASSERT_EQ(form.notices.size(), 2u);
    EXPECT_TRUE(form.notices[1].topmost);
}

TEST_F(FormTopmostTest, TheLastStateWrittenSurvivesANewWindowAndANewFrame)
{
    form.Write(false);
    form.notices.clear();
    // Made anew from the layout's fsStayOnTop, and put back off the top.
    form.RecreateWnd();
    ShowWindow(hwnd(), SW_SHOWNOACTIVATE);
    Pump(100);
    ExpectState(false);
    EXPECT_TRUE(form.notices.empty());

    form.SetBorderStyle(bsNone);
    form.SetBorderStyle(bsSizeToolWin);
    Pump(50);
    ExpectState(false);

    form.Write(true);
    form.RecreateWnd();
    ShowWindow(hwnd(), SW_SHOWNOACTIVATE);
    Pump(100);
    ExpectState(true);
    EXPECT_EQ(form.notices.size(), 1u);
}

// Before the form has a window the switch keeps what is written and the
// form's style says where it starts.
TEST(FormTopmostWithoutWindow, AWriteIsKeptUntilTheWindowIsMade)
{
    struct Case {
        TFormStyle style;
        std::vector<bool> writes;
        bool expected;
        size_t notices;
    };
    const Case cases[] = {
        {fsStayOnTop, {}, true, 0},
        {fsNormal, {}, false, 0},
        {fsStayOnTop, {false}, false, 1},
        {fsStayOnTop, {true}, true, 0},
        {fsNormal, {true}, true, 1},
        {fsStayOnTop, {false, true}, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "style " << int(c.style) << " writes " << c.writes.size());
        TForm form(nullptr);
        form.SetBorderStyle(bsSizeToolWin);
        form.SetFormStyle(c.style);
        form.SetBounds(150, 150, 300, 150);
        auto* topmost = new TacFormTopmost(&form);
        size_t notices = 0;
        topmost->OnTopmostChanged = [&](TObject*, bool) { ++notices; };
        for (bool w : c.writes)
            topmost->SetTopmost(w);
        EXPECT_FALSE(form.HandleAllocated());
        EXPECT_EQ(topmost->Topmost(), c.expected);
        EXPECT_EQ(topmost->CaptionButton()->Down(), c.expected);
        EXPECT_EQ(notices, c.notices);
        form.Show();
        EXPECT_EQ(HasTopmostStyle(form.Handle()), c.expected);
        EXPECT_EQ(topmost->Topmost(), c.expected);
        EXPECT_EQ(notices, c.notices);
    }
}

// A switch made for a form that is on the screen already.
TEST(FormTopmostWithoutWindow, ASwitchForAShownFormTakesItsState)
{
    TForm form(nullptr);
    form.SetBorderStyle(bsSizeToolWin);
    form.SetBounds(150, 150, 300, 150);
    form.Show();
    auto* topmost = new TacFormTopmost(&form);
    topmost->SystemMenu()->SetApplyToMenu(true);
    EXPECT_FALSE(topmost->Topmost());
    EXPECT_FALSE(topmost->CaptionButton()->Down());
    const UINT id = SystemMenuCommand(form.Handle(), L"Always on &top");
    ASSERT_NE(id, 0u);
    topmost->SetTopmost(true);
    EXPECT_TRUE(HasTopmostStyle(form.Handle()));
    EXPECT_TRUE(SystemMenuItem(form.Handle(), id).checked);
    delete topmost;
    EXPECT_FALSE(SystemMenuItem(form.Handle(), id).present);
}

// A form owned by another window, as every form of an application is by
// the application's window, and owning a tooltip, goes off the top and back
// like any other, also when no other window is on top.
TEST(FormTopmostOwned, AnOwnedFormGoesOffTheTopAndBack)
{
    HWND owner = CreateWindowExW(0, L"STATIC", L"owner", WS_POPUP | WS_VISIBLE, 0, 0, 0, 0, nullptr, nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
    const TAppServices previous = SetAppServices({.FormOwner = [owner] { return owner; }});
    {
        TForm form(nullptr);
        form.SetBorderStyle(bsSizeToolWin);
        form.SetFormStyle(fsStayOnTop);
        form.SetBounds(150, 150, 300, 150);
        auto* topmost = new TacFormTopmost(&form);
        form.SetHint("Topmost");  // its tooltip window, owned by the form and on top
        form.SetShowHint(true);
        form.Show();
        ASSERT_EQ(GetWindow(form.Handle(), GW_OWNER), owner);
        ASSERT_TRUE(HasTopmostStyle(form.Handle()));
        for (bool on : {false, true, false, true}) {
            SCOPED_TRACE(on);
            topmost->SetTopmost(on);
            EXPECT_EQ(HasTopmostStyle(form.Handle()), on);
            EXPECT_EQ(GetWindow(form.Handle(), GW_OWNER), owner);
        }
        // Above a window on top of its own only while on top.
        PinnedWindow pinned;
        topmost->SetTopmost(false);
        EXPECT_FALSE(IsAbove(form.Handle(), pinned.get()));
        topmost->SetTopmost(true);
        EXPECT_TRUE(IsAbove(form.Handle(), pinned.get()));
    }
    SetAppServices(previous);
    DestroyWindow(owner);
}

}  // namespace

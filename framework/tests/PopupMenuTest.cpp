#include "framework/PopupMenu.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/AppServices.h"
#include "framework/Dispatch.h"
#include "framework/Form.h"
#include "framework/ImageList.h"
#include "framework/rtl/SysUtils.h"
#include "framework/tests/DialogCloser.h"
#include "framework/tests/Pump.h"
#include "framework/tests/SendKeys.h"

namespace {

constexpr UINT kGetMenuHandle = 0x01E1;  // MN_GETHMENU: the menu a menu window shows

void PostKeys(HWND window, std::initializer_list<WORD> keys)
{
    for (WORD k : keys) {
        PostMessageW(window, WM_KEYDOWN, k, 0);
        PostMessageW(window, WM_KEYUP, k, 0xC0000000);
    }
}

// The texts of a menu's items, with "[x]" before a checked one and "-" for
// a separator.
std::vector<std::wstring> MenuTexts(HMENU menu)
{
    std::vector<std::wstring> texts;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        wchar_t buffer[128] = {};
        MENUITEMINFOW info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_STRING;
        info.dwTypeData = buffer;
        info.cch = 128;
        GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info);
        if (info.fType & MFT_SEPARATOR)
            texts.push_back(L"-");
        else
            texts.push_back(std::wstring(info.fState & MFS_CHECKED ? L"[x]" : L"") + buffer);
    }
    return texts;
}

// A shown form that owns a menu like the timer window's.
class PopupMenuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetExceptionHandler([this](const std::exception& e) { errors.push_back(e.what()); });
        // The loop hands key presses to the menus first, as the
        // application's does.
        SetAppServices({.PreTranslate = [](const MSG& msg) { return IsShortCutMessage(msg, GetActiveWindow()); }});
        form.SetBounds(100, 100, 300, 200);
        form.Show();
        images->SetBitmap("STRIP16");
        menu->SetImages(images);
        menu->SetMenuAnimation(maTopToBottom);

        start = Add(menu->Items(), "Start Timer");
        start->SetImageIndex(0);
        timer1 = Add(start, "Timer1");
        timer1->SetShortCut(32817);  // Alt+1
        Add(menu->Items(), "-");
        stayOnTop = Add(menu->Items(), "Stay on Top");
        stayOnTop->SetAutoCheck(true);
        stayOnTop->SetChecked(true);
        hidden = Add(menu->Items(), "Transparent");
        hidden->SetVisible(false);
        bigger = Add(menu->Items(), "Increase digit size");
        bigger->SetShortCut(16496);  // Ctrl+F1
        exit = Add(menu->Items(), "Exit");
        exit->SetImageIndex(2);
    }
    void TearDown() override
    {
        SetAppServices({});
        SetExceptionHandler({});
    }

    TMenuItem* Add(TMenuItem* parent, const std::string& caption)
    {
        auto* item = new TMenuItem(&form);
        item->SetCaption(caption);
        item->OnClick = [this, caption](TObject*) { clicks.push_back(caption); };
        parent->Add(item);
        return item;
    }

    void Activate()
    {
        SetForegroundWindow(form.Handle());
        SetActiveWindow(form.Handle());
        PumpFor(100);
        ASSERT_EQ(GetActiveWindow(), form.Handle());
    }

    TForm form{nullptr};
    TImageList* images = new TImageList(&form);
    TPopupMenu* menu = new TPopupMenu(&form);
    TMenuItem *start, *timer1, *stayOnTop, *hidden, *bigger, *exit;
    std::vector<std::string> clicks;
    std::vector<std::string> errors;
};

TEST_F(PopupMenuTest, OpensAtThePointWithItsItemsAndRunsTheChosenOne)
{
    RECT placed{};
    std::vector<std::wstring> texts, subTexts;
    DialogCloser closer(
        [&](HWND window) {
            GetWindowRect(window, &placed);
            const auto shown = reinterpret_cast<HMENU>(SendMessageW(window, kGetMenuHandle, 0, 0));
            texts = MenuTexts(shown);
            subTexts = MenuTexts(GetSubMenu(shown, 0));
            // Down to "Stay on Top" (the separator is skipped) and choose it.
            PostKeys(window, {VK_DOWN, VK_DOWN, VK_RETURN});
        },
        L"#32768");
    menu->Popup(250, 180);

    ASSERT_TRUE(DialogCloser::Found());
    EXPECT_EQ(placed.left, 250);
    EXPECT_EQ(placed.top, 180);
    EXPECT_EQ(texts, (std::vector<std::wstring>{L"Start Timer", L"-", L"[x]Stay on Top",
                                                L"Increase digit size\tCtrl+F1", L"Exit"}));
    EXPECT_EQ(subTexts, std::vector<std::wstring>{L"Timer1\tAlt+1"});
    EXPECT_EQ(clicks, std::vector<std::string>{"Stay on Top"});
    EXPECT_FALSE(stayOnTop->Checked());
}

TEST_F(PopupMenuTest, ClosingWithoutAChoiceRunsNothing)
{
    DialogCloser closer([](HWND window) { PostKeys(window, {VK_ESCAPE}); }, L"#32768");
    menu->Popup(250, 180);
    ASSERT_TRUE(DialogCloser::Found());
    EXPECT_TRUE(clicks.empty());
    EXPECT_TRUE(stayOnTop->Checked());
}

TEST_F(PopupMenuTest, ItemsInASubMenuAndTheirExceptions)
{
    timer1->OnClick = [](TObject*) { throw Exception("start failed"); };
    DialogCloser closer([](HWND window) { PostKeys(window, {VK_DOWN, VK_RIGHT, VK_RETURN}); }, L"#32768");
    menu->Popup(250, 180);
    ASSERT_TRUE(DialogCloser::Found());
    EXPECT_EQ(errors, std::vector<std::string>{"start failed"});
}

TEST_F(PopupMenuTest, ImagesAreDrawnBesideTheirItems)
{
    // Looks for the blue of image 0 and the red of image 2 on the open menu.
    bool blue = false, red = false;
    DialogCloser closer(
        [&](HWND window) {
            const auto shown = reinterpret_cast<HMENU>(SendMessageW(window, kGetMenuHandle, 0, 0));
            UpdateWindow(window);
            Sleep(300);  // past any animation
            HDC screen = GetDC(nullptr);
            for (const auto& [position, colour, found] :
                 {std::tuple{0, RGB(0, 0, 255), &blue}, std::tuple{4, RGB(255, 0, 0), &red}}) {
                RECT r{};
                GetMenuItemRect(nullptr, shown, static_cast<UINT>(position), &r);
                for (int y = r.top; y < r.bottom && !*found; ++y)
                    for (int x = r.left; x < r.left + 40 && !*found; ++x)
                        *found = GetPixel(screen, x, y) == colour;
            }
            ReleaseDC(nullptr, screen);
            PostKeys(window, {VK_ESCAPE});
        },
        L"#32768");
    menu->Popup(250, 180);
    ASSERT_TRUE(DialogCloser::Found());
    EXPECT_TRUE(blue);
    EXPECT_TRUE(red);
}

TEST_F(PopupMenuTest, ShortCutsRunTheirItemWhileTheFormIsActive)
{
    Activate();
    SendKeys({VK_MENU, '1'});
    PumpFor(300);
    SendKeys({VK_CONTROL, VK_F1});
    PumpFor(300);
    SendKeys({VK_CONTROL, '1'});  // no item has it
    PumpFor(300);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Timer1", "Increase digit size"}));
}

TEST_F(PopupMenuTest, ShortCutsWaitWhileAnotherWindowIsActive)
{
    const DialogCloser::ActiveOwner other;
    PumpFor(100);
    ASSERT_EQ(GetActiveWindow(), other.get());
    SendKeys({VK_MENU, '1'});
    PumpFor(300);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(PopupMenuTest, HiddenItemsTakeNoShortCut)
{
    hidden->SetShortCut(16433);
    Activate();
    SendKeys({VK_CONTROL, '1'});
    PumpFor(300);
    EXPECT_TRUE(clicks.empty());
}

}  // namespace

/*
 * Drives a tray icon against the running shell and judges it by what the shell shows: pixels on
 * the screen, tooltip windows, taskbar buttons and the answer to Shell_NotifyIconW. The fixture
 * makes an application with a shown main form and an icon with a red and a green image, and
 * records the sounds and errors. The shell works in another process, so a change shows up late;
 * tests pump messages until it is seen or a time limit passes. The icon's place is computed, not
 * asked for, so the tray must hold no other icon.
 */
#include "pack/TrayIcon/TrayIcon.h"

#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "framework/Application.h"
#include "framework/Canvas.h"
#include "framework/Dispatch.h"
#include "framework/Form.h"
#include "framework/ImageList.h"
#include "framework/LayoutLoader.h"
#include "framework/MenuItem.h"
#include "framework/PopupMenu.h"
#include "framework/WinText.h"
#include "framework/tests/DialogCloser.h"
#include "framework/tests/Pump.h"
#include "pack/CaptionBar/tests/CaptionTestKit.h"
#include "pack/TrayIcon/SystemSound.h"
#include "pack/TrayIcon/TrayIconPublish.h"

namespace {

// Pure colours, painted by AddRedAndGreen and compared exactly with the pixel read back from the
// screen.
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
// How long the shell may take to show a change.
constexpr DWORD kWait = 3000;

// The shell's taskbar with the notification area, in explorer's process.
HWND TaskBar()
{
    return FindWindowW(L"Shell_TrayWnd", nullptr);
}

// The icon is the only one in the tray: its cell is the rightmost.
POINT IconCell()
{
    RECT r{};
    GetWindowRect(TaskBar(), &r);
    return POINT{r.right - 10, (r.top + r.bottom) / 2};
}

COLORREF CellColour()
{
    const POINT cell = IconCell();
    // The icon is drawn by another process, so its colour is read from the screen itself; a window
    // covering the cell would be read instead.
    HDC screen = GetDC(nullptr);
    const COLORREF colour = GetPixel(screen, cell.x, cell.y);
    ReleaseDC(nullptr, screen);
    return colour;
}

// Mouse messages as the shell gets them from a real click on the icon.
void PostToIcon(std::initializer_list<UINT> messages)
{
    // Mouse button messages carry their position in the client coordinates of the window that gets
    // them, while IconCell gives screen coordinates.
    POINT cell = IconCell();
    ScreenToClient(TaskBar(), &cell);
    for (UINT msg : messages) {
        // The wParam of a mouse message names the buttons held down at that moment: the one just
        // pressed for a down or double-click message, none for an up message.
        const WPARAM keys = msg == WM_LBUTTONDOWN || msg == WM_LBUTTONDBLCLK ? MK_LBUTTON
                            : msg == WM_RBUTTONDOWN                          ? MK_RBUTTON
                                                                             : 0;
        // Posting returns before the shell has acted on the message, so the caller has to pump
        // until the effect shows.
        PostMessageW(TaskBar(), msg, keys, MAKELPARAM(cell.x, cell.y));
    }
}

// Whether the shell knows an icon of that window and number.
bool InShell(HWND window, UINT id = TacTrayIcon::kIconId)
{
    // With uFlags left at zero the call modifies nothing; its result just tells whether the shell
    // has an icon under this window and number.
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof data;
    data.hWnd = window;
    data.uID = id;
    return Shell_NotifyIconW(NIM_MODIFY, &data) != FALSE;
}

// Passed through the LPARAM of EnumChildWindows: the window to look for goes in, the answer comes
// out.
struct ButtonSearch {
    HWND window;
    bool found;
};

BOOL CALLBACK VisitButton(HWND child, LPARAM context)
{
    auto* s = reinterpret_cast<ButtonSearch*>(context);
    // A button is matched by its control ID, which is compared with the handle of the window it
    // stands for. A hidden button does not count.
    if (reinterpret_cast<HWND>(GetWindowLongPtrW(child, GWLP_ID)) == s->window && IsWindowVisible(child))
        s->found = true;
    return TRUE;
}

// Whether the taskbar shows a button for that window (it shows none while
// the tray holds no icon).
bool HasTaskbarButton(HWND window)
{
    ButtonSearch search{window, false};
    // EnumChildWindows also visits the children of children, so the depth at which the buttons lie
    // does not matter.
    EnumChildWindows(TaskBar(), &VisitButton, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Passed through the LPARAM of EnumWindows: process and kind of tooltip go in, and the text of the
// first match comes out.
struct TooltipSearch {
    DWORD shell;
    bool balloon;
    std::wstring text;
};

BOOL CALLBACK VisitTooltip(HWND hwnd, LPARAM context)
{
    auto* s = reinterpret_cast<TooltipSearch*>(context);
    DWORD process = 0;
    GetWindowThreadProcessId(hwnd, &process);
    wchar_t cls[32] = {};
    GetClassNameW(hwnd, cls, 32);
    const bool balloon = (GetWindowLongW(hwnd, GWL_STYLE) & TTS_BALLOON) != 0;
    // Any program can have tooltips open, so the window must belong to the shell's process as well
    // as be visible and of the wanted kind. Returning TRUE goes on to the next window; the FALSE
    // below ends the search at the first match.
    if (process != s->shell || !IsWindowVisible(hwnd) || std::wstring(cls) != TOOLTIPS_CLASSW || balloon != s->balloon)
        return TRUE;
    wchar_t text[512] = {};
    // GetWindowTextW does not ask a window of another process for its text but reads the stored
    // caption; sending WM_GETTEXT gets the control's own answer. The buffer takes 511 characters
    // and the terminator.
    SendMessageW(hwnd, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(text));
    s->text = text;
    return FALSE;
}

// The text of the shell's shown tooltip: the balloon, or the plain tip.
std::wstring ShownTooltip(bool balloon)
{
    // The text stays empty when no tooltip matches, which is how callers tell that none is shown.
    TooltipSearch search{0, balloon, {}};
    GetWindowThreadProcessId(TaskBar(), &search.shell);
    EnumWindows(&VisitTooltip, reinterpret_cast<LPARAM>(&search));
    return search.text;
}

// Hovers over the icon until the shell shows its tip.
std::wstring HoverTip()
{
    const POINT cell = IconCell();
    // Two positions three pixels apart make sure that the pointer moves over the icon, even when
    // it was already resting on the cell.
    SetCursorPos(cell.x - 3, cell.y);
    PumpFor(50);
    SetCursorPos(cell.x, cell.y);
    std::wstring tip;
    // The assignment inside the condition keeps the very text that ended the wait; asking again
    // afterwards might find the tip gone. On a timeout the result is empty.
    PumpFor(kWait, [&] { return !(tip = ShownTooltip(false)).empty(); });
    return tip;
}

// A window of another thread, in the foreground, as another program's would
// be while the user goes to the tray icon.
class OtherProgramWindow {
public:
    OtherProgramWindow()
        : thread_([this] {
              // Created inside the thread, because a window's messages go to the thread that made
              // it, and the loop below has to serve them.
              const HWND hwnd = CreateWindowExW(0, L"STATIC", L"other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 500, 100,
                                                300, 200, nullptr, nullptr, nullptr, nullptr);
              SetForegroundWindow(hwnd);
              // Stored after the window was made and put forward; the constructor waits for this
              // value, so get() is never null once an object exists.
              hwnd_ = hwnd;
              while (!stop_) {
                  MSG msg;
                  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
                      DispatchMessageW(&msg);
                  Sleep(5);
              }
              // A window can be destroyed only by the thread that created it, so the destructor
              // just raises the flag and joins.
              DestroyWindow(hwnd);
          })
    {
        while (!hwnd_)
            Sleep(5);
    }
    OtherProgramWindow(const OtherProgramWindow&) = delete;
    OtherProgramWindow& operator=(const OtherProgramWindow&) = delete;
    ~OtherProgramWindow()
    {
        stop_ = true;
        thread_.join();
    }
    HWND get() const { return hwnd_; }

private:
    std::atomic<HWND> hwnd_{nullptr};
    std::atomic<bool> stop_{false};
    // Declared last, because members are initialised in this order and the thread uses both
    // atomics as soon as it starts.
    std::thread thread_;
};

// Two images of 32 x 32: 0 red, 1 green.
void AddRedAndGreen(TImageList& images)
{
    images.SetWidth(32);
    images.SetHeight(32);
    OwnedDC dc(CreateCompatibleDC(nullptr));
    HDC screen = GetDC(nullptr);
    // Made compatible with the screen, not with the memory DC: a new memory DC holds a monochrome
    // bitmap, and a bitmap compatible with it would have no colours.
    GdiObject<HBITMAP> strip(CreateCompatibleBitmap(screen, 64, 32));
    ReleaseDC(nullptr, screen);
    {
        // The inner block ends the selection before the strip goes to the image list, as a bitmap
        // can be selected into only one device context at a time.
        ScopedSelect select(dc.get(), strip.get());
        for (const auto& [left, colour] : {std::pair{0, kRed}, std::pair{32, kGreen}}) {
            GdiObject<HBRUSH> brush(CreateSolidBrush(colour));
            const RECT r{left, 0, left + 32, 32};
            FillRect(dc.get(), &r, brush.get());
        }
    }
    // The mask colour occurs in neither half, so no part of the two images becomes transparent.
    // The strip of 64 x 32 gives two images at the width of 32 set above.
    images.AddMasked(strip.get(), static_cast<TColor>(0xFF00FF));
}

// The test's form makes its image list and icon as its layout would, before
// it becomes the application's main form.
class TrayForm : public TForm {
public:
    explicit TrayForm(TComponent* AOwner) : TForm(AOwner)
    {
        AddRedAndGreen(*images);
        tray->SetImageList(images);
    }
    // Both members are initialised after the TForm base and before the constructor's body, which
    // therefore can already use them.
    TImageList* images = new TImageList(this);
    TacTrayIcon* tray = new TacTrayIcon(this);
};

// The application's main form, shown, with an icon that has two images and
// a hint; the sounds asked for are recorded.
class TrayIconTest : public testing::Test {
protected:
    void SetUp() override
    {
        // What the application's exception handler receives is collected, so that a test can check
        // that nothing was raised while messages were handled.
        SetExceptionHandler([this](const std::exception& e) { errors.push_back(e.what()); });
        // Replaces the playing of sounds by a note of the alias asked for; the earlier player is
        // kept for TearDown to put back.
        previousPlayer = SetSystemSoundPlayer([this](const std::wstring& alias) { sounds.push_back(Narrow(alias)); });
        app->CreateForm(form);
        form->SetCaption("Tray test");
        form->SetBounds(300, 200, 300, 200);
        form->Show();
        SetForegroundWindow(form->Handle());
        tray = form->tray;
        tray->SetHint("Double click to view, right click for options");
        PumpFor(50);
    }

    // The pointer leaves the icon first, so that no tip stays open. The icon goes before the
    // application, while its form, image list and menu still exist; a test that freed it has set
    // the pointer to null, which delete ignores. The final wait lets the taskbar disappear, since
    // the next test counts on an empty tray.
    void TearDown() override
    {
        SetCursorPos(640, 300);
        delete tray;
        app.reset();
        SetSystemSoundPlayer(std::move(previousPlayer));
        SetExceptionHandler({});
        PumpFor(2000, [] { return !IsWindowVisible(TaskBar()); });
    }

    // The form owns the menu and the item, the icon merely points to the menu; TearDown frees the
    // icon before the form, so the pointer stays good.
    void GiveTheIconAMenu()
    {
        auto* menu = new TPopupMenu(form);
        auto* item = new TMenuItem(form);
        item->SetCaption("Exit");
        menu->Items()->Add(item);
        tray->SetPopupMenu(menu);
    }

    // Both windows count: the application's window carries the taskbar button and is hidden
    // together with the main form.
    bool FormShown() const { return IsWindowVisible(form->Handle()) && IsWindowVisible(app->Handle()); }

    std::unique_ptr<TApplication> app = std::make_unique<TApplication>(nullptr);
    TrayForm* form = nullptr;
    TacTrayIcon* tray = nullptr;
    std::vector<std::string> sounds;
    std::vector<std::string> errors;
    TSystemSoundPlayer previousPlayer;
};

// Follows a whole round trip and then checks the sounds of later ones. The icon is not in the tray
// at the start, and it stays after the return because oHideOnRestore is not set.
TEST_F(TrayIconTest, SendingToTheTrayHidesFormAndTaskbarButtonAndShowsTheIcon)
{
    EXPECT_FALSE(tray->Visible());
    EXPECT_FALSE(IsWindowVisible(TaskBar()));

    tray->SendToTray();
    EXPECT_TRUE(tray->Visible());
    EXPECT_TRUE(tray->InTray());
    EXPECT_FALSE(IsWindowVisible(form->Handle()));
    EXPECT_FALSE(IsWindowVisible(app->Handle()));
    EXPECT_TRUE(InShell(tray->NotifyWindow()));
    EXPECT_TRUE(PumpFor(kWait, [] { return IsWindowVisible(TaskBar()); }));
    EXPECT_TRUE(PumpFor(kWait, [] { return CellColour() == kRed; }));
    // The taskbar is visible by now, so a missing button means that it was taken away, not that
    // the whole bar is hidden.
    EXPECT_TRUE(PumpFor(kWait, [&] { return !HasTaskbarButton(app->Handle()); }));
    EXPECT_EQ(sounds, std::vector<std::string>{"Minimize"});

    tray->RestoreFromTray();
    EXPECT_TRUE(FormShown());
    EXPECT_FALSE(tray->InTray());
    EXPECT_EQ(GetForegroundWindow(), form->Handle());
    EXPECT_TRUE(PumpFor(kWait, [&] { return HasTaskbarButton(app->Handle()); }));
    // The icon stays.
    EXPECT_TRUE(tray->Visible());
    EXPECT_TRUE(InShell(tray->NotifyWindow()));
    EXPECT_EQ(sounds, (std::vector<std::string>{"Minimize", "RestoreUp"}));

    // Nothing came back that was not in the tray, so no sound; and none at
    // all while switched off.
    tray->RestoreFromTray();
    tray->SetPlaySysActionSounds(false);
    tray->SendToTray();
    tray->RestoreFromTray();
    // Still the two sounds of the first round trip: the extra restore had nothing to bring back,
    // and the second round trip ran with sounds off.
    EXPECT_EQ(sounds.size(), 2u);
    EXPECT_TRUE(errors.empty());
}

TEST_F(TrayIconTest, ItsCaptionButtonSendsTheFormToTheTray)
{
    tray->CaptionButton()->SetBtnOrder(1);
    tray->CaptionButton()->SetHint("Minimize to System Tray");
    RECT button{};
    ASSERT_TRUE(tray->CaptionButton()->ScreenRect(button));
    // A click at the middle of the button's screen rectangle, so the path from the caption bar to
    // the tray is covered, not just SendToTray.
    caption_test::Click(caption_test::Center(button));
    EXPECT_TRUE(PumpFor(kWait, [&] { return tray->InTray(); }));
    EXPECT_FALSE(IsWindowVisible(form->Handle()));
    EXPECT_FALSE(IsWindowVisible(app->Handle()));
    EXPECT_TRUE(InShell(tray->NotifyWindow()));
    EXPECT_EQ(sounds, std::vector<std::string>{"Minimize"});

    tray->RestoreFromTray();
    PumpFor(50);
    // After the return the button must have a place in the caption bar again.
    EXPECT_TRUE(tray->CaptionButton()->ScreenRect(button));
}

TEST_F(TrayIconTest, ItsSystemMenuItemSendsTheFormToTheTray)
{
    tray->CaptionButton()->SetHint("Minimize to System Tray");
    // Zero means that the menu has no item with this text; the hint is set already, so only
    // ApplyToMenu is still lacking.
    EXPECT_EQ(caption_test::SystemMenuCommand(form->Handle(), L"Minimize to System Tray"), 0u);
    tray->CaptionButton()->SystemMenu()->SetApplyToMenu(true);
    const UINT command = caption_test::SystemMenuCommand(form->Handle(), L"Minimize to System Tray");
    ASSERT_NE(command, 0u);
    // The item's number is looked up in the menu and posted as WM_SYSCOMMAND, the message a choice
    // from the system menu sends.
    PostMessageW(form->Handle(), WM_SYSCOMMAND, command, 0);
    EXPECT_TRUE(PumpFor(kWait, [&] { return tray->InTray(); }));
    EXPECT_FALSE(IsWindowVisible(form->Handle()));
    EXPECT_TRUE(InShell(tray->NotifyWindow()));
}

TEST_F(TrayIconTest, VisibleShowsAndRemovesTheIconAtOnce)
{
    tray->SetVisible(true);
    // The handle is read once and used to the end: the window outlives the removal of the icon,
    // and the second showing uses it again.
    const HWND window = tray->NotifyWindow();
    EXPECT_TRUE(InShell(window));
    EXPECT_TRUE(FormShown());
    EXPECT_TRUE(PumpFor(kWait, [] { return CellColour() == kRed; }));

    tray->SetVisible(false);
    EXPECT_FALSE(InShell(window));
    EXPECT_TRUE(PumpFor(kWait, [] { return !IsWindowVisible(TaskBar()); }));
    tray->SetVisible(true);
    EXPECT_TRUE(InShell(window));
}

TEST_F(TrayIconTest, ClicksOnTheIconRestoreAsTheOptionsSay)
{
    struct Case {
        const char* what;
        TacTrayIconOptions options;
        std::initializer_list<UINT> clicks;
        bool restores;
    };
    // An initializer_list does not own its elements. The copies in the table refer to the arrays
    // behind these two lists, so both must stay alive as long as the table is used.
    const std::initializer_list<UINT> click = {WM_LBUTTONDOWN, WM_LBUTTONUP};
    const std::initializer_list<UINT> doubleClick = {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP};
    const Case cases[] = {
        {"click, one-click restore", oOneClickRestore, click, true},
        {"click, double-click restore only", oDblClickRestore, click, false},
        {"double click, double-click restore", oDblClickRestore, doubleClick, true},
        {"double click, both", oOneClickRestore | oDblClickRestore, doubleClick, true},
        {"double click, neither", 0, doubleClick, false},
        {"right click, both", oOneClickRestore | oDblClickRestore, {WM_RBUTTONDOWN, WM_RBUTTONUP}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tray->SetOptions(c.options);
        tray->SendToTray();
        ASSERT_TRUE(PumpFor(kWait, [] { return CellColour() == kRed; }));
        PostToIcon(c.clicks);
        // A case that restores ends the wait early; one that does not must sit out the full 700 ms
        // before the form counts as still hidden.
        EXPECT_EQ(PumpFor(700, [&] { return FormShown(); }), c.restores);
        if (c.restores) {
            EXPECT_EQ(GetForegroundWindow(), form->Handle());
            EXPECT_FALSE(tray->InTray());
        }
        // Brings the form back where the clicks did not, so that the next case starts with a shown
        // form.
        tray->RestoreFromTray();
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(TrayIconTest, ARealDoubleClickOnTheIconRestores)
{
    tray->SetOptions(oDblClickRestore);
    tray->SendToTray();
    ASSERT_TRUE(PumpFor(kWait, [] { return CellColour() == kRed; }));
    // Puts another thread's window in the foreground, so the check at the end shows that the
    // restored form takes the foreground from it.
    const OtherProgramWindow other;
    ASSERT_TRUE(PumpFor(kWait, [&] { return GetForegroundWindow() == other.get(); }));
    const POINT cell = IconCell();
    SetCursorPos(cell.x, cell.y);
    PumpFor(50);
    std::vector<INPUT> input(4);
    // Even entries press and odd ones release, which gives down, up, down, up. Nothing moves the
    // pointer in between, as a double click needs both presses at nearly the same place.
    for (std::size_t i = 0; i < input.size(); ++i) {
        input[i].type = INPUT_MOUSE;
        input[i].mi.dwFlags = i % 2 == 0 ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP;
    }
    // Sent in one call, so that no other input can get between the events and the presses follow
    // each other fast enough for a double click.
    SendInput(static_cast<UINT>(input.size()), input.data(), sizeof(INPUT));
    EXPECT_TRUE(PumpFor(kWait, [&] { return FormShown(); }));
    EXPECT_EQ(GetForegroundWindow(), form->Handle());
    EXPECT_EQ(sounds, (std::vector<std::string>{"Minimize", "RestoreUp"}));
}

// The form is hidden here by minimising the application, not by SendToTray, so InTray is not what
// decides whether a click brings it back.
TEST_F(TrayIconTest, AClickOnTheIconAlsoBringsBackAMinimisedApplication)
{
    tray->SetOptions(oOneClickRestore);
    tray->SetVisible(true);
    ASSERT_TRUE(PumpFor(kWait, [] { return CellColour() == kRed; }));
    app->Minimize();
    PumpFor(50);
    ASSERT_FALSE(IsWindowVisible(form->Handle()));
    PostToIcon({WM_LBUTTONDOWN, WM_LBUTTONUP});
    EXPECT_TRUE(PumpFor(kWait, [&] { return FormShown(); }));
    EXPECT_FALSE(IsIconic(app->Handle()));
    EXPECT_EQ(GetForegroundWindow(), form->Handle());
    // It was not in the tray: no sound.
    EXPECT_TRUE(sounds.empty());
}

// The click both restores the form and removes the icon, so Visible turns false without a call to
// SetVisible. The next sending must add the icon again under the same window.
TEST_F(TrayIconTest, HideOnRestoreTakesTheIconAwayUntilTheNextSending)
{
    tray->SetOptions(oOneClickRestore | oHideOnRestore);
    tray->SendToTray();
    const HWND window = tray->NotifyWindow();
    ASSERT_TRUE(PumpFor(kWait, [] { return CellColour() == kRed; }));
    PostToIcon({WM_LBUTTONDOWN, WM_LBUTTONUP});
    ASSERT_TRUE(PumpFor(kWait, [&] { return FormShown(); }));
    EXPECT_FALSE(tray->Visible());
    EXPECT_FALSE(InShell(window));
    EXPECT_TRUE(PumpFor(kWait, [] { return !IsWindowVisible(TaskBar()); }));

    tray->SendToTray();
    EXPECT_TRUE(InShell(window));
}

// The same system command is sent twice. Without the option the application is minimised and no
// icon appears; with it the form goes to the tray and the application's window is hidden but not
// iconic.
TEST_F(TrayIconTest, MinimisingSendsToTheTrayOnlyWithMinimizeToTray)
{
    SendMessageW(form->Handle(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
    PumpFor(50);
    EXPECT_TRUE(IsIconic(app->Handle()));
    EXPECT_FALSE(tray->Visible());
    // Undoes the first minimising; otherwise the second half would start from an application that
    // is minimised already.
    app->Restore();
    PumpFor(50);

    tray->SetOptions(oMinimizeToTray);
    SendMessageW(form->Handle(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
    PumpFor(50);
    EXPECT_FALSE(IsIconic(app->Handle()));
    EXPECT_FALSE(IsWindowVisible(form->Handle()));
    EXPECT_FALSE(IsWindowVisible(app->Handle()));
    EXPECT_TRUE(tray->InTray());
    EXPECT_TRUE(InShell(tray->NotifyWindow()));
}

TEST_F(TrayIconTest, TheHintIsTheTipAndFollowsEachChangeAtOnce)
{
    tray->SendToTray();
    EXPECT_EQ(HoverTip(), L"Double click to view, right click for options");
    tray->SetHint("00:01:02 00:00:07");
    // The pointer stays on the icon, so the tip that is already open has to change its text in
    // place.
    EXPECT_TRUE(PumpFor(kWait, [] { return ShownTooltip(false) == L"00:01:02 00:00:07"; }));
    EXPECT_EQ(tray->Hint(), "00:01:02 00:00:07");
}

TEST_F(TrayIconTest, AHintLongerThanTheShellHoldsIsCutBeforeAWholeCharacter)
{
    // 126 letters and a character of two UTF-16 units: the pair would end
    // at the 128th unit, where the terminator must go.
    const std::string letters(126, 'a');
    // The four bytes are one character in UTF-8 and become two units in UTF-16.
    const std::string hint = letters + "\xF0\x9F\x98\x80" + "b";
    tray->SetHint(hint);
    // The property keeps the whole text; the cut applies just to the copy handed to the shell.
    EXPECT_EQ(tray->Hint(), hint);
    tray->SetVisible(true);
    // The pair would take units 127 and 128 and leave no room for the terminator, so it is dropped
    // whole and the 126 letters remain.
    EXPECT_EQ(HoverTip(), Widen(letters));

    const std::string longer(200, 'c');
    tray->SetHint(longer);
    // With single units nothing is split, so 127 of the 200 letters are shown and the 128th unit
    // holds the terminator.
    EXPECT_TRUE(PumpFor(kWait, [] { return ShownTooltip(false) == std::wstring(127, L'c'); }));
}

TEST_F(TrayIconTest, TheBalloonShowsWhenTheIconGoesIntoTheTray)
{
    TacWin2kInfoBalloon* balloon = tray->Win2kInfoBalloon();
    balloon->SetEnabled(true);
    balloon->SetIcon(iiInfo);
    balloon->SetTitle("Pendrel");
    balloon->SetText("Pendrel - times 2 different events with pause");
    balloon->SetTimeout(2000);
    tray->SendToTray();
    std::wstring text;
    // Waits longer than kWait for the balloon, and keeps the text that ended the wait for the
    // comparison below.
    EXPECT_TRUE(PumpFor(5000, [&] { return !(text = ShownTooltip(true)).empty(); }));
    EXPECT_EQ(text, L"Pendrel - times 2 different events with pause");
}

TEST_F(TrayIconTest, NoBalloonWhenItIsNotEnabled)
{
    tray->Win2kInfoBalloon()->SetText("Pendrel - times 2 different events with pause");
    tray->SendToTray();
    // No condition can end this wait early: that no balloon comes is shown only by letting the
    // time pass. The text is set, so an empty balloon is not the reason.
    PumpFor(3000);
    EXPECT_EQ(ShownTooltip(true), L"");
}

// The icon stays in the tray throughout, so both changes have to reach the shell as modifications
// of the icon already shown.
TEST_F(TrayIconTest, TheImageFollowsImageIndex)
{
    tray->SetVisible(true);
    ASSERT_TRUE(PumpFor(kWait, [] { return CellColour() == kRed; }));
    tray->SetImageIndex(1);
    EXPECT_TRUE(PumpFor(kWait, [] { return CellColour() == kGreen; }));
    tray->SetImageIndex(0);
    EXPECT_TRUE(PumpFor(kWait, [] { return CellColour() == kRed; }));
}

TEST_F(TrayIconTest, AnimationStepsFromTheFirstImageAndStopsAtTheImageIndexImage)
{
    tray->SetImageIndex(1);
    // At one step a minute the real timer does not fire during the test, which leaves the steps to
    // the messages sent below.
    tray->SetAnimateInterval(60000);  // the test makes the steps
    tray->SetVisible(true);
    ASSERT_TRUE(PumpFor(kWait, [] { return CellColour() == kGreen; }));
    // SendMessageW returns after the window has handled the timer message, so the step is done by
    // then and just the shell's redraw is awaited.
    auto step = [&] { SendMessageW(tray->NotifyWindow(), WM_TIMER, 1, 0); };

    tray->SetAnimate(true);
    EXPECT_TRUE(tray->Animate());
    EXPECT_TRUE(PumpFor(kWait, [] { return CellColour() == kRed; }));
    step();
    EXPECT_TRUE(PumpFor(kWait, [] { return CellColour() == kGreen; }));
    // Writing what it has already changes nothing.
    tray->SetAnimate(true);
    PumpFor(200);
    EXPECT_EQ(CellColour(), kGreen);
    step();
    EXPECT_TRUE(PumpFor(kWait, [] { return CellColour() == kRed; }));
    // The frames so far are 0, 1, then 0 again by wrapping round; this step leaves 1. Switching on
    // later must show red, which proves a start from the first image instead of a continuation.
    step();
    tray->SetAnimate(false);
    // Writing 0 and then 1 while the animation is off has to end at green, the image that
    // ImageIndex names.
    tray->SetImageIndex(0);
    tray->SetImageIndex(1);
    EXPECT_TRUE(PumpFor(kWait, [] { return CellColour() == kGreen; }));
    // On again: the first image, whatever was shown last.
    tray->SetAnimate(true);
    EXPECT_TRUE(PumpFor(kWait, [] { return CellColour() == kRed; }));
}

TEST_F(TrayIconTest, TheAnimationTimerStepsUntilSwitchedOff)
{
    tray->SetAnimateInterval(150);
    tray->SetVisible(true);
    tray->SetAnimate(true);
    int changes = 0;
    COLORREF last = CellColour();
    const ULONGLONG end = GetTickCount64() + 1200;
    while (GetTickCount64() < end) {
        PumpFor(10);
        const COLORREF now = CellColour();
        // A pixel that is neither red nor green, such as the taskbar's background before the icon
        // is drawn, does not count as a step.
        if (now != last && (now == kRed || now == kGreen)) {
            ++changes;
            last = now;
        }
    }
    // In 1200 ms an interval of 150 ms allows up to eight steps; half of them are enough, which
    // leaves room for a slow shell.
    EXPECT_GE(changes, 4);

    tray->SetAnimate(false);
    ASSERT_TRUE(PumpFor(kWait, [] { return CellColour() == kRed; }));
    // More than three intervals of 150 ms, so a timer still running would have stepped in this
    // time. Red is the image of ImageIndex, which is still 0.
    PumpFor(500);
    EXPECT_EQ(CellColour(), kRed);
}

TEST_F(TrayIconTest, ARightClickOpensTheMenuAndAClickElsewhereClosesIt)
{
    GiveTheIconAMenu();
    tray->SendToTray();
    ASSERT_TRUE(PumpFor(kWait, [] { return CellColour() == kRed; }));

    HWND foreground = nullptr;
    RECT placed{};
    // The menu runs its own message loop until it closes, so the checks and the closing click have
    // to happen from this callback. The class name below is the one Windows gives to menu windows.
    DialogCloser closer(
        [&](HWND window) {
            // Noted while the menu is open: a popup menu closes on a click elsewhere only if its
            // owner window is in the foreground.
            foreground = GetForegroundWindow();
            GetWindowRect(window, &placed);
            INPUT input[2] = {};
            input[0].type = input[1].type = INPUT_MOUSE;
            input[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
            input[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
            SetCursorPos(100, 100);
            SendInput(2, input, sizeof(INPUT));
        },
        L"#32768");
    const POINT cell = IconCell();
    // The menu opens at the pointer, and the posted messages do not move it, so it is put on the
    // icon first.
    SetCursorPos(cell.x, cell.y);
    PostToIcon({WM_RBUTTONDOWN, WM_RBUTTONUP});
    EXPECT_TRUE(PumpFor(kWait, [] { return DialogCloser::Found(); }));
    EXPECT_EQ(foreground, tray->NotifyWindow());
    // At the pointer, turned up and left to stay on the screen.
    InflateRect(&placed, 2, 2);
    EXPECT_TRUE(PtInRect(&placed, cell));
    PumpFor(100);
    EXPECT_FALSE(FormShown());
    EXPECT_TRUE(errors.empty());
}

// With oOneClickRestore set as well, the click must open the menu and leave the form hidden, so
// the menu takes precedence.
TEST_F(TrayIconTest, ALeftClickOpensTheMenuWithShowMenuOnLeftClick)
{
    GiveTheIconAMenu();
    tray->SetOptions(oShowMenuOnLeftClick | oOneClickRestore);
    tray->SendToTray();
    ASSERT_TRUE(PumpFor(kWait, [] { return CellColour() == kRed; }));

    // Escape closes the menu from inside its own message loop; without it the loop would go on
    // waiting.
    DialogCloser closer([](HWND window) { PostMessageW(window, WM_KEYDOWN, VK_ESCAPE, 0); }, L"#32768");
    PostToIcon({WM_LBUTTONDOWN, WM_LBUTTONUP});
    EXPECT_TRUE(PumpFor(kWait, [] { return DialogCloser::Found(); }));
    PumpFor(100);
    EXPECT_FALSE(FormShown());
}

TEST_F(TrayIconTest, FreeingTheComponentTakesTheIconAwayAndItsHookOffTheForm)
{
    tray->SendToTray();
    // Read before the delete, as the component cannot be asked for its window afterwards.
    const HWND window = tray->NotifyWindow();
    ASSERT_TRUE(PumpFor(kWait, [] { return CellColour() == kRed; }));
    delete tray;
    // Keeps TearDown from deleting the component a second time.
    tray = nullptr;
    EXPECT_FALSE(InShell(window));
    EXPECT_TRUE(PumpFor(kWait, [] { return !IsWindowVisible(TaskBar()); }));
    // Its hook on the form went with it.
    SendMessageW(form->Handle(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
    // Minimising now takes the form's usual way to the application, with no component left to
    // receive the form's messages.
    EXPECT_TRUE(IsIconic(app->Handle()));
}

TEST_F(TrayIconTest, TheIconComesBackWhenTheShellStartsAgain)
{
    // Registering the same name gives the same message number throughout the session, so this is
    // the number the component listens for.
    const UINT taskbarCreated = RegisterWindowMessageW(L"TaskbarCreated");
    tray->SendToTray();
    const HWND window = tray->NotifyWindow();
    ASSERT_TRUE(PumpFor(kWait, [] { return CellColour() == kRed; }));
    // Changed after the icon was added, so the icon added again must carry the present hint, not
    // the first one.
    tray->SetHint("PAUSED");

    // As after a restart of the shell: the icon is gone without a word.
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof data;
    data.hWnd = window;
    data.uID = TacTrayIcon::kIconId;
    // Deleted behind the component's back: it still takes its icon for shown, and must add it
    // again all the same when the notice comes.
    ASSERT_TRUE(Shell_NotifyIconW(NIM_DELETE, &data));
    // A broadcast reaches top-level windows but not message-only ones, so the icon's window has to
    // be top-level to hear of the restart.
    PostMessageW(HWND_BROADCAST, taskbarCreated, 0, 0);
    EXPECT_TRUE(PumpFor(kWait, [&] { return InShell(window); }));
    EXPECT_EQ(HoverTip(), L"PAUSED");
    EXPECT_EQ(CellColour(), kRed);

    // A notice while the icon is still there leaves one icon, not two.
    PostMessageW(HWND_BROADCAST, taskbarCreated, 0, 0);
    PumpFor(300);
    EXPECT_TRUE(InShell(window));
    const POINT cell = IconCell();
    HDC screen = GetDC(nullptr);
    // A second icon would push one of the two into the cell 20 pixels to the left, which would
    // then be red.
    EXPECT_NE(GetPixel(screen, cell.x - 20, cell.y), kRed);
    ReleaseDC(nullptr, screen);

    // Nor does the notice bring back an icon that is not to be seen.
    tray->SetVisible(false);
    PostMessageW(HWND_BROADCAST, taskbarCreated, 0, 0);
    PumpFor(300);
    EXPECT_FALSE(InShell(window));
}

TEST(TrayIconLayout, AnIconVisibleInTheLayoutShowsOnceTheLayoutIsRead)
{
    RegisterTrayIconClasses();
    // This test uses no fixture: it needs a form that is still empty, so that the layout itself
    // creates the icon.
    TApplication app(nullptr);
    TForm* form = nullptr;
    app.CreateForm(form);
    // The balloon is set after Visible: the icon must wait for it.
    LoadLayoutText(*form, R"(TForm frmTray {
        TacTrayIcon acTrayIcon1 {
            Visible = true
            Hint = "From the layout"
            Win2kInfoBalloon.Enabled = true
            Win2kInfoBalloon.Text = "Balloon from the layout"
        }
    })", "Tray.layout");
    auto* tray = dynamic_cast<TacTrayIcon*>(form->FindComponent("acTrayIcon1"));
    ASSERT_NE(tray, nullptr);
    EXPECT_TRUE(InShell(tray->NotifyWindow()));
    // The balloon goes along with the adding of the icon, so its text can appear only if the icon
    // was added after the balloon's lines were read.
    EXPECT_TRUE(PumpFor(5000, [] { return ShownTooltip(true) == L"Balloon from the layout"; }));
    EXPECT_EQ(HoverTip(), L"From the layout");
    // Takes the pointer off the icon, so that no tip stays open when the test ends.
    SetCursorPos(640, 300);
}

}  // namespace

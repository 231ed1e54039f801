// The real program's settings across its runs: what a first start shows and
// leaves in the registry, what a user's changes leave there and bring back
// at the next start, and a stored placement that is no placement.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "ProgramHarness.h"
#include "app/tests/SendMouse.h"
#include "framework/tests/SendKeys.h"

namespace {

constexpr COLORREF kGreen = 0x00FF00;
constexpr COLORREF kYellow = 0x00FFFF;
constexpr COLORREF kNavy = 0x800000;

std::string Narrow(const std::wstring& s)
{
    return std::string(s.begin(), s.end());
}

// The program's settings as text, by name; a value of another type shows
// as "?".
std::map<std::string, std::string> StoredSettings()
{
    std::map<std::string, std::string> values;
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, (std::wstring(kSettingsKey) + L"\\Options").c_str(), 0, KEY_READ, &key) !=
        ERROR_SUCCESS)
        return values;
    for (DWORD i = 0;; ++i) {
        wchar_t name[256];
        DWORD nameLength = 256;
        wchar_t data[512] = {};
        DWORD size = sizeof data - sizeof(wchar_t);
        DWORD type = 0;
        if (RegEnumValueW(key, i, name, &nameLength, nullptr, &type, reinterpret_cast<BYTE*>(data), &size) !=
            ERROR_SUCCESS)
            break;
        values[Narrow(name)] = type == REG_SZ ? Narrow(data) : "?";
    }
    RegCloseKey(key);
    return values;
}

void StoreSetting(const std::wstring& name, const std::wstring& text)
{
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, (std::wstring(kSettingsKey) + L"\\Options").c_str(), 0, nullptr, 0,
                              KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    RegSetValueExW(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                   static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
}

std::vector<long> NumbersOf(const std::string& text)
{
    std::vector<long> numbers;
    std::istringstream in(text);
    for (long n; in >> n;)
        numbers.push_back(n);
    return numbers;
}

// The timer window's parts as the system sees them: each half (a panel),
// its display and its button strip, upper half first.
struct Half {
    HWND panel = nullptr;
    HWND display = nullptr;
    HWND strip = nullptr;
};

std::vector<Half> HalvesOf(HWND form)
{
    std::vector<Half> halves;
    for (HWND child = FindWindowExW(form, nullptr, L"TPanel", nullptr); child;
         child = FindWindowExW(form, child, L"TPanel", nullptr))
        halves.push_back(Half{child, FindWindowExW(child, nullptr, L"TCustomControl", nullptr),
                              FindWindowExW(child, nullptr, L"TPanel", nullptr)});
    std::sort(halves.begin(), halves.end(),
              [](const Half& a, const Half& b) { return BoundsOf(a.panel).top < BoundsOf(b.panel).top; });
    return halves;
}

// Holds the left button down at one point, moves to the other in steps and
// lets go there.
void Drag(POINT from, POINT to)
{
    SetCursorPos(from.x, from.y);
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    SendInput(1, &input, sizeof input);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    constexpr int kSteps = 10;
    for (int i = 1; i <= kSteps; ++i) {
        SetCursorPos(from.x + (to.x - from.x) * i / kSteps, from.y + (to.y - from.y) * i / kSteps);
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
    input.mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(1, &input, sizeof input);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
}

// The menu's items, counted from the top (the separators are skipped).
enum MenuItem { miShowTimer2 = 2, miStayOnTop, miShowHours, miTransparent, miShowButtons, miShowBorder, miColors };

// The popup menu, opened by a right click on the upper button strip below
// its buttons: the keys go to it, the first Down selecting the top item.
// On a loaded machine the window may still be showing again after an option
// changed its frame, so the click waits for the strip to be under the
// cursor's point and is tried again when no menu comes.
void ChooseFromMenu(TPendrel& program, std::vector<WORD> keys)
{
    const auto menu = [&] { return FindWindowOf(program.Id(), L"#32768") != nullptr; };
    bool opened = false;
    RECT strip{};
    for (int attempt = 0; attempt < 3 && !opened; ++attempt) {
        HWND upper = HalvesOf(program.form)[0].strip;
        strip = BoundsOf(upper);
        const POINT at{(strip.left + strip.right) / 2, strip.bottom - 10};
        WaitUntil(
            [&] {
                HWND hit = WindowFromPoint(at);
                return hit == upper || IsChild(upper, hit);
            },
            10000);
        SendClick(at, MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP);
        opened = WaitUntil(menu, 5000);
    }
    ASSERT_TRUE(opened) << "no menu after a right click at " << Describe(strip) << "; the foreground window is a "
                        << Narrow(ClassOf(GetForegroundWindow()));
    // The menu's own loop takes the keys once it runs.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    for (WORD key : keys) {
        SendKeys({key});
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
}

// Down to the item, then the other keys.
std::vector<WORD> Keys(MenuItem item, std::initializer_list<WORD> then)
{
    std::vector<WORD> keys(static_cast<std::size_t>(item) + 1, VK_DOWN);
    keys.insert(keys.end(), then);
    return keys;
}

// The item's click comes after the menu has gone: the option is applied
// once the program is idle again.
void ChooseOption(TPendrel& program, MenuItem item)
{
    SCOPED_TRACE(item);
    ChooseFromMenu(program, Keys(item, {VK_RETURN}));
    ASSERT_TRUE(WaitUntil([&] { return FindWindowOf(program.Id(), L"#32768") == nullptr; }, 10000));
    program.WaitIdle();
}

// The colour chooser that a colour command opened: the colour mixed in its
// red, green and blue fields, confirmed by Enter.
void ChooseColour(TPendrel& program, int red, int green, int blue)
{
    HWND dialog = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (dialog = FindWindowOf(program.Id(), L"#32770")) != nullptr; }, 15000));
    SetDlgItemInt(dialog, 706, red, FALSE);
    SetDlgItemInt(dialog, 707, green, FALSE);
    SetDlgItemInt(dialog, 708, blue, FALSE);
    ASSERT_TRUE(WaitUntil(
        [&] {
            SetForegroundWindow(dialog);
            return GetForegroundWindow() == dialog;
        },
        5000));
    SendKeys({VK_RETURN});
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(dialog); }, 5000));
    program.WaitIdle();
}

bool HasStyle(HWND hwnd, LONG style)
{
    return (GetWindowLongW(hwnd, GWL_STYLE) & style) == style;
}

bool HasExStyle(HWND hwnd, LONG style)
{
    return (GetWindowLongW(hwnd, GWL_EXSTYLE) & style) == style;
}

class ProgramSettings : public testing::Test {
protected:
    void SetUp() override { DeleteSettings(); }
    void TearDown() override { DeleteSettings(); }
};

TEST_F(ProgramSettings, FirstStartOpensCentredWithTheDefaultsAndSavesThemAtTheEnd)
{
    TPendrel program;
    program.Start();
    ASSERT_FALSE(HasFatalFailure());
    HWND form = program.form;

    const RECT bounds = BoundsOf(form);
    const int left = (GetSystemMetrics(SM_CXSCREEN) - 691) / 2;
    const int top = (GetSystemMetrics(SM_CYSCREEN) - 552) / 2;
    EXPECT_EQ(Describe(bounds), Describe(RECT{left, top, left + 691, top + 552}));
    EXPECT_TRUE(HasExStyle(form, WS_EX_TOPMOST));
    EXPECT_TRUE(HasStyle(form, WS_CAPTION));
    EXPECT_FALSE(HasExStyle(form, WS_EX_LAYERED));

    // Both read-outs with their strips, green above and yellow below on
    // navy.
    const std::vector<Half> halves = HalvesOf(form);
    ASSERT_EQ(halves.size(), 2u);
    for (const Half& half : halves) {
        EXPECT_TRUE(IsWindowVisible(half.display));
        EXPECT_TRUE(IsWindowVisible(half.strip));
    }
    EXPECT_TRUE(WaitUntil([&] { return CountOnScreen(halves[0].display, kGreen) > 1000; }, 3000));
    EXPECT_TRUE(WaitUntil([&] { return CountOnScreen(halves[1].display, kYellow) > 1000; }, 3000));
    EXPECT_GT(CountOnScreen(halves[0].display, kNavy), 10000);
    EXPECT_EQ(CountOnScreen(halves[0].display, kYellow), 0);

    // The key is there from the start, empty.
    EXPECT_TRUE(StoredSettings().empty());

    EXPECT_EQ(program.Close(), 0u);
    std::map<std::string, std::string> stored = StoredSettings();
    const std::map<std::string, std::string> expected = {
        {"FirstTime", "first"},   {"StayOnTop", "1"},       {"ShowHours", "1"},  {"Transparent", "0"},
        {"ShowButtons", "1"},     {"ShowBorder", "1"},      {"ShowTimer2", "1"}, {"ColorDigit1", "65280"},
        {"ColorDigit2", "65535"}, {"ColorBack", "8388608"}, {"DigitSize", "15"},
    };
    const std::vector<long> placement = NumbersOf(stored["frmPendrel"]);
    stored.erase("frmPendrel");
    EXPECT_EQ(stored, expected);
    // Flags, show state and the normal rectangle; the minimised and
    // maximised positions are the system's own.
    ASSERT_EQ(placement.size(), 10u);
    EXPECT_EQ(placement[0], 0);
    EXPECT_EQ(placement[1], SW_SHOWNORMAL);
    EXPECT_EQ(std::vector<long>(placement.begin() + 6, placement.end()),
              (std::vector<long>{left, top, left + 691, top + 552}));
}

// Everything a user can change, changed through the program's own input,
// comes back at the next start, and the next end stores it unchanged.
TEST_F(ProgramSettings, ChangesComeBackAtTheNextStart)
{
    constexpr COLORREF kRed = 0x0000FF;
    constexpr COLORREF kDarkGreen = 0x004000;
    RECT leftAt{};
    std::map<std::string, std::string> stored;
    {
        TPendrel program;
        program.Start();
        ASSERT_FALSE(HasFatalFailure());
        HWND form = program.form;

        // Thicker digits, twice, by the shortcut.
        SendKeys({VK_CONTROL, VK_F1});
        SendKeys({VK_CONTROL, VK_F1});
        program.WaitIdle();
        // Colors > Digit Colors > Timer1: red; Colors > Background Color:
        // dark green.
        ChooseFromMenu(program, Keys(miColors, {VK_RIGHT, VK_RIGHT, VK_RETURN}));
        ChooseColour(program, 255, 0, 0);
        ChooseFromMenu(program, Keys(miColors, {VK_RIGHT, VK_DOWN, VK_RETURN}));
        ChooseColour(program, 0, 64, 0);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_TRUE(WaitUntil([&] { return CountOnScreen(HalvesOf(form)[0].display, kRed) > 1000; }, 3000));
        EXPECT_TRUE(WaitUntil([&] { return CountOnScreen(HalvesOf(form)[0].display, kDarkGreen) > 10000; }, 3000));

        // Moved by its caption, sized by its bottom-right corner.
        TITLEBARINFO title{};
        title.cbSize = sizeof title;
        GetTitleBarInfo(form, &title);
        const POINT grip{title.rcTitleBar.left + 40, (title.rcTitleBar.top + title.rcTitleBar.bottom) / 2};
        const RECT before = BoundsOf(form);
        Drag(grip, POINT{grip.x - 150, grip.y + 60});
        program.WaitIdle();
        // The system's move loop may start a few pixels into the drag.
        const RECT moved = BoundsOf(form);
        EXPECT_LT(moved.left, before.left - 100);
        EXPECT_GT(moved.top, before.top + 40);
        EXPECT_EQ(moved.right - moved.left, 691);
        Drag(POINT{moved.right - 2, moved.bottom - 2}, POINT{moved.right - 62, moved.bottom - 42});
        program.WaitIdle();
        const RECT sized = BoundsOf(form);
        EXPECT_EQ(sized.left, moved.left);
        EXPECT_LT(sized.right - sized.left, 691 - 40);
        EXPECT_LT(sized.bottom - sized.top, 552 - 20);

        for (MenuItem option : {miStayOnTop, miShowHours, miShowTimer2, miTransparent, miShowBorder, miShowButtons})
            ChooseOption(program, option);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_FALSE(HasExStyle(form, WS_EX_TOPMOST));
        EXPECT_FALSE(HasStyle(form, WS_CAPTION));
        EXPECT_TRUE(HasExStyle(form, WS_EX_LAYERED));
        EXPECT_FALSE(IsWindowVisible(HalvesOf(form)[1].panel));
        EXPECT_FALSE(IsWindowVisible(HalvesOf(form)[0].strip));
        leftAt = BoundsOf(form);
        EXPECT_EQ(program.Close(), 0u);

        stored = StoredSettings();
        const std::vector<long> placement = NumbersOf(stored["frmPendrel"]);
        ASSERT_EQ(placement.size(), 10u);
        EXPECT_EQ(std::vector<long>(placement.begin() + 6, placement.end()),
                  (std::vector<long>{leftAt.left, leftAt.top, leftAt.right, leftAt.bottom}));
        std::map<std::string, std::string> settings = stored;
        settings.erase("frmPendrel");
        const std::map<std::string, std::string> expected = {
            {"FirstTime", "first"},   {"StayOnTop", "0"},     {"ShowHours", "0"},  {"Transparent", "1"},
            {"ShowButtons", "0"},     {"ShowBorder", "0"},    {"ShowTimer2", "0"}, {"ColorDigit1", "255"},
            {"ColorDigit2", "65535"}, {"ColorBack", "16384"}, {"DigitSize", "19"},
        };
        EXPECT_EQ(settings, expected);
    }

    TPendrel program;
    program.Start();
    ASSERT_FALSE(HasFatalFailure());
    HWND form = program.form;
    EXPECT_EQ(Describe(BoundsOf(form)), Describe(leftAt));
    EXPECT_FALSE(HasExStyle(form, WS_EX_TOPMOST));
    EXPECT_FALSE(HasStyle(form, WS_CAPTION));
    COLORREF key = 0;
    BYTE alpha = 0;
    DWORD flags = 0;
    EXPECT_TRUE(GetLayeredWindowAttributes(form, &key, &alpha, &flags));
    EXPECT_TRUE(flags & LWA_COLORKEY);
    EXPECT_EQ(key, kDarkGreen);
    // The lower half and the strip hidden: a control hidden from the start
    // has no window until it shows.
    const std::vector<Half> halves = HalvesOf(form);
    ASSERT_GE(halves.size(), 1u);
    EXPECT_TRUE(halves.size() == 1 || !IsWindowVisible(halves[1].panel));
    EXPECT_FALSE(IsWindowVisible(halves[0].strip));
    EXPECT_TRUE(WaitUntil([&] { return CountOnScreen(halves[0].display, kRed) > 1000; }, 3000));
    EXPECT_EQ(program.Close(), 0u);
    EXPECT_EQ(StoredSettings(), stored);
}

TEST_F(ProgramSettings, PlacementWithoutWidthOpensWhereTheLayoutPutsIt)
{
    StoreSetting(L"frmPendrel", L"0 1 0 0 0 0 500 300 500 700 ");
    TPendrel program;
    program.Start();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Describe(BoundsOf(program.form)), Describe(RECT{421, 164, 421 + 691, 164 + 552}));
    EXPECT_TRUE(HasStyle(program.form, WS_CAPTION));
}

}  // namespace

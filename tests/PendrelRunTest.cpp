// The real program, started as its own process and driven from outside as a
// user would: keys to its window in the foreground, clicks on its buttons
// and its menu. What it shows outside is its application title, the text of
// its taskbar window (the hidden owner of the timer window).
#include <windows.h>

#include <tlhelp32.h>

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <regex>
#include <string>
#include <thread>

#include "app/tests/SendMouse.h"
#include "framework/tests/SendKeys.h"
#include "ProgramHarness.h"

namespace {

// The visible start, pause or reset button nearest the window's top.
HWND TopButton(HWND form)
{
    HWND best = nullptr;
    LONG bestTop = LONG_MAX;
    for (HWND child = FindWindowExW(form, nullptr, nullptr, nullptr); child;
         child = FindWindowExW(form, child, nullptr, nullptr)) {
        for (HWND strip = FindWindowExW(child, nullptr, nullptr, nullptr); strip;
             strip = FindWindowExW(child, strip, nullptr, nullptr)) {
            for (HWND button = FindWindowExW(strip, nullptr, L"TSpeedButton", nullptr); button;
                 button = FindWindowExW(strip, button, L"TSpeedButton", nullptr)) {
                RECT r;
                GetWindowRect(button, &r);
                if (IsWindowVisible(button) && r.top < bestTop) {
                    best = button;
                    bestTop = r.top;
                }
            }
        }
    }
    return best;
}

POINT CentreOf(HWND hwnd)
{
    RECT r;
    GetWindowRect(hwnd, &r);
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// Whether the process has a DLL of that name loaded.
bool HasModule(DWORD process, const wchar_t* name)
{
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, process);
    if (snapshot == INVALID_HANDLE_VALUE)
        return false;
    MODULEENTRY32W entry{};
    entry.dwSize = sizeof entry;
    bool found = false;
    for (BOOL more = Module32FirstW(snapshot, &entry); more && !found; more = Module32NextW(snapshot, &entry))
        found = lstrcmpiW(entry.szModule, name) == 0;
    CloseHandle(snapshot);
    return found;
}

bool IsRunningTime(const std::wstring& text)
{
    static const std::wregex time(L"\\d\\d:\\d\\d:\\d\\d");
    return std::regex_match(text, time);
}

// Pendrel.exe, started with no settings stored, its window found and in
// the foreground.
class RunningProgram : public testing::Test {
protected:
    void SetUp() override
    {
        DeleteSettings();
        // The pointer in a corner, off the window: a window that opens under
        // it gets a mouse move, and with it the hints' tooltip.
        SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1);
        program_.Start();
        if (HasFatalFailure())
            return;
        form = program_.form;
        app = program_.app;
        EXPECT_EQ(TextOf(form), L"Pendrel");
        EXPECT_EQ(ClassOf(app), L"TApplication");
        // No title is set: the program file's name.
        EXPECT_EQ(TextOf(app), L"Pendrel");
    }

    void TearDown() override
    {
        program_.Close();
        DeleteSettings();
    }

    DWORD ExitCode() { return program_.ExitCode(); }
    DWORD Id() const { return program_.Id(); }

    TPendrel program_;
    HWND form = nullptr;
    HWND app = nullptr;
};

TEST_F(RunningProgram, StartsByKeyShowsTheTimeInTheTitlePausesAndEndsOnClose)
{
    // Alt+1: the upper read-out starts; a tick within two seconds shows
    // its time in the title.
    SendKeys({VK_MENU, '1'});
    ASSERT_TRUE(WaitUntil([&] { return IsRunningTime(TextOf(app)); }, 3000)) << TextOf(app);

    // Ctrl+1 pauses it.
    SendKeys({VK_CONTROL, '1'});
    ASSERT_TRUE(WaitUntil([&] { return TextOf(app) == L"PAUSED"; }, 3000));
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    EXPECT_EQ(TextOf(app), L"PAUSED");  // the ticks leave it

    // The start button, back at the top of the strip, goes on.
    HWND start = TopButton(form);
    ASSERT_NE(start, nullptr);
    SendClick(CentreOf(start), MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
    ASSERT_TRUE(WaitUntil([&] { return IsRunningTime(TextOf(app)); }, 3000));
    EXPECT_FALSE(IsWindowVisible(start));

    PostMessageW(form, WM_CLOSE, 0, 0);
    EXPECT_EQ(ExitCode(), 0u);
}

// The shell, the colour dialog, the sounds and the common controls are
// loaded when first used, not at every start.
TEST_F(RunningProgram, StartsWithoutTheShellTheColourDialogTheSoundsOrTheCommonControls)
{
    ASSERT_TRUE(HasModule(Id(), L"user32.dll"));
    for (const wchar_t* dll : {L"shell32.dll", L"comdlg32.dll", L"winmm.dll", L"comctl32.dll"})
        EXPECT_FALSE(HasModule(Id(), dll)) << std::wstring(dll);
}

TEST_F(RunningProgram, ExitFromThePopupMenuEndsTheProgram)
{
    // A right click on the window's surface opens the menu; the last item
    // is "Exit".
    RECT r;
    GetClientRect(form, &r);
    POINT at{r.right / 2, r.bottom / 4};
    ClientToScreen(form, &at);
    SendClick(at, MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP);
    ASSERT_TRUE(WaitUntil([&] { return FindWindowOf(Id(), L"#32768") != nullptr; }, 5000));
    SendKeys({VK_UP});
    SendKeys({VK_RETURN});
    EXPECT_EQ(ExitCode(), 0u);
}

}  // namespace

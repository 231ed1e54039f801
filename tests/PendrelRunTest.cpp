// The real program, started as its own process and driven from outside as a
// user would: keys to its window in the foreground, clicks on its buttons
// and its menu. What it shows outside is its application title, the text of
// its taskbar window (the hidden owner of the timer window).
#include <windows.h>

#include <tlhelp32.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <regex>
#include <string>
#include <thread>

#include "app/tests/SendMouse.h"
#include "framework/tests/SendKeys.h"

namespace {

constexpr wchar_t kSettingsKey[] = L"Software\\Velmora Corporation\\Pendrel";

// Polls until the condition holds or the time is up.
template <class F>
bool WaitUntil(F condition, int milliseconds)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    for (;;) {
        if (condition())
            return true;
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

std::wstring TextOf(HWND hwnd)
{
    wchar_t buffer[256] = {};
    GetWindowTextW(hwnd, buffer, 256);
    return buffer;
}

std::wstring ClassOf(HWND hwnd)
{
    wchar_t buffer[64] = {};
    GetClassNameW(hwnd, buffer, 64);
    return buffer;
}

std::wstring ProgramPath()
{
    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring path = self;
    path.erase(path.find_last_of(L"\\/") + 1);
    path += L"" PENDREL_EXE_FROM_TEST;
    std::replace(path.begin(), path.end(), L'/', L'\\');
    return path;
}

void DeleteSettings()
{
    RegDeleteTreeW(HKEY_CURRENT_USER, kSettingsKey);
    RegDeleteKeyW(HKEY_CURRENT_USER, kSettingsKey);
}

struct WindowSearch {
    DWORD process;
    const wchar_t* className;
    HWND found = nullptr;
};

BOOL CALLBACK FindVisible(HWND hwnd, LPARAM lParam)
{
    auto* search = reinterpret_cast<WindowSearch*>(lParam);
    DWORD process = 0;
    GetWindowThreadProcessId(hwnd, &process);
    if (process == search->process && IsWindowVisible(hwnd) && ClassOf(hwnd) == search->className) {
        search->found = hwnd;
        return FALSE;
    }
    return TRUE;
}

// A visible top-level window of the process, of that class.
HWND FindWindowOf(DWORD process, const wchar_t* className)
{
    WindowSearch search{process, className};
    EnumWindows(&FindVisible, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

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
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        std::wstring path = ProgramPath();
        ASSERT_TRUE(CreateProcessW(path.c_str(), nullptr, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                                   &process_))
            << "cannot start " << std::string(path.begin(), path.end());
        ASSERT_TRUE(WaitUntil([&] { return (form = FindWindowOf(process_.dwProcessId, L"TForm")) != nullptr; },
                              20000));
        EXPECT_EQ(TextOf(form), L"Pendrel");
        app = GetWindow(form, GW_OWNER);
        ASSERT_NE(app, nullptr);
        EXPECT_EQ(ClassOf(app), L"TApplication");
        // No title is set: the program file's name.
        EXPECT_EQ(TextOf(app), L"Pendrel");
        ASSERT_TRUE(WaitUntil(
            [&] {
                SetForegroundWindow(form);
                return GetForegroundWindow() == form;
            },
            5000));
    }

    void TearDown() override
    {
        if (process_.hProcess) {
            if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) {
                if (form)
                    PostMessageW(form, WM_CLOSE, 0, 0);
                if (WaitForSingleObject(process_.hProcess, 10000) == WAIT_TIMEOUT)
                    TerminateProcess(process_.hProcess, 1);
            }
            CloseHandle(process_.hThread);
            CloseHandle(process_.hProcess);
        }
        DeleteSettings();
    }

    // Waits for the program to end and gives its exit code.
    DWORD ExitCode()
    {
        if (WaitForSingleObject(process_.hProcess, 10000) != WAIT_OBJECT_0)
            return STILL_ACTIVE;
        DWORD code = STILL_ACTIVE;
        GetExitCodeProcess(process_.hProcess, &code);
        return code;
    }

    PROCESS_INFORMATION process_{};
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
    ASSERT_TRUE(HasModule(process_.dwProcessId, L"user32.dll"));
    for (const wchar_t* dll : {L"shell32.dll", L"comdlg32.dll", L"winmm.dll", L"comctl32.dll"})
        EXPECT_FALSE(HasModule(process_.dwProcessId, dll)) << std::wstring(dll);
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
    ASSERT_TRUE(WaitUntil([&] { return FindWindowOf(process_.dwProcessId, L"#32768") != nullptr; }, 5000));
    SendKeys({VK_UP});
    SendKeys({VK_RETURN});
    EXPECT_EQ(ExitCode(), 0u);
}

}  // namespace

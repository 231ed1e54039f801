// For tests of the real program: Pendrel.exe started as its own process and
// looked at from outside.
//
//   WaitUntil       polls a condition for a while
//   TextOf/ClassOf  a window's text and class name
//   FindWindowOf    a visible top-level window of a process, by class
//   kSettingsKey    the program's registry key; DeleteSettings removes it
//   TPendrel        one run of the program: started, its window found and
//                   in the foreground; closed and waited for
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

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

inline std::wstring TextOf(HWND hwnd)
{
    wchar_t buffer[256] = {};
    GetWindowTextW(hwnd, buffer, 256);
    return buffer;
}

inline std::wstring ClassOf(HWND hwnd)
{
    wchar_t buffer[64] = {};
    GetClassNameW(hwnd, buffer, 64);
    return buffer;
}

struct TWindowSearch {
    DWORD process;
    const wchar_t* className;
    HWND found = nullptr;
};

inline BOOL CALLBACK FindVisible(HWND hwnd, LPARAM lParam)
{
    auto* search = reinterpret_cast<TWindowSearch*>(lParam);
    DWORD process = 0;
    GetWindowThreadProcessId(hwnd, &process);
    if (process == search->process && IsWindowVisible(hwnd) && ClassOf(hwnd) == search->className) {
        search->found = hwnd;
        return FALSE;
    }
    return TRUE;
}

// A visible top-level window of the process, of that class.
inline HWND FindWindowOf(DWORD process, const wchar_t* className)
{
    TWindowSearch search{process, className};
    EnumWindows(&FindVisible, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

inline constexpr wchar_t kSettingsKey[] = L"Software\\Velmora Corporation\\Pendrel";

inline void DeleteSettings()
{
    RegDeleteTreeW(HKEY_CURRENT_USER, kSettingsKey);
    RegDeleteKeyW(HKEY_CURRENT_USER, kSettingsKey);
}

// The program beside the test, from its build folder (the test is told
// where, relative to itself).
inline std::wstring ProgramPath()
{
    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring path = self;
    path.erase(path.find_last_of(L"\\/") + 1);
    path += L"" PENDREL_EXE_FROM_TEST;
    std::replace(path.begin(), path.end(), L'/', L'\\');
    return path;
}

// One run of Pendrel.exe. Start fails the test (fatally) when the program
// or its window does not come; the destructor ends a program still running.
class TPendrel {
public:
    TPendrel() = default;
    TPendrel(const TPendrel&) = delete;
    TPendrel& operator=(const TPendrel&) = delete;
    ~TPendrel()
    {
        if (!process_.hProcess)
            return;
        if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) {
            if (form)
                PostMessageW(form, WM_CLOSE, 0, 0);
            if (WaitForSingleObject(process_.hProcess, 10000) == WAIT_TIMEOUT)
                TerminateProcess(process_.hProcess, 1);
        }
        CloseHandle(process_.hThread);
        CloseHandle(process_.hProcess);
    }

    // Starts the program and waits for its window (the timer window, of
    // class TForm, with its owner, the application's window), then brings
    // it to the foreground.
    void Start()
    {
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        const std::wstring path = ProgramPath();
        ASSERT_TRUE(CreateProcessW(path.c_str(), nullptr, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                                   &process_))
            << "cannot start " << std::string(path.begin(), path.end());
        ASSERT_TRUE(WaitUntil([&] { return (form = FindWindowOf(Id(), L"TForm")) != nullptr; }, 20000));
        app = GetWindow(form, GW_OWNER);
        ASSERT_NE(app, nullptr);
        ASSERT_TRUE(WaitUntil(
            [&] {
                SetForegroundWindow(form);
                return GetForegroundWindow() == form;
            },
            5000));
    }

    DWORD Id() const { return process_.dwProcessId; }

    // Waits until the program has handled what it was sent and waits for
    // more input.
    void WaitIdle() const { WaitForInputIdle(process_.hProcess, 5000); }

    // Waits for the program to end and gives its exit code.
    DWORD ExitCode()
    {
        if (WaitForSingleObject(process_.hProcess, 10000) != WAIT_OBJECT_0)
            return STILL_ACTIVE;
        DWORD code = STILL_ACTIVE;
        GetExitCodeProcess(process_.hProcess, &code);
        return code;
    }

    // Closes the window as its close button does and waits for the end.
    DWORD Close()
    {
        if (form)
            PostMessageW(form, WM_CLOSE, 0, 0);
        return ExitCode();
    }

    HWND form = nullptr;
    HWND app = nullptr;

private:
    PROCESS_INFORMATION process_{};
};

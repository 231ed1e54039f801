// For tests of the real program: Pendrel.exe started as its own process and
// looked at from outside.
//
//   WaitUntil       polls a condition for a while
//   TextOf/ClassOf  a window's text and class name
//   FindWindowOf    a visible top-level window of a process, by class
//   BoundsOf        a window's rectangle on the screen; Describe as text
//   CountOnScreen   how many pixels of a colour a window shows
//   TErrorBoxes     the texts of the error boxes a run showed
//   DismissErrorBox finds a process's error box, takes its text, closes it
//   kSettingsKey    the program's registry key; DeleteSettings removes it
//   TStoredValue    a value of the key's "Options" as stored: type and bytes
//   StoredValues    all of them; StoreValue writes one with the raw API
//   TPendrel        one run of the program: started, its window found and
//                   in the foreground; closed, or ended by "Exit", and
//                   waited for
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "ScreenPixels.h"
#include "framework/tests/SendKeys.h"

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
    const wchar_t* text;  // any, when null
    HWND found = nullptr;
};

inline BOOL CALLBACK FindVisible(HWND hwnd, LPARAM lParam)
{
    auto* search = reinterpret_cast<TWindowSearch*>(lParam);
    DWORD process = 0;
    GetWindowThreadProcessId(hwnd, &process);
    if (process == search->process && IsWindowVisible(hwnd) && ClassOf(hwnd) == search->className &&
        (!search->text || TextOf(hwnd) == search->text)) {
        search->found = hwnd;
        return FALSE;
    }
    return TRUE;
}

// A visible top-level window of the process, of that class (and text).
inline HWND FindWindowOf(DWORD process, const wchar_t* className, const wchar_t* text = nullptr)
{
    TWindowSearch search{process, className, text};
    EnumWindows(&FindVisible, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

inline RECT BoundsOf(HWND hwnd)
{
    RECT r{};
    GetWindowRect(hwnd, &r);
    return r;
}

inline std::string Describe(const RECT& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.right - r.left) + "x" +
           std::to_string(r.bottom - r.top);
}

// How many pixels of the colour the screen shows in the window's rectangle.
inline int CountOnScreen(HWND hwnd, COLORREF colour)
{
    // The pixels are 0x00RRGGBB, a COLORREF 0x00BBGGRR.
    const std::uint32_t want = (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
    const std::vector<std::uint32_t> pixels = ScreenPixels(BoundsOf(hwnd));
    return static_cast<int>(std::count(pixels.begin(), pixels.end(), want));
}

using TErrorBoxes = std::vector<std::wstring>;

// The texts of a window's static children, in order, each on a line.
inline std::wstring StaticTexts(HWND hwnd)
{
    std::wstring texts;
    for (HWND child = FindWindowExW(hwnd, nullptr, L"Static", nullptr); child;
         child = FindWindowExW(hwnd, child, L"Static", nullptr)) {
        const int length = GetWindowTextLengthW(child);
        std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
        text.resize(static_cast<std::size_t>(GetWindowTextW(child, text.data(), length + 1)));
        if (!text.empty())
            texts += text + L"\n";
    }
    return texts;
}

// When the process shows an error box (the caption "Error"), adds its text
// to the list, closes it as its OK button does and says so once it has
// gone.
inline bool DismissErrorBox(DWORD process, TErrorBoxes& boxes)
{
    HWND box = FindWindowOf(process, L"#32770", L"Error");
    if (!box)
        return false;
    boxes.push_back(StaticTexts(box));
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    WaitUntil([&] { return !IsWindow(box) || !IsWindowVisible(box); }, 5000);
    return true;
}

inline constexpr wchar_t kSettingsKey[] = L"Software\\Velmora Corporation\\Pendrel";

inline void DeleteSettings()
{
    RegDeleteTreeW(HKEY_CURRENT_USER, kSettingsKey);
    RegDeleteKeyW(HKEY_CURRENT_USER, kSettingsKey);
}

inline std::wstring OptionsKey()
{
    return std::wstring(kSettingsKey) + L"\\Options";
}

struct TStoredValue {
    DWORD type = REG_NONE;
    std::vector<BYTE> data;

    bool IsText() const { return type == REG_SZ; }
    // The text up to its first zero character.
    std::wstring Text() const
    {
        std::wstring text(data.size() / sizeof(wchar_t), L'\0');
        std::copy(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(text.size() * sizeof(wchar_t)),
                  reinterpret_cast<BYTE*>(text.data()));
        return text.substr(0, text.find(L'\0'));
    }
};

// Every value of the key's "Options", by name, as stored.
inline std::map<std::wstring, TStoredValue> StoredValues()
{
    std::map<std::wstring, TStoredValue> values;
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, OptionsKey().c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return values;
    for (DWORD i = 0;; ++i) {
        wchar_t name[256];
        DWORD nameLength = 256;
        DWORD size = 0;
        if (RegEnumValueW(key, i, name, &nameLength, nullptr, nullptr, nullptr, &size) != ERROR_SUCCESS)
            break;
        TStoredValue& value = values[name];
        value.data.resize(size);
        if (RegQueryValueExW(key, name, nullptr, &value.type, value.data.data(), &size) == ERROR_SUCCESS)
            value.data.resize(size);
    }
    RegCloseKey(key);
    return values;
}

// Writes one value of "Options" as it is given, whatever its type and bytes.
inline void StoreValue(const std::wstring& name, DWORD type, const void* data, std::size_t size)
{
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, OptionsKey().c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                              nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(RegSetValueExW(key, name.c_str(), 0, type, static_cast<const BYTE*>(data), static_cast<DWORD>(size)),
              ERROR_SUCCESS)
        << std::string(name.begin(), name.end());
    RegCloseKey(key);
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
    // it to the foreground. With a list, the error boxes that start-up
    // shows are closed and their texts kept there.
    void Start(TErrorBoxes* errors = nullptr)
    {
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        const std::wstring path = ProgramPath();
        ASSERT_TRUE(CreateProcessW(path.c_str(), nullptr, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                                   &process_))
            << "cannot start " << std::string(path.begin(), path.end());
        ASSERT_TRUE(WaitUntil(
            [&] {
                if (errors)
                    DismissErrorBox(Id(), *errors);
                return (form = FindWindowOf(Id(), L"TForm")) != nullptr;
            },
            20000));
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

    // Chooses "Exit", the popup menu's last item, from the menu that the
    // menu key opens on the window in the foreground, and waits for the
    // end. With a list, the error boxes shown on the way out are closed and
    // their texts kept there.
    DWORD Exit(TErrorBoxes* errors = nullptr)
    {
        WaitUntil(
            [&] {
                SetForegroundWindow(form);
                return GetForegroundWindow() == form;
            },
            3000);
        SendKeys({VK_APPS});
        if (!WaitUntil([&] { return FindWindowOf(Id(), L"#32768") != nullptr; }, 5000)) {
            ADD_FAILURE() << "no menu";
            return STILL_ACTIVE;
        }
        // The menu's own loop takes the keys once it runs.
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        SendKeys({VK_UP});
        SendKeys({VK_RETURN});
        if (errors &&
            !WaitUntil(
                [&] {
                    DismissErrorBox(Id(), *errors);
                    return WaitForSingleObject(process_.hProcess, 0) == WAIT_OBJECT_0;
                },
                10000))
            return STILL_ACTIVE;
        return ExitCode();
    }

    HWND form = nullptr;
    HWND app = nullptr;

private:
    PROCESS_INFORMATION process_{};
};

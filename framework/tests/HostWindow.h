// A visible top-level window of the test's own for controls to live in.
#pragma once

#include <windows.h>

class HostWindow {
public:
    HostWindow()
        : hwnd_(CreateWindowExW(0, L"STATIC", L"host", WS_POPUP | WS_VISIBLE, 40, 40, 400, 300, nullptr, nullptr,
                                GetModuleHandleW(nullptr), nullptr))
    {
    }
    HostWindow(const HostWindow&) = delete;
    HostWindow& operator=(const HostWindow&) = delete;
    ~HostWindow() { DestroyWindow(hwnd_); }
    HWND get() const { return hwnd_; }

private:
    HWND hwnd_;
};

// A visible top-level window of the test's own for controls to live in. It
// never takes the activation, so that it cannot steal the focus from a test
// that runs beside it and needs the keyboard.
#pragma once

#include <windows.h>

class HostWindow {
public:
    HostWindow()
        : hwnd_(CreateWindowExW(WS_EX_NOACTIVATE, L"STATIC", L"host", WS_POPUP, 40, 40, 400, 300, nullptr, nullptr,
                                GetModuleHandleW(nullptr), nullptr))
    {
        ShowWindow(hwnd_, SW_SHOWNOACTIVATE);
    }
    HostWindow(const HostWindow&) = delete;
    HostWindow& operator=(const HostWindow&) = delete;
    ~HostWindow() { DestroyWindow(hwnd_); }
    HWND get() const { return hwnd_; }

private:
    HWND hwnd_;
};

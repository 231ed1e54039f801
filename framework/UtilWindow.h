// TUtilWindow: a hidden window that a non-visual component keeps for the
// messages it needs (a timer's ticks, a popup menu's commands and drawing).
#pragma once

#include <windows.h>

#include <functional>

#include "framework/ControlTypes.h"

// Registers the window class that wc describes for this program's module,
// unless it is registered already; false when the system refuses it.
bool RegisterWindowClass(WNDCLASSEXW wc);

// Every message goes to the handler, inside the exception guard; one it does
// not take (returns false) goes to the system's default. The window is
// message-only unless a top-level owner is asked for (a popup menu needs a
// window that can be made the foreground one). Not copyable: it owns the
// window and destroys it with itself.
class TUtilWindow {
public:
    using THandler = std::function<bool(TMessage& Message)>;
    enum class TKind { MessageOnly, TopLevel };

    explicit TUtilWindow(THandler handler, TKind kind = TKind::MessageOnly);
    TUtilWindow(const TUtilWindow&) = delete;
    TUtilWindow& operator=(const TUtilWindow&) = delete;
    ~TUtilWindow();

    HWND Handle() const { return hwnd_; }

private:
    static LRESULT CALLBACK StaticWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

    THandler handler_;
    HWND hwnd_ = nullptr;  // owned
};

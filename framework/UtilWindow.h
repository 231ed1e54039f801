// TUtilWindow: a hidden window that a non-visual component keeps for the
// messages it needs (a timer's ticks, a popup menu's commands and drawing,
// a tray icon's callbacks).
#pragma once

#include <windows.h>

#include <functional>

#include "framework/ControlTypes.h"
#include "framework/WindowThunk.h"

// Every message goes to the handler, inside the exception guard; one it does
// not take (returns false) goes to the system's default. The window is
// message-only unless a top-level one is asked for: a popup menu needs a
// window that can be made the foreground one, and only a top-level window
// (hidden, owned by nobody) receives the messages broadcast to every window,
// such as the registered "TaskbarCreated". Not copyable: it owns the window
// and destroys it with itself.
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
    friend class TWindowThunk<TUtilWindow>;
    void WindowAttached(HWND hwnd) { hwnd_ = hwnd; }
    void WindowMessage(TMessage& Message);
    void WindowDestroyed() { hwnd_ = nullptr; }

    THandler handler_;
    HWND hwnd_ = nullptr;  // owned
};

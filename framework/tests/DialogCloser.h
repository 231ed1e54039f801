// For tests that open a real modal dialog or menu: a thread timer waits for
// the dialog window (or, given its class "#32768", the menu window) of this
// thread to show and then runs an action on it (read it, press its buttons),
// from inside the window's own modal loop.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

class DialogCloser {
public:
    using TAction = std::function<void(HWND dialog)>;

    explicit DialogCloser(TAction action, const wchar_t* windowClass = L"#32770")
    {
        Action() = std::move(action);
        WindowClass() = windowClass;
        Found() = false;
        timer_ = SetTimer(nullptr, 0, 50, &DialogCloser::Tick);
    }
    DialogCloser(const DialogCloser&) = delete;
    DialogCloser& operator=(const DialogCloser&) = delete;
    ~DialogCloser()
    {
        KillTimer(nullptr, timer_);
        Action() = {};
    }

    // Whether the action found a dialog to run on.
    static bool& Found()
    {
        static bool found = false;
        return found;
    }

    static std::wstring Text(HWND window)
    {
        wchar_t buffer[512] = {};
        GetWindowTextW(window, buffer, 512);
        return buffer;
    }
    static std::wstring ClassOf(HWND window)
    {
        wchar_t buffer[64] = {};
        GetClassNameW(window, buffer, 64);
        return buffer;
    }
    static void Click(HWND dialog, int id) { SendMessageW(GetDlgItem(dialog, id), BM_CLICK, 0, 0); }

    // A plain window of this thread, shown and made the active one, for the
    // dialog to be modal to.
    class ActiveOwner {
    public:
        ActiveOwner()
            : hwnd_(CreateWindowExW(0, L"STATIC", L"owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 200, 100,
                                    nullptr, nullptr, nullptr, nullptr))
        {
            SetForegroundWindow(hwnd_);
            SetActiveWindow(hwnd_);
        }
        ActiveOwner(const ActiveOwner&) = delete;
        ActiveOwner& operator=(const ActiveOwner&) = delete;
        ~ActiveOwner() { DestroyWindow(hwnd_); }
        HWND get() const { return hwnd_; }

    private:
        HWND hwnd_;
    };

private:
    static TAction& Action()
    {
        static TAction action;
        return action;
    }
    static std::wstring& WindowClass()
    {
        static std::wstring name;
        return name;
    }

    static HWND FindDialog()
    {
        HWND found = nullptr;
        EnumThreadWindows(GetCurrentThreadId(), &DialogCloser::Visit, reinterpret_cast<LPARAM>(&found));
        return found;
    }
    static BOOL CALLBACK Visit(HWND hwnd, LPARAM lParam)
    {
        if (IsWindowVisible(hwnd) && ClassOf(hwnd) == WindowClass()) {
            *reinterpret_cast<HWND*>(lParam) = hwnd;
            return FALSE;
        }
        return TRUE;
    }

    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD)
    {
        if (Found() || !Action())
            return;
        if (HWND dialog = FindDialog()) {
            Found() = true;
            Action()(dialog);
        }
    }

    UINT_PTR timer_ = 0;
};

// The one window procedure of the framework's window classes.
//
//   RegisterWindowClass   registers a class once per module
//   ThreadWindows         the top-level windows of this thread
//   TWindowThunk<T>       a window procedure that hands every message to a T
//
// TWindowThunk<T>::Register registers a class whose windows belong to a T:
// the T passed as CreateWindowEx's last argument is stored in the window's
// extra bytes at WM_NCCREATE and cleared after WM_NCDESTROY, and every
// message between goes to it inside the exception guard, so that no
// exception leaves the window procedure. A T provides, as members the thunk
// may reach (a friend declaration serves):
//
//   void WindowAttached(HWND hwnd);       at WM_NCCREATE, before the message
//   void WindowMessage(TMessage& m);      every message; sets m.Result
//   void WindowDestroyed();               after WM_NCDESTROY: the window is gone
//
// Messages that arrive before WM_NCCREATE (WM_GETMINMAXINFO) get the
// system's default.
#pragma once

#include <windows.h>

#include <vector>

#include "framework/ControlTypes.h"
#include "framework/Dispatch.h"

// Registers the window class that wc describes for this program's module,
// unless it is registered already; false when the system refuses it.
bool RegisterWindowClass(WNDCLASSEXW wc);

// The top-level windows of this thread, hidden ones included.
std::vector<HWND> ThreadWindows();

template <class T>
class TWindowThunk {
public:
    // Registers wc with this window procedure and room for the object.
    static bool Register(WNDCLASSEXW wc)
    {
        wc.lpfnWndProc = &TWindowThunk::WindowProc;
        wc.cbWndExtra = sizeof(LONG_PTR);
        return RegisterWindowClass(wc);
    }

private:
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
    {
        T* self = nullptr;
        if (msg == WM_NCCREATE) {
            self = static_cast<T*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
            SetWindowLongPtrW(hwnd, 0, reinterpret_cast<LONG_PTR>(self));
            if (self)
                self->WindowAttached(hwnd);
        } else {
            self = reinterpret_cast<T*>(GetWindowLongPtrW(hwnd, 0));
        }
        if (!self)
            return DefWindowProcW(hwnd, msg, wParam, lParam);

        TMessage message{msg, wParam, lParam, 0};
        GuardedCall([&] { self->WindowMessage(message); });
        if (msg == WM_NCDESTROY) {
            SetWindowLongPtrW(hwnd, 0, 0);
            self->WindowDestroyed();
        }
        return message.Result;
    }
};

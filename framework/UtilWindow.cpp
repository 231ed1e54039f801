#include "framework/UtilWindow.h"

#include "framework/Dispatch.h"
#include "framework/rtl/SysUtils.h"

namespace {

constexpr wchar_t kClassName[] = L"TPUtilWindow";

}  // namespace

bool RegisterWindowClass(WNDCLASSEXW wc)
{
    wc.cbSize = sizeof wc;
    wc.hInstance = GetModuleHandleW(nullptr);
    WNDCLASSEXW existing{};
    existing.cbSize = sizeof existing;
    return GetClassInfoExW(wc.hInstance, wc.lpszClassName, &existing) || RegisterClassExW(&wc);
}

TUtilWindow::TUtilWindow(THandler handler, TKind kind) : handler_(std::move(handler))
{
    WNDCLASSEXW wc{};
    wc.lpfnWndProc = &TUtilWindow::StaticWndProc;
    wc.cbWndExtra = sizeof(LONG_PTR);
    wc.lpszClassName = kClassName;
    if (!RegisterWindowClass(wc))
        throw Exception("Cannot register window class TPUtilWindow");
    const HWND parent = kind == TKind::MessageOnly ? HWND_MESSAGE : nullptr;
    const DWORD style = kind == TKind::MessageOnly ? 0 : WS_POPUP;
    const DWORD exStyle = kind == TKind::MessageOnly ? 0 : WS_EX_TOOLWINDOW;
    // WM_NCCREATE stores the window in hwnd_.
    if (!CreateWindowExW(exStyle, kClassName, L"", style, 0, 0, 0, 0, parent, nullptr, GetModuleHandleW(nullptr),
                         this) ||
        !hwnd_)
        throw Exception("Cannot create a utility window");
}

TUtilWindow::~TUtilWindow()
{
    if (hwnd_)
        DestroyWindow(hwnd_);
}

LRESULT CALLBACK TUtilWindow::StaticWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    TUtilWindow* self = nullptr;
    if (msg == WM_NCCREATE) {
        self = static_cast<TUtilWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        SetWindowLongPtrW(hwnd, 0, reinterpret_cast<LONG_PTR>(self));
        self->hwnd_ = hwnd;
    } else {
        self = reinterpret_cast<TUtilWindow*>(GetWindowLongPtrW(hwnd, 0));
    }
    if (msg == WM_NCDESTROY) {
        SetWindowLongPtrW(hwnd, 0, 0);
        if (self)
            self->hwnd_ = nullptr;
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    }
    if (!self || !self->handler_)
        return DefWindowProcW(hwnd, msg, wParam, lParam);

    TMessage message{msg, wParam, lParam, 0};
    bool handled = false;
    GuardedCall([&] { handled = self->handler_(message); });
    return handled ? message.Result : DefWindowProcW(hwnd, msg, wParam, lParam);
}

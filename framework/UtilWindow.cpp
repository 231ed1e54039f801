#include "framework/UtilWindow.h"

#include "framework/rtl/SysUtils.h"

namespace {

constexpr wchar_t kClassName[] = L"TPUtilWindow";

}  // namespace

TUtilWindow::TUtilWindow(THandler handler, TKind kind) : handler_(std::move(handler))
{
    WNDCLASSEXW wc{};
    wc.lpszClassName = kClassName;
    if (!TWindowThunk<TUtilWindow>::Register(wc))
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

void TUtilWindow::WindowMessage(TMessage& Message)
{
    if (handler_ && handler_(Message))
        return;
    Message.Result = DefWindowProcW(hwnd_, Message.Msg, Message.WParam, Message.LParam);
}

// What the caption-bar tests share: real mouse input, the message loop,
// the screen's pixels, and where the system's own caption buttons are.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

namespace caption_test {

// Runs the message loop for up to ms milliseconds, or until done().
inline void Pump(DWORD ms, const std::function<bool()>& done = {})
{
    const ULONGLONG end = GetTickCount64() + ms;
    for (;;) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        if ((done && done()) || GetTickCount64() >= end)
            return;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
}

inline void SendMouse(DWORD flags, POINT at = {})
{
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.dwFlags = flags;
    if (flags & MOUSEEVENTF_ABSOLUTE) {
        const int w = GetSystemMetrics(SM_CXSCREEN);
        const int h = GetSystemMetrics(SM_CYSCREEN);
        in.mi.dx = static_cast<LONG>((at.x * 65535LL + (w - 1) / 2) / (w - 1));
        in.mi.dy = static_cast<LONG>((at.y * 65535LL + (h - 1) / 2) / (h - 1));
    }
    SendInput(1, &in, sizeof in);
}

// Under Wine the pointer can fall back to where it was when the display
// has not caught up with a move yet: the move is made until it holds.
inline void MoveMouse(POINT at)
{
    for (int attempt = 0; attempt < 20; ++attempt) {
        SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, at);
        Pump(30);
        POINT now;
        GetCursorPos(&now);
        if (now.x == at.x && now.y == at.y)
            return;
    }
}

inline void LeftDown()
{
    SendMouse(MOUSEEVENTF_LEFTDOWN);
    Pump(30);
}

inline void LeftUp()
{
    SendMouse(MOUSEEVENTF_LEFTUP);
    Pump(30);
}

inline void Click(POINT at)
{
    MoveMouse(at);
    LeftDown();
    LeftUp();
}

inline POINT Center(const RECT& r)
{
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// Wine shows what a window drew once its message loop has run again.
inline COLORREF ScreenPixel(int x, int y)
{
    Pump(20);
    HDC screen = GetDC(nullptr);
    const COLORREF pixel = GetPixel(screen, x, y);
    ReleaseDC(nullptr, screen);
    return pixel;
}

inline RECT CaptionRect(HWND hwnd)
{
    TITLEBARINFO info{};
    info.cbSize = sizeof info;
    GetTitleBarInfo(hwnd, &info);
    return info.rcTitleBar;
}

inline bool IsSystemButtonHit(LRESULT hit)
{
    return hit == HTCLOSE || hit == HTMINBUTTON || hit == HTMAXBUTTON || hit == HTHELP;
}

// The left edge of the leftmost of the system's caption buttons, by the
// window's answers to the hit test along the middle of its caption.
inline LONG SystemButtonsLeft(HWND hwnd)
{
    const RECT caption = CaptionRect(hwnd);
    const LONG y = (caption.top + caption.bottom) / 2;
    LONG left = caption.right;
    for (LONG x = caption.right - 1; x >= caption.left; --x)
        if (IsSystemButtonHit(SendMessageW(hwnd, WM_NCHITTEST, 0, MAKELPARAM(x, y))))
            left = x;
    return left;
}

inline LRESULT HitTest(HWND hwnd, POINT screen)
{
    return SendMessageW(hwnd, WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y));
}

inline BOOL CALLBACK FindShownTooltip(HWND hwnd, LPARAM lParam)
{
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    wchar_t cls[64] = {};
    GetClassNameW(hwnd, cls, 64);
    if (pid != GetCurrentProcessId() || !IsWindowVisible(hwnd) || lstrcmpiW(cls, L"tooltips_class32") != 0)
        return TRUE;
    wchar_t text[256] = {};
    GetWindowTextW(hwnd, text, 256);
    *reinterpret_cast<std::wstring*>(lParam) = text;
    return FALSE;
}

// The text of a tooltip window of this program that shows now, or "".
inline std::wstring ShownTooltipText()
{
    std::wstring text;
    EnumWindows(FindShownTooltip, reinterpret_cast<LPARAM>(&text));
    return text;
}

// The system menu's item of that id: its text, and whether it is checked.
struct MenuItem {
    bool present = false;
    std::wstring text;
    bool checked = false;
};

inline MenuItem SystemMenuItem(HWND hwnd, UINT id)
{
    MenuItem item;
    HMENU menu = GetSystemMenu(hwnd, FALSE);
    wchar_t buffer[128] = {};
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_STATE | MIIM_STRING;
    info.dwTypeData = buffer;
    info.cch = 128;
    if (menu && GetMenuItemInfoW(menu, id, FALSE, &info)) {
        item.present = true;
        item.text = buffer;
        item.checked = (info.fState & MFS_CHECKED) != 0;
    }
    return item;
}

// The id of the system menu's item with that text, or 0.
inline UINT SystemMenuCommand(HWND hwnd, const std::wstring& text)
{
    HMENU menu = GetSystemMenu(hwnd, FALSE);
    for (int i = 0; menu && i < GetMenuItemCount(menu); ++i) {
        wchar_t buffer[128] = {};
        GetMenuStringW(menu, static_cast<UINT>(i), buffer, 128, MF_BYPOSITION);
        if (text == buffer)
            return GetMenuItemID(menu, i);
    }
    return 0;
}

}  // namespace caption_test

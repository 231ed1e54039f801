// The floor of the program's start-up, memory and idle figures: the least a
// Win32 program does to show the timer window's frame. One window of the same
// outer size and frame (a sizeable tool window, on top of the others),
// centred on the screen as at a first start, filled with navy; then a plain
// message loop until the window is closed.
//
//   bare_window [--tick]
//
// --tick adds a timer of one second that does nothing: the least cost of a
// program that wakes once a second, as the timer window's tick does.
#include <windows.h>

#include "BareWindow.h"

namespace {

constexpr wchar_t kClassName[] = L"PendrelBareWindow";
constexpr int kWidth = 691;
constexpr int kHeight = 552;
constexpr COLORREF kNavy = RGB(0, 0, 128);

// The fill's brush, made before the window and freed after the loop.
struct Brush {
    HBRUSH handle;
    ~Brush() { DeleteObject(handle); }
};
HBRUSH navy = nullptr;  // borrowed from WinMain's Brush

LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_ERASEBKGND: return 1;  // the paint covers every pixel
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        FillRect(dc, &ps.rcPaint, navy);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_TIMER: return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int show)
{
    const Brush brush{CreateSolidBrush(kNavy)};
    navy = brush.handle;
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = WindowProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = kClassName;
    if (!RegisterClassExW(&wc))
        return 1;
    const int left = (GetSystemMetrics(SM_CXSCREEN) - kWidth) / 2;
    const int top = (GetSystemMetrics(SM_CYSCREEN) - kHeight) / 2;
    HWND hwnd = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, kClassName, kBareWindowCaption,
                                WS_CAPTION | WS_THICKFRAME | WS_SYSMENU, left, top, kWidth, kHeight, nullptr,
                                nullptr, instance, nullptr);
    if (!hwnd)
        return 1;
    if (lstrcmpA(commandLine, "--tick") == 0)
        SetTimer(hwnd, 1, 1000, nullptr);
    ShowWindow(hwnd, show);
    UpdateWindow(hwnd);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return 0;
}

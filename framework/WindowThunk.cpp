#include "framework/WindowThunk.h"

bool RegisterWindowClass(WNDCLASSEXW wc)
{
    wc.cbSize = sizeof wc;
    wc.hInstance = GetModuleHandleW(nullptr);
    WNDCLASSEXW existing{};
    existing.cbSize = sizeof existing;
    return GetClassInfoExW(wc.hInstance, wc.lpszClassName, &existing) || RegisterClassExW(&wc);
}

namespace {

BOOL CALLBACK CollectWindow(HWND hwnd, LPARAM context)
{
    // No exception may leave a callback of the system.
    try {
        reinterpret_cast<std::vector<HWND>*>(context)->push_back(hwnd);
        return TRUE;
    } catch (...) {
        return FALSE;
    }
}

}  // namespace

std::vector<HWND> ThreadWindows()
{
    std::vector<HWND> windows;
    EnumThreadWindows(GetCurrentThreadId(), &CollectWindow, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

// Keeps Wine's virtual desktop alive while the tests or benchmarks run. Wine
// closes the desktop a moment after its last process ends; a program that
// starts just then races the desktop's shutdown and cannot create its
// windows. scripts/test and scripts/bench start this before the Windows
// programs and end it with the wineserver.
#include <windows.h>

int main()
{
    // A message-only window attaches the process to the desktop.
    CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0)
        DispatchMessageW(&msg);
    return 0;
}

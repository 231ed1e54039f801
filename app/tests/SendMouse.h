// Real mouse input for tests: moves the pointer to a screen point and
// presses and releases a button there (MOUSEEVENTF_LEFTDOWN, _LEFTUP...).
#pragma once

#include <windows.h>

inline void SendClick(POINT at, DWORD down, DWORD up)
{
    SetCursorPos(at.x, at.y);
    INPUT input[2] = {};
    input[0].type = INPUT_MOUSE;
    input[0].mi.dwFlags = down;
    input[1].type = INPUT_MOUSE;
    input[1].mi.dwFlags = up;
    SendInput(2, input, sizeof(INPUT));
}

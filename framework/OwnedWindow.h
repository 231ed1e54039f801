// OwnedWindow: the one owner of a window that is no control's own (a
// tooltip, a helper window), destroyed with it. The system may have
// destroyed it already, together with its owner window.
#pragma once

#include <windows.h>

#include "framework/UniqueHandle.h"

struct WindowFree {
    void operator()(HWND hwnd) const
    {
        if (IsWindow(hwnd))
            DestroyWindow(hwnd);
    }
};

using OwnedWindow = UniqueHandle<HWND, WindowFree>;

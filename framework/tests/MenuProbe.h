// For tests that open a popup menu: while a MenuProbe lives, a thread timer
// looks, from inside the menu's own loop, for the menu window ("#32768")
// that opened; it notes where the menu stands and its first item, and
// closes it. Reset before each opening, then pump until Last().open.
#pragma once

#include <windows.h>

#include <string>

class MenuProbe {
public:
    struct Opened {
        bool open = false;
        POINT at{};  // the menu's top-left corner on the screen
        std::wstring firstItem;
    };

    MenuProbe() : timer_(SetTimer(nullptr, 0, 30, &MenuProbe::Tick)) { Reset(); }
    MenuProbe(const MenuProbe&) = delete;
    MenuProbe& operator=(const MenuProbe&) = delete;
    ~MenuProbe() { KillTimer(nullptr, timer_); }

    static void Reset() { Record() = Opened{}; }
    static const Opened& Last() { return Record(); }

private:
    static Opened& Record()
    {
        static Opened opened;
        return opened;
    }

    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD)
    {
        HWND menu = FindWindowW(L"#32768", nullptr);
        Opened& opened = Record();
        if (!menu || !IsWindowVisible(menu) || opened.open)
            return;
        opened.open = true;
        RECT r;
        GetWindowRect(menu, &r);
        opened.at = POINT{r.left, r.top};
        wchar_t text[64] = {};
        auto hmenu = reinterpret_cast<HMENU>(SendMessageW(menu, MN_GETHMENU, 0, 0));
        GetMenuStringW(hmenu, 0, text, 64, MF_BYPOSITION);
        opened.firstItem = text;
        EndMenu();
    }

    UINT_PTR timer_;
};

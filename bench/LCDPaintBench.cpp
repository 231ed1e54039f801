// Times the repaint that the timer window's upper display makes once a
// second, against the floor of any flicker-free repaint of the same area: one
// fill of a bitmap of that size and one copy of it to the window.
//
//   lcd_paint_bench [repetitions] [--hold ms]
//
// Prints the median of each and, as the last line, their ratio. --hold keeps
// the window on the screen afterwards (to look at it).
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "framework/AppServices.h"
#include "framework/core/Component.h"
#include "lcd/LCD99.h"

namespace {

constexpr int kWidth = 655;
constexpr int kHeight = 257;

class Stopwatch {
public:
    Stopwatch() { QueryPerformanceFrequency(&frequency_); }
    LONGLONG Now() const
    {
        LARGE_INTEGER t;
        QueryPerformanceCounter(&t);
        return t.QuadPart;
    }
    double Microseconds(LONGLONG from, LONGLONG to) const
    {
        return 1e6 * static_cast<double>(to - from) / static_cast<double>(frequency_.QuadPart);
    }

private:
    LARGE_INTEGER frequency_;
};

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void PaintNow(HWND hwnd)
{
    RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

}  // namespace

int main(int argc, char** argv)
{
    int repetitions = 2000;
    DWORD hold = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--hold") == 0 && i + 1 < argc)
            hold = static_cast<DWORD>(std::atoi(argv[++i]));
        else
            repetitions = std::max(1, std::atoi(argv[i]));
    }

    HWND host = CreateWindowExW(0, L"STATIC", L"Pendrel bench", WS_POPUP | WS_VISIBLE, 20, 20, kWidth + 20,
                                kHeight + 20, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    TComponent owner(nullptr);
    auto* lcd = new TLCD99(&owner);
    lcd->SetParentWindow(host);
    lcd->SetBounds(10, 10, kWidth, kHeight);
    lcd->SetDigitNum(9);
    lcd->SetSegmentSize(15);
    lcd->SetDigitSpacing(3);
    lcd->SetDotSpacing(1);
    lcd->SetColor(clNavy);
    lcd->SetOffColor(clNavy);
    lcd->SetOnColor(clLime);
    HWND hwnd = lcd->Handle();
    ProcessMessages();

    // The floor: a ready bitmap of the display's size, filled and copied.
    HDC windowDC = GetDC(hwnd);
    HDC memoryDC = CreateCompatibleDC(windowDC);
    HBITMAP bitmap = CreateCompatibleBitmap(windowDC, kWidth, kHeight);
    HGDIOBJ previous = SelectObject(memoryDC, bitmap);
    HBRUSH navy = CreateSolidBrush(ColorToRGB(clNavy));
    const RECT area{0, 0, kWidth, kHeight};

    const Stopwatch clock;
    std::vector<double> repaint;
    std::vector<double> floor;
    repaint.reserve(static_cast<std::size_t>(repetitions));
    floor.reserve(static_cast<std::size_t>(repetitions));
    for (int i = 0; i < repetitions; ++i) {
        lcd->SetValue("00:00:00");
        PaintNow(hwnd);

        LONGLONG start = clock.Now();
        lcd->SetValue("00:00:01");
        PaintNow(hwnd);
        GdiFlush();
        repaint.push_back(clock.Microseconds(start, clock.Now()));

        start = clock.Now();
        FillRect(memoryDC, &area, navy);
        BitBlt(windowDC, 0, 0, kWidth, kHeight, memoryDC, 0, 0, SRCCOPY);
        GdiFlush();
        floor.push_back(clock.Microseconds(start, clock.Now()));
    }

    DeleteObject(navy);
    SelectObject(memoryDC, previous);
    DeleteObject(bitmap);
    DeleteDC(memoryDC);
    ReleaseDC(hwnd, windowDC);

    PaintNow(hwnd);
    for (const DWORD until = GetTickCount() + hold; GetTickCount() < until;) {
        ProcessMessages();
        Sleep(10);
    }

    const double r = Median(repaint);
    const double f = Median(floor);
    std::printf("repaint \"00:00:00\" -> \"00:00:01\", %d x %d, 9 cells: median %.1f us over %d runs\n", kWidth,
                kHeight, r, repetitions);
    std::printf("floor, one fill and one copy of a %d x %d bitmap: median %.1f us\n", kWidth, kHeight, f);
    std::printf("ratio %.2f\n", r / f);
    DestroyWindow(host);
    return 0;
}

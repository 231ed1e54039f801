// Times the repaint that the timer window's upper display makes once a
// second ("00:00:00" to "00:00:01"), each run as a program sees it: the
// display invalidated, UpdateWindow, its paint message handled. Two floors:
//
//   replay  the same drawing calls, recorded once from the display's drawing
//           core and replayed with plain GDI (brushes and pens made up front)
//           into a bitmap kept between paints, inside the paint message of an
//           otherwise empty window of the same size, then copied to it;
//   fill    one fill of a ready bitmap of that size and one copy of it to the
//           window, outside any paint message: the physical limit.
//
//   lcd_paint_bench [repetitions] [--hold ms]
//
// Prints the medians, the table rows (BenchRows.h) and fails when the replay
// does not draw the display's very picture. --hold keeps the windows on the
// screen afterwards (to look at them).
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "BenchRows.h"
#include "PaintReplay.h"
#include "framework/AppServices.h"
#include "framework/Canvas.h"
#include "framework/OwnedWindow.h"
#include "framework/core/Component.h"
#include "lcd/LCD99.h"

namespace {

constexpr int kWidth = 655;
constexpr int kHeight = 257;
constexpr const char* kBefore = "00:00:00";
constexpr const char* kAfter = "00:00:01";

// The display's settings in the timer window.
void Configure(TLCD99& lcd)
{
    lcd.SetDigitNum(9);
    lcd.SetSegmentSize(15);
    lcd.SetDigitSpacing(3);
    lcd.SetDotSpacing(1);
    lcd.SetColor(clNavy);
    lcd.SetOffColor(clNavy);
    lcd.SetOnColor(clLime);
}

LCDFields FieldsOf(const TLCD99& lcd)
{
    LCDFields f;
    f.DigitNum = lcd.DigitNum();
    f.SegmentSize = lcd.SegmentSize();
    f.DigitSpacing = lcd.DigitSpacing();
    f.DotSpacing = lcd.DotSpacing();
    f.OffColor = lcd.OffColor();
    f.OnColor = lcd.OnColor();
    f.LastValue = kBefore;
    f.Value = kAfter;
    f.AnimatePending = true;
    return f;
}

// The replay floor's window: what its paint message does, and nothing else.
struct FloorWindow {
    enum Mode { kReplay, kCopyOnly, kNothing };
    static inline const PaintReplay* replay = nullptr;
    static inline Mode mode = kReplay;
    static inline HDC memoryDC = nullptr;

    static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
    {
        switch (msg) {
        case WM_ERASEBKGND: return 1;
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(hwnd, &ps);
            if (mode == kReplay)
                replay->Draw(memoryDC);
            if (mode != kNothing)
                BitBlt(dc, 0, 0, kWidth, kHeight, memoryDC, 0, 0, SRCCOPY);
            EndPaint(hwnd, &ps);
            return 0;
        }
        }
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    }
};

// Owns a DC that GetDC lent.
struct WindowDC {
    explicit WindowDC(HWND window) : hwnd(window), dc(GetDC(window)) {}
    WindowDC(const WindowDC&) = delete;
    WindowDC& operator=(const WindowDC&) = delete;
    ~WindowDC() { ReleaseDC(hwnd, dc); }
    HWND hwnd;
    HDC dc;
};

// The window's picture as 32-bit pixels, read back from the screen.
std::vector<DWORD> Picture(HWND hwnd)
{
    const WindowDC window(hwnd);
    HDC windowDC = window.dc;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = kWidth;
    info.bmiHeader.biHeight = -kHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    GdiObject<HBITMAP> dib(CreateDIBSection(windowDC, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    OwnedDC copyDC(CreateCompatibleDC(windowDC));
    std::vector<DWORD> pixels;
    if (dib && copyDC) {
        const ScopedSelect select(copyDC.get(), dib.get());
        BitBlt(copyDC.get(), 0, 0, kWidth, kHeight, windowDC, 0, 0, SRCCOPY);
        GdiFlush();
        const DWORD* p = static_cast<const DWORD*>(bits);
        pixels.assign(p, p + kWidth * kHeight);
    }
    return pixels;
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
    HINSTANCE instance = GetModuleHandleW(nullptr);

    // The display and the floor's window one above the other, alike in style.
    const OwnedWindow host{CreateWindowExW(0, L"STATIC", L"Pendrel bench", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN,
                                           0, 0, kWidth + 20, 2 * kHeight + 30, nullptr, nullptr, instance, nullptr)};
    TComponent owner(nullptr);
    auto* lcd = new TLCD99(&owner);
    lcd->SetParentWindow(host.get());
    lcd->SetBounds(10, 10, kWidth, kHeight);
    Configure(*lcd);
    HWND display = lcd->Handle();

    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = &FloorWindow::Proc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = L"PendrelBenchFloor";
    RegisterClassExW(&wc);
    HWND floorWindow =
        CreateWindowExW(0, wc.lpszClassName, L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS,
                        10, kHeight + 20, kWidth, kHeight, host.get(), nullptr, instance, nullptr);

    LCDFields fields = FieldsOf(*lcd);
    const PaintReplay replay(fields, kWidth, kHeight, lcd->Color());
    const WindowDC floorDC(floorWindow);
    HDC windowDC = floorDC.dc;
    OwnedDC memoryDC(CreateCompatibleDC(windowDC));
    GdiObject<HBITMAP> bitmap(CreateCompatibleBitmap(windowDC, kWidth, kHeight));
    const ScopedSelect selectBitmap(memoryDC.get(), bitmap.get());
    FloorWindow::replay = &replay;
    FloorWindow::memoryDC = memoryDC.get();
    ProcessMessages();

    // The first floor: a ready bitmap filled and copied to the window.
    const GdiObject<HBRUSH> background(CreateSolidBrush(ColorToRGB(lcd->Color())));
    const RECT area{0, 0, kWidth, kHeight};

    const Stopwatch clock;
    // Besides the figures, where the floor's time goes.
    std::vector<double> program, replayFloor, fillFloor, bareMessage, copyMessage, drawingAlone, coreAlone;
    const auto reserve = static_cast<std::size_t>(repetitions);
    for (auto* v : {&program, &replayFloor, &fillFloor, &bareMessage, &copyMessage, &drawingAlone, &coreAlone})
        v->reserve(reserve);
    auto time = [&](std::vector<double>& into, auto&& run) {
        const LONGLONG start = clock.Now();
        run();
        GdiFlush();
        into.push_back(clock.Microseconds(start, clock.Now()));
    };
    auto repaint = [](HWND hwnd) {
        InvalidateRect(hwnd, nullptr, FALSE);
        UpdateWindow(hwnd);
    };

    for (int i = 0; i < repetitions; ++i) {
        lcd->SetValue(kBefore);
        UpdateWindow(display);
        time(program, [&] {
            lcd->SetValue(kAfter);  // invalidates
            UpdateWindow(display);
        });
        FloorWindow::mode = FloorWindow::kReplay;
        time(replayFloor, [&] { repaint(floorWindow); });
        FloorWindow::mode = FloorWindow::kNothing;
        time(bareMessage, [&] { repaint(floorWindow); });
        FloorWindow::mode = FloorWindow::kCopyOnly;
        time(copyMessage, [&] { repaint(floorWindow); });
        time(fillFloor, [&] {
            FillRect(memoryDC.get(), &area, background.get());
            BitBlt(windowDC, 0, 0, kWidth, kHeight, memoryDC.get(), 0, 0, SRCCOPY);
        });
        time(drawingAlone, [&] { replay.Draw(memoryDC.get()); });
        time(coreAlone, [&] {
            fields.LastValue = kBefore;
            PaintReplay::DrawNothing(fields, kWidth, kHeight, lcd->Color());
        });
    }

    // The floor counts only if it draws the display's very picture.
    FloorWindow::mode = FloorWindow::kReplay;
    repaint(floorWindow);
    const bool same = Picture(display) == Picture(floorWindow);

    for (const DWORD until = GetTickCount() + hold; GetTickCount() < until;) {
        ProcessMessages();
        Sleep(10);
    }

    const double p = Median(program);
    const double r = Median(replayFloor);
    const double f = Median(fillFloor);
    std::printf("repaint \"%s\" -> \"%s\", %d x %d, %d cells, %d runs (medians):\n", kBefore, kAfter, kWidth,
                kHeight, lcd->DigitNum(), repetitions);
    std::printf("  this program                       %7.1f us\n", p);
    std::printf("  replay of its %3zu GDI calls        %7.1f us (%zu shapes)\n", replay.Calls(), r, replay.Shapes());
    std::printf("  one fill and one copy              %7.1f us\n", f);
    std::printf("the replay's parts:\n");
    std::printf("  a paint message that draws nothing %7.1f us\n", Median(bareMessage));
    std::printf("  one that only copies the bitmap    %7.1f us\n", Median(copyMessage));
    std::printf("  the drawing calls, in the bitmap   %7.1f us\n", Median(drawingAlone));
    std::printf("the drawing core, drawing nothing    %7.1f us\n", Median(coreAlone));
    PrintRow("paint, once a second: replayed GDI in WM_PAINT", p, r, "us", "<= 1.10");
    PrintRow("paint, once a second: one fill and one copy", p, f, "us", "reference");

    if (!same) {
        std::fprintf(stderr, "the replay's picture differs from the display's\n");
        return 1;
    }
    return 0;
}

#include "lcd/LCD99.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/Dispatch.h"
#include "framework/MessageDialogs.h"
#include "framework/rtl/SysUtils.h"
#include "framework/tests/HostWindow.h"
#include "lcd/SegmentLayout.h"

namespace {

TColor PixelAt(HWND hwnd, int x, int y)
{
    HDC dc = GetDC(hwnd);
    const COLORREF c = GetPixel(dc, x, y);
    ReleaseDC(hwnd, dc);
    return static_cast<TColor>(c);
}

bool HasUpdate(HWND hwnd)
{
    return GetUpdateRect(hwnd, nullptr, FALSE) != 0;
}

class LCD99Test : public testing::Test {
protected:
    LCD99Test()
    {
        lcd = new TLCD99(&owner);
        lcd->SetParentWindow(host.get());
    }

    // Creates the window and has it paint now.
    HWND ShowNow()
    {
        HWND hwnd = lcd->Handle();
        RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        return hwnd;
    }

    // " 18" with a point before the 8, in three cells of 300 pixels across.
    void ShowOneEight(int height)
    {
        lcd->SetBounds(10, 250 - height, 300, height);  // its bottom 240 pixels visible
        lcd->SetColor(clNavy);
        lcd->SetOffColor(kOff);
        lcd->SetDigitNum(3);
        lcd->SetSegmentSize(6);
        lcd->SetValue("1.8");
        LCDFields f;
        f.DigitNum = 3;
        f.SegmentSize = 6;
        layout = *ComputeLayout(f, 300, height);
    }
    // Moves and sizes the display and lays it out for its new size.
    void Place(int left, int top, int width, int height)
    {
        lcd->SetBounds(left, top, width, height);
        LCDFields f;
        f.DigitNum = 3;
        f.SegmentSize = 6;
        layout = *ComputeLayout(f, width, height);
    }
    int BarMiddle(int cell) const { return static_cast<int>(layout.X0(cell) + layout.OX + layout.HL / 2); }
    int Bottom() const { return static_cast<int>(layout.CH); }

    static constexpr TColor kOff = 0x404040;
    HostWindow host;
    TComponent owner{nullptr};
    TLCD99* lcd;  // owned by owner
    SegmentLayout layout{};
};

TEST_F(LCD99Test, NewControlShowsFourBlankCellsOnBlack)
{
    EXPECT_EQ(lcd->DigitNum(), 4);
    EXPECT_EQ(lcd->Width(), 92);
    EXPECT_EQ(lcd->Height(), 34);
    EXPECT_EQ(lcd->Color(), clBlack);
    EXPECT_EQ(lcd->OffColor(), clBlack);
    EXPECT_EQ(lcd->OnColor(), clLime);
    EXPECT_EQ(lcd->Value(), "");
    EXPECT_EQ(lcd->About(), abNone);
    EXPECT_TRUE(lcd->DoubleBuffer());
    EXPECT_NE(lcd->ControlStyle() & csOpaque, 0u);
    EXPECT_EQ(TLCD99::kDefaultDigitNum, 1);

    HWND hwnd = ShowNow();
    int black = 0;
    for (int y = 0; y < 34; ++y)
        for (int x = 0; x < 92; ++x)
            black += PixelAt(hwnd, x, y) == clBlack;
    EXPECT_EQ(black, 92 * 34);
    EXPECT_FALSE(lcd->IsPainting());
}

// Where a display of " 18" with a point before the 8 is lit, outlined,
// unlit and empty, near its bottom edge.
struct Variant {
    const char* name;
    bool doubleBuffer;
    int height;  // a height whose bitmap the system refuses makes the paint fall back
};

class LCD99Pixels : public LCD99Test, public testing::WithParamInterface<Variant> {};

TEST_P(LCD99Pixels, LitUnlitOutlineAndBackgroundWhereTheyBelong)
{
    const Variant v = GetParam();
    ShowOneEight(v.height);
    lcd->SetDoubleBuffer(v.doubleBuffer);
    HWND hwnd = ShowNow();

    const SegmentLayout& l = layout;
    const int bottom = Bottom();
    auto barMiddle = [&](int cell) { return BarMiddle(cell); };
    auto pointInside = [&](int cell) { return static_cast<int>(l.X0(cell) - (l.S + l.E) / 2 + 1); };
    struct Sample {
        const char* what;
        int x, y;
        TColor colour;
    };
    const Sample samples[] = {
        {"lit bottom bar of the 8", barMiddle(3), bottom - 3, clLime},
        {"outline of that bar", barMiddle(3), bottom, clBlack},
        {"lit lower-left bar of the 8", static_cast<int>(l.X0(3)) + 3, bottom - 30, clLime},
        {"unlit bottom bar of the 1", barMiddle(2), bottom - 3, kOff},
        {"unlit bottom bar of the blank", barMiddle(1), bottom - 3, kOff},
        {"lit point before the 8", pointInside(3), bottom - 2, clLime},
        {"unlit point before the 1", pointInside(2), bottom - 2, kOff},
        {"left margin", 0, bottom - 20, clNavy},
        {"right margin", 298, bottom - 20, clNavy},
    };
    for (const Sample& s : samples) {
        EXPECT_EQ(PixelAt(hwnd, s.x, s.y), s.colour) << v.name << ": " << s.what << " at " << s.x << "," << s.y;
    }
    EXPECT_FALSE(lcd->IsPainting());
}

INSTANTIATE_TEST_SUITE_P(Paint, LCD99Pixels,
                         testing::Values(Variant{"off-screen", true, 80}, Variant{"direct", false, 80},
                                         Variant{"bitmap refused", true, 1800000}),
                         [](const auto& info) { return std::string(info.param.doubleBuffer ? "Buffer" : "Direct") +
                                                       (info.param.height > 100000 ? "Refused" : ""); });

TEST(LCD99Bitmap, TheRefusedVariantReallyHasNoBitmap)
{
    TBitmap bitmap;
    EXPECT_THROW(bitmap.SetSize(300, 1800000), Exception);
}

// The off-screen bitmap outlives a paint: each later paint, of another
// text or at another size, still shows its own picture whole.
TEST_F(LCD99Test, EveryPaintShowsItsOwnPictureWhole)
{
    ShowOneEight(80);
    HWND hwnd = ShowNow();
    struct Step {
        const char* name;
        std::function<void()> change;
        int litCell, unlitCell, width;
    };
    const Step steps[] = {
        {"first paint", [] {}, 3, 2, 300},
        {"another text", [&] { lcd->SetValue("81"); }, 2, 3, 300},
        {"larger", [&] { Place(10, 20, 380, 200); }, 2, 3, 380},
        {"smaller", [&] { Place(10, 20, 200, 60); }, 2, 3, 200},
    };
    for (const Step& s : steps) {
        s.change();
        ShowNow();
        EXPECT_EQ(PixelAt(hwnd, BarMiddle(s.litCell), Bottom() - 3), clLime) << s.name;
        EXPECT_EQ(PixelAt(hwnd, BarMiddle(s.unlitCell), Bottom() - 3), kOff) << s.name;
        EXPECT_EQ(PixelAt(hwnd, s.width - 2, Bottom() - 20), clNavy) << s.name << ": right margin";
    }
}

// A thread timer resizes the display while an animated paint waits.
struct ResizeInPaint {
    static inline std::function<void()> resize;
    static void CALLBACK Tick(HWND, UINT, UINT_PTR id, DWORD)
    {
        KillTimer(nullptr, id);
        resize();
    }
};

TEST_F(LCD99Test, ResizeDuringAnAnimatedPaintLetsItFinish)
{
    std::vector<std::string> errors;
    SetExceptionHandler([&](const std::exception& e) { errors.push_back(e.what()); });
    ShowOneEight(80);
    lcd->SetValue("");
    HWND hwnd = ShowNow();
    lcd->SetAnimation(anDown);
    lcd->SetAnimationDelay(200);
    lcd->SetValue("1.8");
    bool resized = false;
    ResizeInPaint::resize = [&] {
        resized = lcd->IsPainting();
        Place(10, 20, 380, 200);
    };
    SetTimer(nullptr, 0, 20, &ResizeInPaint::Tick);
    UpdateWindow(hwnd);
    SetExceptionHandler({});

    EXPECT_TRUE(resized);
    EXPECT_EQ(errors, std::vector<std::string>{});
    EXPECT_FALSE(lcd->IsPainting());
    ShowNow();
    EXPECT_EQ(PixelAt(hwnd, BarMiddle(3), Bottom() - 3), clLime);
    EXPECT_EQ(PixelAt(hwnd, 378, Bottom() - 20), clNavy);
}

TEST_F(LCD99Test, EraseBackgroundIsAnsweredWithoutErasing)
{
    HWND hwnd = lcd->Handle();
    TBitmap probe;
    probe.SetSize(4, 4);
    probe.Canvas()->Brush()->SetColor(clRed);
    probe.Canvas()->FillRect(RECT{0, 0, 4, 4});
    const LRESULT result =
        SendMessageW(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(probe.Canvas()->Handle()), 0);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(static_cast<TColor>(GetPixel(probe.Canvas()->Handle(), 1, 1)), clRed);
}

TEST_F(LCD99Test, WritersRequestARepaintOnlyForAChange)
{
    HWND hwnd = ShowNow();
    struct Case {
        const char* name;
        std::function<void()> write;
        bool repaints;
    };
    const std::vector<Case> cases = {
        {"DigitNum", [&] { lcd->SetDigitNum(5); }, true},
        {"DigitSpacing", [&] { lcd->SetDigitSpacing(3); }, true},
        {"DotDisplay", [&] { lcd->SetDotDisplay(true); }, true},
        {"DotSpacing", [&] { lcd->SetDotSpacing(1); }, true},
        {"DoubleBuffer", [&] { lcd->SetDoubleBuffer(false); }, true},
        {"GapX", [&] { lcd->SetGapX(3); }, true},
        {"GapY", [&] { lcd->SetGapY(3); }, true},
        {"OffColor", [&] { lcd->SetOffColor(clRed); }, true},
        {"OnColor", [&] { lcd->SetOnColor(clRed); }, true},
        {"Preview", [&] { lcd->SetPreview(true); }, true},
        {"SegmentSize", [&] { lcd->SetSegmentSize(4); }, true},
        {"Value", [&] { lcd->SetValue("12"); }, true},
        {"Color", [&] { lcd->SetColor(clNavy); }, true},
        {"Animation", [&] { lcd->SetAnimation(anUp); }, false},
        {"AnimationDelay", [&] { lcd->SetAnimationDelay(100); }, false},
    };
    for (const Case& c : cases) {
        ValidateRect(hwnd, nullptr);
        c.write();
        EXPECT_EQ(HasUpdate(hwnd), c.repaints) << c.name;
        ValidateRect(hwnd, nullptr);
        c.write();  // the same value again
        EXPECT_FALSE(HasUpdate(hwnd)) << c.name << " again";
    }
}

TEST_F(LCD99Test, ValueWriterRaisesOnChangeWithTheFilteredTexts)
{
    std::vector<std::string> calls;
    lcd->OnChange = [&](TObject* sender, std::string oldValue, std::string newValue) {
        EXPECT_EQ(sender, lcd);
        EXPECT_EQ(lcd->Value(), newValue);  // already stored
        calls.push_back(oldValue + ">" + newValue);
    };
    for (const char* text : {"12", "13", "13", "12,0", "ab", "AB", "ab"})
        lcd->SetValue(text);
    EXPECT_EQ(calls, (std::vector<std::string>{">12", "12>13", "13>", ">AB", "AB>AB"}));
    EXPECT_EQ(lcd->Value(), "AB");
}

TEST_F(LCD99Test, AboutShowsAnEmptyInformationBoxAndStaysNone)
{
    std::vector<TMessageBoxRecord> boxes;
    SetMessageBoxHook([&](const TMessageBoxRecord& box) {
        boxes.push_back(box);
        return mrOk;
    });
    HWND hwnd = ShowNow();
    lcd->SetAbout(abNone);
    EXPECT_TRUE(boxes.empty());
    ValidateRect(hwnd, nullptr);
    lcd->SetAbout(abAbout);
    SetMessageBoxHook({});
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Text, "");
    EXPECT_EQ(boxes[0].Type & MB_ICONMASK, static_cast<unsigned>(MB_ICONINFORMATION));
    EXPECT_EQ(boxes[0].Type & MB_TYPEMASK, static_cast<unsigned>(MB_OK));
    EXPECT_EQ(lcd->About(), abNone);
    EXPECT_TRUE(HasUpdate(hwnd));
}

// Segment sizes no layout expects: the display still paints all of itself,
// in segments or in dots, and soon; one with segments far larger than itself
// shows only its background.
TEST_F(LCD99Test, AbsurdSegmentSizesPaintPromptly)
{
    lcd->SetBounds(10, 10, 120, 50);
    lcd->SetColor(clNavy);
    lcd->SetOffColor(kOff);
    lcd->SetDigitNum(2);
    lcd->SetValue("88");
    HWND hwnd = ShowNow();
    struct Case {
        std::int32_t size;
        bool dots;
        bool backgroundOnly;
    };
    const Case cases[] = {
        {0, false, false},       {-1, false, false},        {10000, false, false},
        {10000000, false, true}, {2147483647, false, true}, {0, true, false},
        {-1, true, false},       {10000, true, false},      {10000000, true, true},
        {2147483645, true, true},  // the largest dot pitch there is, with the spacing of 2
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.dots ? "dots" : "segments") + ", SegmentSize " + std::to_string(c.size));
        lcd->SetDotDisplay(c.dots);
        lcd->SetSegmentSize(c.size);
        {
            HDC dc = GetDC(hwnd);
            const RECT all{0, 0, 120, 50};
            FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
            ReleaseDC(hwnd, dc);
        }
        const ULONGLONG start = GetTickCount64();
        RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        EXPECT_LT(GetTickCount64() - start, 2000u);
        EXPECT_FALSE(lcd->IsPainting());
        int white = 0;
        int background = 0;
        for (int y = 0; y < 50; y += 7)
            for (int x = 0; x < 120; x += 7) {
                const TColor pixel = PixelAt(hwnd, x, y);
                white += pixel == clWhite;
                background += pixel == clNavy;
            }
        EXPECT_EQ(white, 0) << "left unpainted";
        if (c.backgroundOnly) {
            EXPECT_EQ(background, 8 * 18);
        }
    }
}

// A thread timer fires while the animation pumps messages, and asks the
// display to paint at once from there.
struct NestedPaint {
    static inline TLCD99* lcd = nullptr;
    static inline int seen = 0;
    static inline bool paintingDuring = false;
    static inline DWORD nestedTook = 0;

    static void CALLBACK Tick(HWND, UINT, UINT_PTR id, DWORD)
    {
        KillTimer(nullptr, id);
        ++seen;
        const DWORD start = GetTickCount();
        RedrawWindow(lcd->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        nestedTook = GetTickCount() - start;
        paintingDuring = lcd->IsPainting();
    }
};

TEST_F(LCD99Test, PaintDuringAnAnimatedPaintReturnsAtOnce)
{
    ShowOneEight(80);
    lcd->SetValue("");
    HWND hwnd = ShowNow();
    lcd->SetAnimation(anDown);
    lcd->SetAnimationDelay(350);
    lcd->SetValue("1.8");
    NestedPaint::lcd = lcd;
    SetTimer(nullptr, 0, 20, &NestedPaint::Tick);
    UpdateWindow(hwnd);

    EXPECT_EQ(NestedPaint::seen, 1);
    EXPECT_TRUE(NestedPaint::paintingDuring);
    EXPECT_LT(NestedPaint::nestedTook, 50u);
    EXPECT_GE(lcd->PaintDuration(), 250u);
    EXPECT_FALSE(lcd->IsPainting());
    // The animated paint finished its picture: the 8's bottom bar is lit.
    EXPECT_EQ(PixelAt(hwnd, BarMiddle(3), Bottom() - 3), clLime);
    EXPECT_EQ(PixelAt(hwnd, BarMiddle(2), Bottom() - 3), kOff);
}

}  // namespace

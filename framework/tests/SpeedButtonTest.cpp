#include "framework/SpeedButton.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/Form.h"
#include "framework/Panel.h"

namespace {

constexpr COLORREF kSeeThrough = RGB(236, 233, 216);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kGrey = RGB(128, 128, 128);

// Two 16 x 16 images side by side on the see-through colour: a blue square
// (enabled) and a grey one (disabled), each at 4..11.
HBITMAP MakeGlyph()
{
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = 32;
    bi.bmiHeader.biHeight = 16;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 24;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x) {
            const bool inside = (x % 16) >= 4 && (x % 16) < 12 && y >= 4 && y < 12;
            SetPixel(dc, x, y, !inside ? kSeeThrough : x < 16 ? kBlue : kGrey);
        }
    SelectObject(dc, old);
    DeleteDC(dc);
    return bitmap;
}

class SpeedButtonFixture : public testing::Test {
protected:
    SpeedButtonFixture()
    {
        form = std::make_unique<TForm>(nullptr);
        form->SetBorderStyle(bsNone);
        form->SetBounds(40, 40, 200, 100);
        strip = new TPanel(form.get());
        strip->SetParent(form.get());
        strip->SetBounds(0, 0, 22, 100);
        button = new TSpeedButton(form.get());
        button->SetParent(strip);
        button->SetBounds(3, 0, 19, 20);
        button->SetGlyphHandle(MakeGlyph());
        button->SetNumGlyphs(2);
        button->SetHint("Start");
    }

    // The button painted into a bitmap of its size; pixel at (x, y).
    COLORREF PaintedPixel(int x, int y)
    {
        HDC screen = GetDC(nullptr);
        HDC dc = CreateCompatibleDC(screen);
        HBITMAP bitmap = CreateCompatibleBitmap(screen, button->Width(), button->Height());
        HGDIOBJ old = SelectObject(dc, bitmap);
        button->PaintWindow(dc);
        const COLORREF pixel = GetPixel(dc, x, y);
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
        ReleaseDC(nullptr, screen);
        return pixel;
    }

    std::unique_ptr<TForm> form;
    TPanel* strip;
    TSpeedButton* button;
};

TEST_F(SpeedButtonFixture, GlyphShowsItsImageWithTheBottomLeftColourSeeThrough)
{
    form->Show();
    // The 16 x 16 image is centred on the 19 x 20 face: its square at 5..12.
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    EXPECT_EQ(PaintedPixel(8, 9), kBlue);
    EXPECT_EQ(PaintedPixel(4, 9), face);
    EXPECT_EQ(PaintedPixel(14, 9), face);
    button->SetEnabled(false);
    EXPECT_EQ(PaintedPixel(8, 9), kGrey);
}

TEST_F(SpeedButtonFixture, ClickAndPressedLook)
{
    int clicks = 0;
    button->OnClick = [&](TObject*) { ++clicks; };
    form->Show();
    HWND hwnd = button->Handle();
    SendMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    EXPECT_TRUE(button->Down());
    SendMessageW(hwnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(50, 5));
    EXPECT_FALSE(button->Down());
    SendMessageW(hwnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(5, 5));
    SendMessageW(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_FALSE(button->Down());
    EXPECT_EQ(clicks, 1);
    button->SetEnabled(false);
    SendMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    SendMessageW(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(clicks, 1);
}

struct ToolSearch {
    HWND tool;
    std::wstring text;
};

BOOL CALLBACK FindToolText(HWND hwnd, LPARAM p)
{
    auto* s = reinterpret_cast<ToolSearch*>(p);
    wchar_t cls[64] = {};
    GetClassNameW(hwnd, cls, 64);
    if (std::wstring(cls) != TOOLTIPS_CLASSW)
        return TRUE;
    wchar_t text[80] = {};
    TOOLINFOW info{};
    info.cbSize = TTTOOLINFOW_V2_SIZE;
    info.hwnd = s->tool;
    info.uId = reinterpret_cast<UINT_PTR>(s->tool);
    info.lpszText = text;
    if (SendMessageW(hwnd, TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&info))) {
        SendMessageW(hwnd, TTM_GETTEXTW, 80, reinterpret_cast<LPARAM>(&info));
        s->text = text;
    }
    return TRUE;
}

// The text of the tooltip of this thread whose tool is that window.
std::wstring ToolTipText(HWND tool)
{
    ToolSearch search{tool, L""};
    EnumThreadWindows(GetCurrentThreadId(), &FindToolText, reinterpret_cast<LPARAM>(&search));
    return search.text;
}

BOOL CALLBACK CollectTooltip(HWND hwnd, LPARAM p)
{
    wchar_t cls[64] = {};
    GetClassNameW(hwnd, cls, 64);
    if (std::wstring(cls) == TOOLTIPS_CLASSW)
        reinterpret_cast<std::vector<HWND>*>(p)->push_back(hwnd);
    return TRUE;
}

std::vector<HWND> ThreadTooltips()
{
    std::vector<HWND> tips;
    EnumThreadWindows(GetCurrentThreadId(), &CollectTooltip, reinterpret_cast<LPARAM>(&tips));
    return tips;
}

int ToolCount(HWND tip)
{
    return static_cast<int>(SendMessageW(tip, TTM_GETTOOLCOUNT, 0, 0));
}

// The text of the tooltip of this thread that shows now, or "".
std::wstring ShownTooltipText()
{
    for (HWND tip : ThreadTooltips())
        if (IsWindowVisible(tip)) {
            wchar_t text[80] = {};
            GetWindowTextW(tip, text, 80);
            return text;
        }
    return L"";
}

// Handles messages until done() holds or the time is up.
bool PumpUntil(const std::function<bool()>& done, DWORD ms = 3000)
{
    for (const DWORD until = GetTickCount() + ms; GetTickCount() < until;) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        if (done())
            return true;
        Sleep(10);
    }
    return false;
}

// The pointer, moved by the system as a user moves it.
void MovePointer(POINT to)
{
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    const int w = GetSystemMetrics(SM_CXSCREEN);
    const int h = GetSystemMetrics(SM_CYSCREEN);
    in.mi.dx = static_cast<LONG>((to.x * 65535LL + (w - 1) / 2) / (w - 1));
    in.mi.dy = static_cast<LONG>((to.y * 65535LL + (h - 1) / 2) / (h - 1));
    SendInput(1, &in, sizeof in);
}

void PointAt(TWinControl& control)
{
    RECT r;
    GetWindowRect(control.Handle(), &r);
    MovePointer(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
}

// The hints wait for the pointer: the tooltip, and the common controls with
// it, come with the first mouse move over a control with a hint, and then
// one tooltip serves every button. The form opens under the pointer, which
// then moves over the form's bare part.
TEST_F(SpeedButtonFixture, TheFormsHintsShareOneTooltipMadeWhenThePointerComes)
{
    auto* other = new TSpeedButton(form.get());
    other->SetParent(strip);
    other->SetBounds(3, 40, 19, 20);
    other->SetHint("Pause");
    form->SetShowHint(true);
    MovePointer(POINT{form->Left() + 150, form->Top() + 50});
    PumpUntil([] { return false; }, 100);
    form->Show();
    PumpUntil([] { return false; }, 100);
    MovePointer(POINT{form->Left() + 160, form->Top() + 60});
    PumpUntil([] { return false; }, 100);
    EXPECT_TRUE(ThreadTooltips().empty());

    PointAt(*button);
    EXPECT_TRUE(PumpUntil([] { return ShownTooltipText() == L"Start"; }));
    ASSERT_EQ(ThreadTooltips().size(), 1u);
    EXPECT_EQ(ToolCount(ThreadTooltips()[0]), 2);
    EXPECT_EQ(ToolTipText(other->Handle()), L"Pause");
    PointAt(*other);
    EXPECT_TRUE(PumpUntil([] { return ShownTooltipText() == L"Pause"; }));

    // A freed button's hint goes with it.
    delete other;
    EXPECT_EQ(ToolCount(ThreadTooltips()[0]), 1);
}

TEST_F(SpeedButtonFixture, AButtonMovedToAnotherFormTakesItsHintThere)
{
    form->Show();
    form->SetShowHint(true);
    TForm second(nullptr);
    second.SetBorderStyle(bsNone);
    second.SetBounds(300, 40, 100, 100);
    second.SetShowHint(true);
    second.Show();
    ASSERT_EQ(ThreadTooltips().size(), 1u);
    HWND first = ThreadTooltips()[0];

    button->SetParent(&second);
    EXPECT_EQ(ToolCount(first), 0);
    PointAt(*button);
    EXPECT_TRUE(PumpUntil([] { return ShownTooltipText() == L"Start"; }));
    EXPECT_EQ(ThreadTooltips().size(), 2u);
    EXPECT_EQ(ToolCount(first), 0);
}

TEST_F(SpeedButtonFixture, HintIsATooltipWhileTheFormShowsHints)
{
    form->Show();
    EXPECT_EQ(ToolTipText(button->Handle()), L"");
    form->SetShowHint(true);
    EXPECT_EQ(ToolTipText(button->Handle()), L"Start");
    button->SetHint("Pause");
    EXPECT_EQ(ToolTipText(button->Handle()), L"Pause");
    button->SetShowHint(false);
    EXPECT_EQ(ToolTipText(button->Handle()), L"");
}

}  // namespace

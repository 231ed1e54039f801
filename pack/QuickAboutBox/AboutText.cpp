#include "pack/QuickAboutBox/AboutText.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "framework/WinText.h"
#include "pack/QuickAboutBox/AboutLink.h"

namespace {

// The frame of a framed block, and the room between it and the text; an
// unframed block keeps a pixel around its text for the focus rectangle.
constexpr SIZE kFramedPadding{10, 7};
constexpr SIZE kPlainPadding{2, 1};

COLOR16 Channel(BYTE value)
{
    return static_cast<COLOR16>(value << 8);
}

TRIVERTEX Vertex(LONG x, LONG y, COLORREF c)
{
    return TRIVERTEX{x, y, Channel(GetRValue(c)), Channel(GetGValue(c)), Channel(GetBValue(c)), 0};
}

// The plain text with Windows' line breaks, as a static shows it to tools
// that read it.
std::wstring WindowText(const TMarkup& markup)
{
    std::string text = markup.PlainText();
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 2))
        text.insert(at, 1, '\r');
    return Widen(text);
}

// Relative luminance as WCAG defines it, and the contrast of two colours
// (1 to 21).
double Luminance(COLORREF c)
{
    const auto linear = [](BYTE v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(GetRValue(c)) + 0.7152 * linear(GetGValue(c)) + 0.0722 * linear(GetBValue(c));
}

double Contrast(COLORREF a, COLORREF b)
{
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The system's link colour, unless the colour scheme has made it a pale
// tint (Wine's light scheme uses it for hot menu items) that would hardly
// read on the background; then Windows' own default link blue.
COLORREF LinkColor(COLORREF background)
{
    const COLORREF hot = GetSysColor(COLOR_HOTLIGHT);
    return Contrast(hot, background) >= 3.0 ? hot : RGB(0, 102, 204);
}

COLORREF Mix(COLORREF a, COLORREF b)
{
    return RGB((GetRValue(a) + GetRValue(b)) / 2, (GetGValue(a) + GetGValue(b)) / 2, (GetBValue(a) + GetBValue(b)) / 2);
}

bool ShiftDown()
{
    return GetKeyState(VK_SHIFT) < 0;
}

// A screen DC for measuring while the control has no window, released at
// the end of the scope.
class ScreenDC {
public:
    ScreenDC() : dc_(GetDC(nullptr)) {}
    ScreenDC(const ScreenDC&) = delete;
    ScreenDC& operator=(const ScreenDC&) = delete;
    ~ScreenDC() { ReleaseDC(nullptr, dc_); }
    HDC get() const { return dc_; }

private:
    HDC dc_;
};

}  // namespace

void FocusNextTabStop(HWND from, bool back)
{
    const HWND next = GetNextDlgTabItem(GetParent(from), from, back ? TRUE : FALSE);
    if (next && next != from)
        SetFocus(next);
}

void PaintGradient(HDC dc, const RECT& rect, const TAboutGradient& gradient)
{
    TRIVERTEX vertices[2] = {
        Vertex(rect.left, rect.top, ColorToRGB(gradient.From)),
        Vertex(rect.right, rect.bottom, ColorToRGB(gradient.To)),
    };
    GRADIENT_RECT part{0, 1};
    GradientFill(dc, vertices, 2, &part, 1, gradient.Vertical ? GRADIENT_FILL_RECT_V : GRADIENT_FILL_RECT_H);
}

TAboutFonts::TAboutFonts(const LOGFONTW& base) : base_(base)
{
    ScreenDC screen;
    const ScopedSelect font(screen.get(), Get(false, false, false));
    TEXTMETRICW metrics{};
    GetTextMetricsW(screen.get(), &metrics);
    lineHeight_ = metrics.tmHeight + metrics.tmExternalLeading;
}

int TAboutFonts::TextWidth(const std::string& text)
{
    ScreenDC screen;
    const ScopedSelect font(screen.get(), Get(false, false, false));
    const std::wstring wide = Widen(text);
    SIZE size{};
    GetTextExtentPoint32W(screen.get(), wide.c_str(), static_cast<int>(wide.size()), &size);
    return static_cast<int>(size.cx);
}

HFONT TAboutFonts::Get(bool bold, bool italic, bool underline)
{
    GdiObject<HFONT>& cut = cuts_[(bold ? 4 : 0) | (italic ? 2 : 0) | (underline ? 1 : 0)];
    if (!cut) {
        LOGFONTW f = base_;
        if (bold)
            f.lfWeight = std::max<LONG>(f.lfWeight, FW_BOLD);
        f.lfItalic = italic ? TRUE : FALSE;
        f.lfUnderline = underline ? TRUE : FALSE;
        cut.reset(CreateFontIndirectW(&f));
    }
    // Without a font of its own the DC keeps the one it has.
    return cut ? cut.get() : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

TAboutText::TAboutText(TComponent* AOwner) : TCustomControl(AOwner)
{
    SetControlStyle((ControlStyle() | csOpaque | csCaptureMouse | csClickEvents) & ~csAcceptsControls);
}

void TAboutText::SetContent(TMarkup markup, TAboutFonts* fonts, const TAboutGradient* gradient)
{
    markup_ = std::move(markup);
    fonts_ = fonts;
    gradient_ = gradient;
    layoutWidth_ = -1;
    focusLink_ = -1;
    if (HandleAllocated())
        SetWindowTextW(Handle(), WindowText(markup_).c_str());
    Invalidate();
}

void TAboutText::SetFrame(bool framed, TColor fill)
{
    framed_ = framed;
    fill_ = fill;
    layoutWidth_ = -1;
    Invalidate();
}

SIZE TAboutText::Padding() const
{
    return framed_ ? kFramedPadding : kPlainPadding;
}

void TAboutText::CreateParams(TCreateParams& Params)
{
    TCustomControl::CreateParams(Params);
    Params.WinClassName = L"TAboutText";
    Params.Caption = WindowText(markup_);
    if (!markup_.Links.empty())
        Params.Style |= WS_TABSTOP;
}

void TAboutText::Layout(HDC dc, int width)
{
    if (width == layoutWidth_ || !fonts_)
        return;
    layoutWidth_ = width;
    layout_ = LayoutMarkup(markup_, width, [&](const TMarkupRun& run, std::string_view text) {
        const ScopedSelect font(dc, fonts_->Get(run.Bold, run.Italic, run.Link >= 0));
        const std::wstring wide = Widen(text);
        SIZE size{};
        GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &size);
        return static_cast<int>(size.cx);
    });
}

int TAboutText::Place(int x, int y, int width)
{
    const SIZE pad = Padding();
    const int textWidth = framed_ ? width - 2 * pad.cx : width;
    {
        ScreenDC screen;
        Layout(screen.get(), textWidth);
    }
    const int textHeight = layout_.LineCount * (fonts_ ? fonts_->LineHeight() : 0);
    if (framed_) {
        SetBounds(x, y, width, textHeight + 2 * pad.cy);
        return y + Height();
    }
    SetBounds(x - pad.cx, y - pad.cy, width + 2 * pad.cx, textHeight + 2 * pad.cy);
    return y + textHeight;
}

RECT TAboutText::PieceRect(const TPlacedPiece& piece) const
{
    const SIZE pad = Padding();
    const int lineHeight = fonts_ ? fonts_->LineHeight() : 0;
    const int left = pad.cx + piece.X;
    const int top = pad.cy + piece.Line * lineHeight;
    return RECT{left, top, left + piece.Width, top + lineHeight};
}

int TAboutText::LinkAt(int x, int y) const
{
    for (const TPlacedPiece& piece : layout_.Pieces) {
        const int link = markup_.Runs[static_cast<std::size_t>(piece.Run)].Link;
        const RECT r = PieceRect(piece);
        if (link >= 0 && PtInRect(&r, POINT{x, y}))
            return link;
    }
    return -1;
}

bool TAboutText::OpenFocusedLink()
{
    if (!HandleAllocated() || GetFocus() != Handle() || focusLink_ < 0)
        return false;
    OpenLink(focusLink_);
    return true;
}

void TAboutText::OpenLink(int link)
{
    if (link >= 0 && link < LinkCount())
        OpenAboutLink(GetAncestor(Handle(), GA_ROOT), markup_.Links[static_cast<std::size_t>(link)]);
}

void TAboutText::Paint()
{
    const HDC dc = Canvas()->Handle();
    RECT client;
    GetClientRect(Handle(), &client);
    COLORREF background = GetSysColor(COLOR_BTNFACE);
    if (framed_) {
        background = ColorToRGB(fill_);
        const GdiObject<HBRUSH> fill(CreateSolidBrush(background));
        FillRect(dc, &client, fill.get());
        FrameRect(dc, &client, GetSysColorBrush(COLOR_BTNSHADOW));
    } else if (gradient_ && Parent()) {
        // The parent's whole client area, seen from here.
        const RECT parent = Parent()->ClientRect();
        const RECT area{-Left(), -Top(), parent.right - Left(), parent.bottom - Top()};
        PaintGradient(dc, area, *gradient_);
        background = Mix(ColorToRGB(gradient_->From), ColorToRGB(gradient_->To));
    } else {
        FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
    }
    if (!fonts_)
        return;

    const SIZE pad = Padding();
    Layout(dc, client.right - 2 * pad.cx);
    SetBkMode(dc, TRANSPARENT);
    const COLORREF linkColor = LinkColor(background);
    const bool focused = GetFocus() == Handle();
    for (const TPlacedPiece& piece : layout_.Pieces) {
        const TMarkupRun& run = markup_.Runs[static_cast<std::size_t>(piece.Run)];
        const ScopedSelect font(dc, fonts_->Get(run.Bold, run.Italic, run.Link >= 0));
        SetTextColor(dc, run.Link >= 0 ? linkColor : GetSysColor(COLOR_WINDOWTEXT));
        const RECT r = PieceRect(piece);
        const std::wstring text = Widen(std::string_view(run.Text).substr(piece.Begin, piece.Length));
        TextOutW(dc, r.left, r.top, text.c_str(), static_cast<int>(text.size()));
        if (focused && run.Link >= 0 && run.Link == focusLink_) {
            RECT focus = r;
            InflateRect(&focus, 1, 0);
            DrawFocusRect(dc, &focus);
        }
    }
}

void TAboutText::WndProc(TMessage& Message)
{
    switch (Message.Msg) {
    case WM_KEYDOWN: WMKeyDown(Message); return;
    case WM_SETFOCUS: WMSetFocus(Message); return;
    case WM_KILLFOCUS: Invalidate(); break;
    }
    TCustomControl::WndProc(Message);
}

// Tab goes to the next link, and from the last one on to the window's next
// part (Shift+Tab the other way).
void TAboutText::WMKeyDown(TMessage& Message)
{
    if (Message.WParam != VK_TAB) {
        DefaultHandler(Message);
        return;
    }
    const int next = focusLink_ + (ShiftDown() ? -1 : 1);
    if (focusLink_ >= 0 && next >= 0 && next < LinkCount()) {
        focusLink_ = next;
        Invalidate();
    } else {
        FocusNextTabStop(Handle(), ShiftDown());
    }
    Message.Result = 0;
}

// Tab brings the focus to the first link, Shift+Tab to the last; a click
// has chosen its link already.
void TAboutText::WMSetFocus(TMessage& Message)
{
    if (LinkCount() > 0 && (GetKeyState(VK_TAB) < 0 || focusLink_ < 0))
        focusLink_ = (GetKeyState(VK_TAB) < 0 && ShiftDown()) ? LinkCount() - 1 : 0;
    Invalidate();
    DefaultHandler(Message);
}

void TAboutText::WMSetCursor(TMessage& Message)
{
    POINT pt;
    GetCursorPos(&pt);
    ScreenToClient(Handle(), &pt);
    if (LinkAt(pt.x, pt.y) >= 0) {
        ::SetCursor(LoadCursorW(nullptr, IDC_HAND));
        Message.Result = TRUE;
        return;
    }
    TCustomControl::WMSetCursor(Message);
}

void TAboutText::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (Button == mbLeft) {
        pressedLink_ = LinkAt(X, Y);
        if (pressedLink_ >= 0) {
            focusLink_ = pressedLink_;
            SetFocus(Handle());
            Invalidate();
        }
    }
    TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TAboutText::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (Button == mbLeft) {
        const int pressed = std::exchange(pressedLink_, -1);
        if (pressed >= 0 && LinkAt(X, Y) == pressed)
            OpenLink(pressed);
    }
    TCustomControl::MouseUp(Button, Shift, X, Y);
}

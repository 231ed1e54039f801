#include "pack/CaptionBar/CaptionBar.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <map>

#include "framework/Canvas.h"
#include "framework/SystemLibrary.h"
#include "framework/WinText.h"
#include "pack/CaptionBar/CaptionBarButton.h"

namespace {

// The hit-test answer over our buttons: one the system does nothing with.
constexpr LRESULT kHitButton = HTOBJECT;
// Between the system's buttons and ours, and between two of ours.
constexpr int kGap = 2;
constexpr int kSpacing = 0;
// A scan along the caption gives up on a run of the system's buttons after
// this many pixels of something else.
constexpr int kScanTolerance = 4;

// DwmSetWindowAttribute(DWMWA_NCRENDERING_POLICY): with desktop composition
// the frame is the compositor's, and what GDI draws there never shows,
// unless the window asks for the classic frame. dwmapi exists from Vista on.
constexpr DWORD kNcRenderingPolicy = 2;
constexpr int kPolicyUseWindowStyle = 0;
constexpr int kPolicyDisabled = 1;

void SetFrameRendering(HWND hwnd, int policy)
{
    using Proc = HRESULT(WINAPI*)(HWND, DWORD, LPCVOID, DWORD);
    static const Proc proc = [] {
        HMODULE lib = LoadLibraryW(L"dwmapi.dll");
        return lib ? reinterpret_cast<Proc>(reinterpret_cast<void*>(GetProcAddress(lib, "DwmSetWindowAttribute")))
                   : nullptr;
    }();
    if (proc)
        proc(hwnd, kNcRenderingPolicy, &policy, sizeof policy);
}

bool IsSystemButton(LRESULT hit)
{
    return hit == HTCLOSE || hit == HTMAXBUTTON || hit == HTMINBUTTON || hit == HTHELP;
}

POINT MessagePoint(LPARAM lParam)
{
    return POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
}

// The left edge, in screen coordinates, of the run of system buttons at the
// right of the caption, found by the system's own hit test; the caption's
// right edge when there are none.
LONG ScanSystemButtons(HWND hwnd, const RECT& caption, int buttonWidth)
{
    const LONG y = (caption.top + caption.bottom) / 2;
    const LONG giveUp = caption.right - 4 * (buttonWidth + kGap);
    LONG left = caption.right;
    bool seen = false;
    int since = 0;
    for (LONG x = caption.right - 1; x >= caption.left; --x) {
        const LRESULT hit = DefWindowProcW(hwnd, WM_NCHITTEST, 0, MAKELPARAM(x, y));
        if (IsSystemButton(hit)) {
            left = x;
            seen = true;
            since = 0;
        } else if (seen ? ++since > kScanTolerance : x < giveUp) {
            break;
        }
    }
    return left;
}

std::map<const TForm*, std::weak_ptr<TCaptionBar>>& Bars()
{
    static std::map<const TForm*, std::weak_ptr<TCaptionBar>> bars;
    return bars;
}

// A button's face: raised, sunken while pushed, edged in the hot-tracking
// colour while the pointer is on it.
void DrawFace(HDC dc, RECT r, const TCaptionButtonLook& look)
{
    FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
    DrawEdge(dc, &r, look.Pushed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    if (look.Hot)
        FrameRect(dc, &r, GetSysColorBrush(COLOR_HOTLIGHT));
}

}  // namespace

std::shared_ptr<TCaptionBar> TCaptionBar::Of(TForm& form)
{
    std::weak_ptr<TCaptionBar>& slot = Bars()[&form];
    if (auto bar = slot.lock())
        return bar;
    std::shared_ptr<TCaptionBar> bar(new TCaptionBar(form));
    slot = bar;
    if (HWND hwnd = bar->Window())
        bar->WindowCreated(hwnd);
    return bar;
}

TCaptionBar::TCaptionBar(TForm& form) : form_(form)
{
    hook_ = form.AddMessageHook({
        .OnMessage = [this](TMessage& Message, const TMessageChain& Next) { return HandleMessage(Message, Next); },
        .OnCreated = [this] { WindowCreated(form_.Handle()); },
    });
}

HWND TCaptionBar::Window() const
{
    // Once the hook is off, the form is gone or going: it is not touched.
    return hook_.Active() && form_.HandleAllocated() ? form_.Handle() : nullptr;
}

TCaptionBar::~TCaptionBar()
{
    auto it = Bars().find(&form_);
    if (it != Bars().end() && it->second.expired())
        Bars().erase(it);
    // The window may be gone already, with the form that is being freed.
    HWND hwnd = Window();
    if (!hwnd || !IsWindow(hwnd))
        return;
    HideTip();
    SetFrameRendering(hwnd, kPolicyUseWindowStyle);
    RedrawCaption(hwnd);
}

void TCaptionBar::WindowCreated(HWND hwnd)
{
    frame_.valid = false;
    SetFrameRendering(hwnd, kPolicyDisabled);
    for (TacCaptionBarButton* b : buttons_)
        b->UpdateMenu(hwnd);
}

void TCaptionBar::WindowGone()
{
    // The tooltip, owned by the window, has gone with it.
    (void)tip_.release();
    pressed_ = nullptr;
    hot_ = nullptr;
    tipFor_ = nullptr;
    frame_.valid = false;
}

void TCaptionBar::Add(TacCaptionBarButton* button)
{
    buttons_.push_back(button);
    if (HWND hwnd = Window()) {
        button->UpdateMenu(hwnd);
        RedrawCaption(hwnd);
    }
}

void TCaptionBar::Remove(TacCaptionBarButton* button)
{
    std::erase(buttons_, button);
    HWND hwnd = Window();
    if (pressed_ == button) {
        pressed_ = nullptr;
        if (hwnd && GetCapture() == hwnd)
            ReleaseCapture();
    }
    if (tipFor_ == button)
        HideTip();
    if (hot_ == button)
        hot_ = nullptr;
    if (hwnd) {
        button->menuItem_.Remove(hwnd);
        RedrawCaption(hwnd);
    }
}

void TCaptionBar::LayoutChanged()
{
    HWND hwnd = Window();
    if (!hwnd)
        return;
    if (pressed_ && !pressed_->Visible())
        CancelPress(hwnd);
    if (tipFor_ && !tipFor_->Visible())
        HideTip();
    if (hot_ && !hot_->Visible())
        hot_ = nullptr;
    RedrawCaption(hwnd);
}

void TCaptionBar::Repaint()
{
    if (HWND hwnd = Window())
        Paint(hwnd);
}

void TCaptionBar::HintChanged(TacCaptionBarButton* button)
{
    if (tipFor_ != button)
        return;
    if (button->Hint().empty()) {
        HideTip();
        return;
    }
    std::wstring text = Widen(button->Hint());
    TOOLINFOW info{};
    info.cbSize = TTTOOLINFOW_V2_SIZE;
    info.hwnd = Window();
    info.uId = 1;
    info.lpszText = text.data();
    SendMessageW(tip_.get(), TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&info));
}

bool TCaptionBar::ScreenRect(const TacCaptionBarButton* button, RECT& rect) const
{
    HWND hwnd = Window();
    if (!hwnd)
        return false;
    RECT window;
    GetWindowRect(hwnd, &window);
    for (const TPlaced& p : Placed(hwnd))
        if (p.button == button) {
            rect = p.rect;
            OffsetRect(&rect, window.left, window.top);
            return true;
        }
    return false;
}

const TCaptionBar::TFrame& TCaptionBar::Frame(HWND hwnd) const
{
    RECT window;
    GetWindowRect(hwnd, &window);
    const SIZE size{window.right - window.left, window.bottom - window.top};
    const auto style = static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE));
    const auto exStyle = static_cast<DWORD>(GetWindowLongW(hwnd, GWL_EXSTYLE));
    if (!frame_.valid || frame_.windowSize.cx != size.cx || frame_.windowSize.cy != size.cy ||
        frame_.style != style || frame_.exStyle != exStyle)
        frame_ = MeasureFrame(hwnd);
    return frame_;
}

TCaptionBar::TFrame TCaptionBar::MeasureFrame(HWND hwnd) const
{
    TFrame f;
    f.valid = true;
    RECT window;
    GetWindowRect(hwnd, &window);
    f.windowSize = SIZE{window.right - window.left, window.bottom - window.top};
    f.style = static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE));
    f.exStyle = static_cast<DWORD>(GetWindowLongW(hwnd, GWL_EXSTYLE));
    if ((f.style & WS_CAPTION) != WS_CAPTION || IsIconic(hwnd))
        return f;
    TITLEBARINFO title{};
    title.cbSize = sizeof title;
    if (!GetTitleBarInfo(hwnd, &title) || (title.rgstate[0] & STATE_SYSTEM_INVISIBLE) ||
        IsRectEmpty(&title.rcTitleBar))
        return f;
    const RECT& caption = title.rcTitleBar;

    // The caption's metrics, which a visual style sets too.
    const bool tool = (f.exStyle & WS_EX_TOOLWINDOW) != 0;
    f.width = GetSystemMetrics(tool ? SM_CXSMSIZE : SM_CXSIZE) - 2;
    f.height = GetSystemMetrics(tool ? SM_CYSMSIZE : SM_CYSIZE) - 4;
    LONG top = caption.top + ((caption.bottom - caption.top) - f.height) / 2;

    // Windows reports each of its caption buttons (under a visual style
    // too); Wine reports none, and its hit test shows where they are.
    LONG systemLeft = caption.right;
    bool reported = false;
    TITLEBARINFOEX ex{};
    ex.cbSize = sizeof ex;
    SendMessageW(hwnd, WM_GETTITLEBARINFOEX, 0, reinterpret_cast<LPARAM>(&ex));
    for (int i = 2; i <= 5; ++i)
        if (!(ex.rgstate[i] & STATE_SYSTEM_INVISIBLE) && !IsRectEmpty(&ex.rgrect[i])) {
            systemLeft = std::min(systemLeft, ex.rgrect[i].left);
            reported = true;
        }
    const RECT& close = ex.rgrect[5];
    if (reported && !IsRectEmpty(&close) && close.bottom - close.top > 4) {
        top = close.top;
        f.height = close.bottom - close.top;
    } else if (!reported && (f.style & WS_SYSMENU)) {
        systemLeft = ScanSystemButtons(hwnd, caption, f.width);
    }
    if (f.width <= 4 || f.height <= 4)
        return f;

    f.shown = true;
    f.caption = caption;
    OffsetRect(&f.caption, -window.left, -window.top);
    f.right = systemLeft - window.left - (systemLeft < caption.right ? kGap : 0);
    f.top = top - window.top;
    return f;
}

std::vector<TCaptionBar::TPlaced> TCaptionBar::Placed(HWND hwnd) const
{
    std::vector<TPlaced> placed;
    const TFrame& f = Frame(hwnd);
    if (!f.shown)
        return placed;
    std::vector<TacCaptionBarButton*> order;
    for (TacCaptionBarButton* b : buttons_)
        if (b->Visible())
            order.push_back(b);
    std::stable_sort(order.begin(), order.end(), [](const TacCaptionBarButton* a, const TacCaptionBarButton* b) {
        return a->BtnOrder() < b->BtnOrder();
    });
    int right = f.right;
    for (TacCaptionBarButton* b : order) {
        const RECT r{right - f.width, f.top, right, f.top + f.height};
        // What does not fit into the caption is not shown.
        if (r.left < f.caption.left + kGap)
            break;
        placed.push_back(TPlaced{b, r});
        right = r.left - kSpacing;
    }
    return placed;
}

TacCaptionBarButton* TCaptionBar::ButtonAt(HWND hwnd, POINT screenPoint) const
{
    RECT window;
    GetWindowRect(hwnd, &window);
    const POINT pt{screenPoint.x - window.left, screenPoint.y - window.top};
    for (const TPlaced& p : Placed(hwnd))
        if (PtInRect(&p.rect, pt))
            return p.button;
    return nullptr;
}

void TCaptionBar::Paint(HWND hwnd) const
{
    if (!IsWindowVisible(hwnd))
        return;
    const std::vector<TPlaced> placed = Placed(hwnd);
    if (placed.empty())
        return;
    HDC dc = GetWindowDC(hwnd);
    if (!dc)
        return;
    for (const TPlaced& p : placed) {
        TCaptionButtonLook look;
        look.Pushed = p.button->Down() || (p.button == pressed_ && pressedOver_);
        look.Hot = p.button == hot_ || (p.button == pressed_ && pressedOver_);
        DrawFace(dc, p.rect, look);
        RECT glyph = p.rect;
        InflateRect(&glyph, -2, -2);
        if (look.Pushed)
            OffsetRect(&glyph, 1, 1);
        if (p.button->OnPaintGlyph) {
            const int saved = SaveDC(dc);
            IntersectClipRect(dc, glyph.left, glyph.top, glyph.right, glyph.bottom);
            p.button->OnPaintGlyph(dc, glyph, look);
            RestoreDC(dc, saved);
        }
    }
    ReleaseDC(hwnd, dc);
}

void TCaptionBar::RedrawCaption(HWND hwnd) const
{
    if (!IsWindowVisible(hwnd))
        return;
    const TFrame& f = Frame(hwnd);
    if (!f.shown)
        return;
    // The caption in client coordinates: RDW_FRAME repaints the part of the
    // frame that the rectangle covers.
    RECT window;
    GetWindowRect(hwnd, &window);
    POINT origin{0, 0};
    ClientToScreen(hwnd, &origin);
    RECT r = f.caption;
    OffsetRect(&r, window.left - origin.x, window.top - origin.y);
    RedrawWindow(hwnd, &r, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
}

bool TCaptionBar::HandleMessage(TMessage& Message, const TMessageChain& Next)
{
    // A click may free the last button, and this bar with it: it stays
    // until the message is done. While it is being freed, the caption it
    // redraws is the system's alone.
    const std::shared_ptr<TCaptionBar> keep = weak_from_this().lock();
    HWND hwnd = Window();
    if (!keep || !hwnd)
        return false;
    switch (Message.Msg) {
    case WM_DESTROY:
        WindowGone();
        return false;
    // Their default handling draws the caption, over our buttons.
    case WM_NCPAINT:
    case WM_NCACTIVATE:
    case WM_SETTEXT:
        Next(Message);
        Paint(hwnd);
        return true;
    case WM_NCHITTEST:
        if (ButtonAt(hwnd, MessagePoint(Message.LParam))) {
            Message.Result = kHitButton;
            return true;
        }
        return false;
    case WM_NCLBUTTONDOWN:
    // With CS_DBLCLKS the second press of a double click comes as this.
    case WM_NCLBUTTONDBLCLK:
        if (Press(hwnd, Message.WParam, MessagePoint(Message.LParam))) {
            Message.Result = 0;
            return true;
        }
        HideTip();
        return false;
    case WM_MOUSEMOVE:
        if (TrackPress(hwnd, MessagePoint(Message.LParam))) {
            Message.Result = 0;
            return true;
        }
        SetHot(hwnd, nullptr);
        return false;
    case WM_LBUTTONUP:
        if (Release(hwnd, MessagePoint(Message.LParam))) {
            Message.Result = 0;
            return true;
        }
        return false;
    case WM_CAPTURECHANGED:
        if (pressed_ && reinterpret_cast<HWND>(Message.LParam) != hwnd)
            CancelPress(hwnd);
        return false;
    case WM_CANCELMODE:
        CancelPress(hwnd);
        HideTip();
        return false;
    case WM_NCMOUSEMOVE:
        SetHot(hwnd, Message.WParam == static_cast<WPARAM>(kHitButton) ? ButtonAt(hwnd, MessagePoint(Message.LParam))
                                                                       : nullptr);
        return false;
    case WM_NCMOUSELEAVE:
        SetHot(hwnd, nullptr);
        return false;
    case WM_NCMOUSEHOVER:
        if (hot_ && !pressed_)
            ShowTip(hwnd);
        return false;
    case WM_SYSCOMMAND:
        for (TacCaptionBarButton* b : buttons_)
            if (b->menuItem_.IsCommand(Message.WParam) && b->SystemMenu()->ApplyToMenu() && b->Visible()) {
                Message.Result = 0;
                b->Click();
                return true;
            }
        return false;
    case WM_STYLECHANGED:
        // A new frame: the caption may have gone, or come back.
        frame_.valid = false;
        if (!Frame(hwnd).shown) {
            CancelPress(hwnd);
            HideTip();
            hot_ = nullptr;
        }
        for (TacCaptionBarButton* b : buttons_)
            b->UpdateMenu(hwnd);
        return false;
    case WM_SETTINGCHANGE:
    case WM_THEMECHANGED:
    case WM_SYSCOLORCHANGE:
        frame_.valid = false;
        return false;
    }
    return false;
}

bool TCaptionBar::Press(HWND hwnd, WPARAM hit, POINT screenPoint)
{
    if (hit != static_cast<WPARAM>(kHitButton))
        return false;
    TacCaptionBarButton* button = ButtonAt(hwnd, screenPoint);
    if (!button)
        return false;
    HideTip();
    pressed_ = button;
    pressedOver_ = true;
    // The release comes as WM_LBUTTONUP, in client coordinates.
    SetCapture(hwnd);
    Paint(hwnd);
    return true;
}

bool TCaptionBar::TrackPress(HWND hwnd, POINT clientPoint)
{
    if (!pressed_)
        return false;
    POINT screen = clientPoint;
    ClientToScreen(hwnd, &screen);
    const bool over = ButtonAt(hwnd, screen) == pressed_;
    if (over != pressedOver_) {
        pressedOver_ = over;
        Paint(hwnd);
    }
    return true;
}

bool TCaptionBar::Release(HWND hwnd, POINT clientPoint)
{
    if (!pressed_)
        return false;
    POINT screen = clientPoint;
    ClientToScreen(hwnd, &screen);
    TacCaptionBarButton* button = pressed_;
    const bool over = ButtonAt(hwnd, screen) == button;
    pressed_ = nullptr;
    if (GetCapture() == hwnd)
        ReleaseCapture();
    hot_ = over ? button : nullptr;
    Paint(hwnd);
    if (over)
        button->Click();
    return true;
}

void TCaptionBar::CancelPress(HWND hwnd)
{
    if (!pressed_)
        return;
    pressed_ = nullptr;
    if (GetCapture() == hwnd)
        ReleaseCapture();
    Paint(hwnd);
}

void TCaptionBar::SetHot(HWND hwnd, TacCaptionBarButton* button)
{
    if (button == hot_)
        return;
    hot_ = button;
    HideTip();
    if (button) {
        // WM_NCMOUSELEAVE when the pointer leaves the frame, and
        // WM_NCMOUSEHOVER when it rests on the button.
        TRACKMOUSEEVENT track{};
        track.cbSize = sizeof track;
        track.dwFlags = TME_LEAVE | TME_HOVER | TME_NONCLIENT;
        track.hwndTrack = hwnd;
        track.dwHoverTime = HOVER_DEFAULT;
        TrackMouseEvent(&track);
    }
    Paint(hwnd);
}

void TCaptionBar::ShowTip(HWND hwnd)
{
    if (!hot_ || hot_->Hint().empty())
        return;
    TOOLINFOW info{};
    info.cbSize = TTTOOLINFOW_V2_SIZE;
    info.hwnd = hwnd;
    info.uId = 1;
    std::wstring text = Widen(hot_->Hint());
    info.lpszText = text.data();
    if (!tip_) {
        if (!LoadCommonControls())
            return;  // no tooltip is no error
        HWND tip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP,
                                   CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, hwnd, nullptr,
                                   GetModuleHandleW(nullptr), nullptr);
        if (!tip)
            return;  // no tooltip is no error
        tip_.reset(tip);
        info.uFlags = TTF_TRACK | TTF_ABSOLUTE;
        SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
    } else {
        SendMessageW(tip_.get(), TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&info));
    }
    // Below the button, at the pointer.
    RECT button{};
    ScreenRect(hot_, button);
    POINT cursor;
    GetCursorPos(&cursor);
    SendMessageW(tip_.get(), TTM_TRACKPOSITION, 0, MAKELPARAM(cursor.x, button.bottom + 4));
    info.uFlags = 0;
    SendMessageW(tip_.get(), TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&info));
    tipFor_ = hot_;
}

void TCaptionBar::HideTip()
{
    if (!tipFor_)
        return;
    tipFor_ = nullptr;
    if (!tip_)
        return;
    TOOLINFOW info{};
    info.cbSize = TTTOOLINFOW_V2_SIZE;
    info.hwnd = Window();
    info.uId = 1;
    SendMessageW(tip_.get(), TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&info));
}

#include "pack/FormTopmost/FormTopmost.h"

#include <algorithm>

#include "framework/Canvas.h"
#include "framework/OwnedWindow.h"

namespace {

bool IsTopmost(HWND hwnd)
{
    return (GetWindowLongW(hwnd, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
}

// Puts the window on top of the others or takes it off. Where the system
// does not do as asked (Wine, with an owned window), the obstacle is moved
// aside for the moment:
// - Wine keeps an owned window just above its owner, which here means where
//   it stands, on top; without its owner it leaves the top.
// - Wine puts a window going on top just below the windows it owns (its
//   tooltips, which are topmost) and makes it topmost only when a topmost
//   window follows it there; a hidden one of our own does.
void MoveToLayer(HWND hwnd, bool topmost)
{
    constexpr UINT flags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
    HWND layer = topmost ? HWND_TOPMOST : HWND_NOTOPMOST;
    SetWindowPos(hwnd, layer, 0, 0, 0, 0, flags);
    if (IsTopmost(hwnd) == topmost)
        return;
    if (topmost) {
        const OwnedWindow below(CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE,
                                                                   L"STATIC", L"", WS_POPUP, 0, 0, 0, 0, nullptr,
                                                                   nullptr, GetModuleHandleW(nullptr), nullptr));
        SetWindowPos(hwnd, layer, 0, 0, 0, 0, flags);
    } else if (HWND owner = GetWindow(hwnd, GW_OWNER)) {
        SetWindowLongPtrW(hwnd, GWLP_HWNDPARENT, 0);
        SetWindowPos(hwnd, layer, 0, 0, 0, 0, flags);
        SetWindowLongPtrW(hwnd, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner));
    }
}

// Under Wine a window made topmost after others existed can be drawn under
// a normal window raised later; going off the top and on again mends it.
void PutOnTop(HWND hwnd, bool on)
{
    MoveToLayer(hwnd, false);
    if (on)
        MoveToLayer(hwnd, true);
}

// A push pin, head up, in cells of the pattern's size.
constexpr const char* kPin[] = {
    ".###.",
    ".###.",
    ".###.",
    "#####",
    "..#..",
    "..#..",
    "..#..",
};
constexpr int kPinWidth = 5;
constexpr int kPinHeight = 7;

}  // namespace

void TacFormTopmostSystemMenu::SetApplyToMenu(bool value)
{
    if (value == applyToMenu_)
        return;
    applyToMenu_ = value;
    Changed();
}

void TacFormTopmostSystemMenu::SetCaption(const std::string& value)
{
    if (value == caption_)
        return;
    caption_ = value;
    Changed();
}

void TacFormTopmostSystemMenu::SetPosition(int value)
{
    if (value == position_)
        return;
    position_ = value;
    Changed();
}

void TacFormTopmostSystemMenu::SetSeparators(TacMenuSeparators value)
{
    if (value == separators_)
        return;
    separators_ = value;
    Changed();
}

void TacFormTopmostSystemMenu::Changed()
{
    if (changed_)
        changed_();
}

TacFormTopmost::TacFormTopmost(TComponent* AOwner)
    : TComponent(AOwner), form_(dynamic_cast<TForm*>(AOwner)), systemMenu_([this] { UpdateMenu(Window()); })
{
    button_.OnPaintGlyph = [this](HDC dc, const RECT& rect, const TCaptionButtonLook&) { PaintPin(dc, rect); };
    button_.OnClick = [this] { SetTopmost(!Topmost()); };
    if (!form_)
        return;
    hook_ = form_->AddMessageHook({
        .OnMessage = [this](TMessage& Message, const TMessageChain&) { return HandleFormMessage(Message); },
        .OnCreated = [this] { WindowCreated(Window(), true); },
    });
    button_.SetForm(form_);
    if (HWND hwnd = Window())
        WindowCreated(hwnd, false);
    ShowState();
}

TacFormTopmost::~TacFormTopmost()
{
    // The window may be gone already, with the form that is being freed.
    HWND hwnd = Window();
    if (hwnd && IsWindow(hwnd))
        menuItem_.Remove(hwnd);
}

bool TacFormTopmost::Topmost() const
{
    if (HWND hwnd = Window())
        return IsTopmost(hwnd);
    if (written_)
        return *written_;
    return form_ && form_->FormStyle() == fsStayOnTop;
}

void TacFormTopmost::SetTopmost(bool value)
{
    const bool current = Topmost();
    written_ = value;
    if (value == current)
        return;
    if (HWND hwnd = Window())
        PutOnTop(hwnd, value);
    ShowState();
    if (!IsLoading() && OnTopmostChanged)
        OnTopmostChanged(this, value);
}

bool TacFormTopmost::HandleFormMessage(TMessage& Message)
{
    HWND hwnd = Window();
    if (!hwnd)
        return false;
    switch (Message.Msg) {
    case WM_SYSCOMMAND:
        if (menuItem_.IsCommand(Message.WParam) && systemMenu_.ApplyToMenu()) {
            Message.Result = 0;
            SetTopmost(!Topmost());
            return true;
        }
        return false;
    case WM_STYLECHANGED:
        // A window made without a system menu has one once it has a caption.
        UpdateMenu(hwnd);
        return false;
    }
    return false;
}

void TacFormTopmost::WindowCreated(HWND hwnd, bool made)
{
    if (made && written_)
        PutOnTop(hwnd, *written_);
    else if (made && IsTopmost(hwnd))
        PutOnTop(hwnd, true);
    UpdateMenu(hwnd);
    ShowState();
}

void TacFormTopmost::UpdateMenu(HWND hwnd)
{
    if (!hwnd)
        return;
    if (!systemMenu_.ApplyToMenu()) {
        menuItem_.Remove(hwnd);
        return;
    }
    menuItem_.SetCaption(systemMenu_.Caption());
    menuItem_.SetPosition(systemMenu_.Position());
    menuItem_.SetSeparators((systemMenu_.Separators() & seBefore) != 0, (systemMenu_.Separators() & seAfter) != 0);
    menuItem_.SetChecked(Topmost());
    menuItem_.Apply(hwnd);
}

void TacFormTopmost::ShowState()
{
    const bool on = Topmost();
    button_.SetDown(on);
    menuItem_.SetChecked(on);
    if (HWND hwnd = Window())
        menuItem_.ApplyChecked(hwnd);
}

void TacFormTopmost::PaintPin(HDC dc, const RECT& rect) const
{
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    const int cell = std::max(1, std::min(width / kPinWidth, height / kPinHeight));
    const int left = rect.left + (width - cell * kPinWidth) / 2;
    const int top = rect.top + (height - cell * kPinHeight) / 2;
    HBRUSH ink = GetSysColorBrush(COLOR_BTNTEXT);
    for (int row = 0; row < kPinHeight; ++row)
        for (int col = 0; col < kPinWidth; ++col)
            if (kPin[row][col] == '#') {
                const RECT r{left + col * cell, top + row * cell, left + (col + 1) * cell, top + (row + 1) * cell};
                FillRect(dc, &r, ink);
            }
}

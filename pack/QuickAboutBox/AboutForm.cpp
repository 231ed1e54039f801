#include "pack/QuickAboutBox/AboutForm.h"

#include <algorithm>

#include "framework/WinText.h"
#include "framework/rtl/SysUtils.h"

namespace {

constexpr int kMargin = 14;
constexpr int kIconSize = 32;
constexpr int kIconGap = 12;           // between the icon and the texts beside it
constexpr int kMinWidth = 240;         // narrower, the texts would hardly fit
constexpr SIZE kButtonSize{75, 23};    // at the least: a longer caption widens it
constexpr int kButtonPadding = 12;     // on either side of the caption

LOGFONTW MessageFont()
{
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0))
        GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof metrics.lfMessageFont, &metrics.lfMessageFont);
    return metrics.lfMessageFont;
}

LOGFONTW TitleFont()
{
    LOGFONTW font = MessageFont();
    font.lfHeight = font.lfHeight != 0 ? font.lfHeight * 3 / 2 : -16;
    font.lfWidth = 0;
    font.lfWeight = FW_BOLD;
    return font;
}

// The system button's own window procedure, the same for every button.
WNDPROC g_buttonProc = nullptr;

// The OK button takes Tab as the texts do: the modal loop leaves Tab to the
// window with the focus, and a system button does nothing with it.
LRESULT CALLBACK OkButtonProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_KEYDOWN && wParam == VK_TAB) {
        FocusNextTabStop(hwnd, GetKeyState(VK_SHIFT) < 0);
        return 0;
    }
    return CallWindowProcW(g_buttonProc, hwnd, msg, wParam, lParam);
}

}  // namespace

TAboutForm::TAboutForm(const TAboutContent& content, HWND owner)
    : TForm(nullptr), content_(content), owner_(owner), bodyFonts_(MessageFont()), titleFonts_(TitleFont())
{
    SetBorderStyle(bsDialog);
    SetCaption(content_.Caption);
    if (!content_.IconName.empty())
        icon_.reset(static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), Widen(content_.IconName).c_str(),
                                                  IMAGE_ICON, kIconSize, kIconSize, LR_DEFAULTCOLOR)));
    // Made in reading order, which is the order Tab goes through them.
    title_ = AddText(LinkMarkup(content_.Title, {}), titleFonts_);
    copyright_ = AddText(content_.Copyright, bodyFonts_);
    description_ = AddText(content_.Description, bodyFonts_);
    description_->SetFrame(content_.ShowFrames, content_.DescriptionColor);
    email_ = AddText(content_.EMail, bodyFonts_);
    website_ = AddText(content_.WebSite, bodyFonts_);
    Arrange();
    PlaceOnOwner();
}

TAboutForm::~TAboutForm()
{
    // The windows go while the fonts and the icon they paint with are here.
    DestroyHandle();
}

TAboutText* TAboutForm::AddText(const TMarkup& markup, TAboutFonts& fonts)
{
    auto* text = new TAboutText(this);
    text->SetContent(markup, &fonts, &content_.Background);
    text->SetVisible(!markup.Empty());
    text->SetParent(this);
    return text;
}

void TAboutForm::Arrange()
{
    const SIZE frame = FrameSizeFor(0, 0);
    const int width = std::max(content_.Width, kMinWidth);
    const int clientWidth = width - static_cast<int>(frame.cx);
    const int fullWidth = clientWidth - 2 * kMargin;
    const int textLeft = icon_ ? kMargin + kIconSize + kIconGap : kMargin;
    const int textWidth = clientWidth - textLeft - kMargin;

    iconRect_ = RECT{kMargin, kMargin, kMargin + kIconSize, kMargin + kIconSize};
    int y = kMargin;
    if (title_->Visible())
        y = title_->Place(textLeft, y, textWidth);
    if (copyright_->Visible())
        y = copyright_->Place(textLeft, y + 4, textWidth);
    if (icon_)
        y = std::max(y, static_cast<int>(iconRect_.bottom));
    if (description_->Visible())
        y = description_->Place(kMargin, y + 12, fullWidth);
    if (email_->Visible())
        y = email_->Place(kMargin, y + 10, fullWidth);
    if (website_->Visible())
        y = website_->Place(kMargin, y + (email_->Visible() ? 3 : 10), fullWidth);

    const int buttonTop = y + 16;
    const int captionWidth = bodyFonts_.TextWidth(content_.OkText) + 2 * kButtonPadding;
    const int buttonWidth = std::min(fullWidth, std::max(static_cast<int>(kButtonSize.cx), captionWidth));
    okRect_ = RECT{clientWidth - kMargin - buttonWidth, buttonTop, clientWidth - kMargin, buttonTop + kButtonSize.cy};
    SetBounds(Left(), Top(), width, static_cast<int>(okRect_.bottom) + kMargin + static_cast<int>(frame.cy));
}

// Centred on the owner, or on the screen without one, and kept on the
// owner's monitor.
void TAboutForm::PlaceOnOwner()
{
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(owner_, MONITOR_DEFAULTTOPRIMARY), &monitor);
    const RECT& work = monitor.rcWork;
    RECT around = work;
    if (owner_ && IsWindowVisible(owner_) && !IsIconic(owner_))
        GetWindowRect(owner_, &around);
    int x = around.left + (around.right - around.left - Width()) / 2;
    int y = around.top + (around.bottom - around.top - Height()) / 2;
    x = std::max(static_cast<int>(work.left), std::min(x, static_cast<int>(work.right) - Width()));
    y = std::max(static_cast<int>(work.top), std::min(y, static_cast<int>(work.bottom) - Height()));
    SetBounds(x, y, Width(), Height());
}

void TAboutForm::CreateParams(TCreateParams& Params)
{
    TForm::CreateParams(Params);
    Params.WinClassName = L"TAboutForm";
}

void TAboutForm::CreateWnd()
{
    TForm::CreateWnd();
    ok_ = CreateWindowExW(0, L"BUTTON", Widen(content_.OkText).c_str(),
                          WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, okRect_.left, okRect_.top,
                          okRect_.right - okRect_.left, okRect_.bottom - okRect_.top, Handle(),
                          reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDOK)), GetModuleHandleW(nullptr), nullptr);
    if (!ok_)
        throw Exception("Error creating the button of the about box");
    SendMessageW(ok_, WM_SETFONT, reinterpret_cast<WPARAM>(bodyFonts_.Get(false, false, false)), FALSE);
    g_buttonProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(ok_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&OkButtonProc)));
}

void TAboutForm::PaintBackground(HDC dc)
{
    RECT client;
    GetClientRect(Handle(), &client);
    PaintGradient(dc, client, content_.Background);
    if (icon_)
        DrawIconEx(dc, iconRect_.left, iconRect_.top, icon_.get(), kIconSize, kIconSize, 0, nullptr, DI_NORMAL);
}

void TAboutForm::WndProc(TMessage& Message)
{
    switch (Message.Msg) {
    // Also asked for by a themed button that draws its parent behind it.
    case WM_ERASEBKGND:
    case WM_PRINTCLIENT:
        PaintBackground(reinterpret_cast<HDC>(Message.WParam));
        Message.Result = 1;
        return;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        const HDC dc = BeginPaint(Handle(), &ps);
        PaintBackground(dc);
        EndPaint(Handle(), &ps);
        Message.Result = 0;
        return;
    }
    case WM_COMMAND: WMCommand(Message); return;
    case WM_ACTIVATE: WMActivate(Message); return;
    }
    TForm::WndProc(Message);
}

// The button ends the box; Enter (IDOK from the keys) opens the link that
// has the focus, where there is one, and ends the box otherwise.
void TAboutForm::WMCommand(TMessage& Message)
{
    const auto id = LOWORD(Message.WParam);
    const auto sender = reinterpret_cast<HWND>(Message.LParam);
    if (id == IDOK && sender == ok_ && HIWORD(Message.WParam) == BN_CLICKED) {
        SetModalResult(mrOk);
        Message.Result = 0;
        return;
    }
    if (id == IDOK && !sender) {
        for (TAboutText* text : {title_, copyright_, description_, email_, website_})
            if (text->OpenFocusedLink()) {
                Message.Result = 0;
                return;
            }
    }
    TForm::WndProc(Message);
}

// Leaving the window remembers the child with the focus; coming back gives
// it the focus again (the OK button the first time).
void TAboutForm::WMActivate(TMessage& Message)
{
    if (LOWORD(Message.WParam) == WA_INACTIVE) {
        const HWND focus = GetFocus();
        if (focus && IsChild(Handle(), focus))
            lastFocus_ = focus;
    } else {
        const HWND target = lastFocus_ && IsChild(Handle(), lastFocus_) ? lastFocus_ : ok_;
        if (target)
            SetFocus(target);
    }
    Message.Result = 0;
}

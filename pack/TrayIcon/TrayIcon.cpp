#include "pack/TrayIcon/TrayIcon.h"

#include <shellapi.h>

#include <algorithm>
#include <utility>

#include "framework/Application.h"
#include "framework/Form.h"
#include "framework/PopupMenu.h"
#include "framework/SystemLibrary.h"
#include "framework/UtilWindow.h"
#include "framework/WinText.h"
#include "framework/rtl/SysUtils.h"
#include "pack/TrayIcon/ShellText.h"
#include "pack/TrayIcon/SystemSound.h"

namespace {

// The shell's notification-area call; false also without a shell to take it.
BOOL NotifyIcon(DWORD message, NOTIFYICONDATAW& data)
{
    static const auto notify = SystemProc<decltype(&Shell_NotifyIconW)>(L"shell32.dll", "Shell_NotifyIconW");
    return notify && notify(message, &data);
}

// The shell's mouse messages over the icon come as this message.
constexpr UINT kIconMessage = WM_APP + 1;
constexpr UINT_PTR kAnimationTimer = 1;

constexpr DWORD kBalloonIcons[] = {NIIF_NONE, NIIF_INFO, NIIF_WARNING, NIIF_ERROR};

bool IsMainForm(const TForm* form)
{
    return form && Application && Application->MainForm() == form;
}

// What names the icon to the shell.
NOTIFYICONDATAW IconData(HWND window)
{
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof data;
    data.hWnd = window;
    data.uID = TacTrayIcon::kIconId;
    return data;
}

// Shown when the image list has no image to give: an icon the user can find
// and click. Shared icons: never destroyed.
HICON FallbackIcon()
{
    if (HICON icon = LoadIconW(GetModuleHandleW(nullptr), L"MAINICON"))
        return icon;
    return LoadIconW(nullptr, IDI_APPLICATION);
}

}  // namespace

TacTrayIcon::TacTrayIcon(TComponent* AOwner)
    : TComponent(AOwner), taskbarCreated_(RegisterWindowMessageW(L"TaskbarCreated"))
{
    button_.OnPaintGlyph = [this](HDC dc, const RECT& rect, const TCaptionButtonLook&) { PaintButtonGlyph(dc, rect); };
    button_.OnClick = [this] { SendToTray(); };
    TForm* form = OwnerForm();
    if (!form)
        return;
    // Made with the form's layout, the hook comes before the application's
    // own on its main form, and so sees the minimise first.
    formHook_ = form->AddMessageHook({.OnMessage = [this](TMessage& m, const TMessageChain&) {
        return FormMessage(m);
    }});
    button_.SetForm(form);
}

TacTrayIcon::~TacTrayIcon()
{
    // No dead icon may stay behind in the tray; the timer dies with the window.
    RemoveIcon();
}

void TacTrayIcon::Loaded()
{
    TComponent::Loaded();
    if (visible_)
        AddIcon(true);
}

TForm* TacTrayIcon::OwnerForm() const
{
    return dynamic_cast<TForm*>(Owner());
}

HWND TacTrayIcon::NotifyWindow() const
{
    return window_ ? window_->Handle() : nullptr;
}

TUtilWindow& TacTrayIcon::Window()
{
    // Top-level, not message-only: the shell's restart notice is broadcast.
    if (!window_)
        window_ = std::make_unique<TUtilWindow>([this](TMessage& m) { return HandleMessage(m); },
                                                TUtilWindow::TKind::TopLevel);
    return *window_;
}

void TacTrayIcon::SetVisible(bool value)
{
    if (value == visible_)
        return;
    visible_ = value;
    if (IsLoading())
        return;
    if (value)
        AddIcon(true);
    else
        RemoveIcon();
}

void TacTrayIcon::SetImageList(TImageList* value)
{
    if (value == imageList_)
        return;
    imageList_ = value;
    ModifyIcon(NIF_ICON);
}

void TacTrayIcon::SetImageIndex(int value)
{
    if (value == imageIndex_)
        return;
    imageIndex_ = value;
    if (!animate_)
        ModifyIcon(NIF_ICON);
}

void TacTrayIcon::SetAnimate(bool value)
{
    if (value == animate_)
        return;
    if (value) {
        SetAnimationTimer();
        frame_ = 0;
    } else {
        KillTimer(Window().Handle(), kAnimationTimer);
    }
    animate_ = value;
    ModifyIcon(NIF_ICON);
}

void TacTrayIcon::SetAnimateInterval(int value)
{
    if (value == animateInterval_)
        return;
    animateInterval_ = value;
    if (animate_)
        SetAnimationTimer();
}

void TacTrayIcon::SetAnimationTimer()
{
    // Setting it again restarts the count with the new interval.
    if (!SetTimer(Window().Handle(), kAnimationTimer, static_cast<UINT>(std::max(animateInterval_, 0)), nullptr))
        throw Exception("Not enough timers available");
}

// Called at every tick of the animation.
void TacTrayIcon::AnimationStep()
{
    const int count = imageList_ ? imageList_->Count() : 0;
    if (count == 0)
        return;
    frame_ = (frame_ + 1) % count;
    ModifyIcon(NIF_ICON);
}

void TacTrayIcon::SetHint(const std::string& value)
{
    if (value == hint_)
        return;
    hint_ = value;
    ModifyIcon(NIF_TIP);
}

void TacTrayIcon::SendToTray()
{
    TForm* form = OwnerForm();
    const bool formShown = form && form->HandleAllocated() && IsWindowVisible(form->Handle());
    if (form)
        form->Hide();
    // The application's window carries the taskbar button.
    if (IsMainForm(form))
        ShowWindow(Application->Handle(), SW_HIDE);
    inTray_ = true;
    SetVisible(true);
    if (playSysActionSounds_ && formShown)
        PlaySystemSound(L"Minimize");
}

void TacTrayIcon::RestoreFromTray()
{
    const bool fromTray = std::exchange(inTray_, false);
    if (TForm* form = OwnerForm()) {
        // Showing the main form shows the application's window with it;
        // a minimised application comes back as a whole first.
        if (IsMainForm(form) && IsIconic(Application->Handle()))
            Application->Restore();
        form->Show();
        SetForegroundWindow(form->Handle());
    }
    if (options_ & oHideOnRestore)
        SetVisible(false);
    if (playSysActionSounds_ && fromTray)
        PlaySystemSound(L"RestoreUp");
}

// The bar of a minimise, with the corner of the taskbar where the window goes.
void TacTrayIcon::PaintButtonGlyph(HDC dc, const RECT& rect) const
{
    const LONG unit = std::max(1L, std::min(rect.right - rect.left, rect.bottom - rect.top) / 7);
    HBRUSH ink = GetSysColorBrush(COLOR_BTNTEXT);
    const RECT bar{rect.left + unit, rect.bottom - 2 * unit, rect.right - unit, rect.bottom - unit};
    const RECT corner{rect.right - 4 * unit, rect.bottom - 5 * unit, rect.right - unit, rect.bottom - 3 * unit};
    FillRect(dc, &bar, ink);
    FillRect(dc, &corner, ink);
}

bool TacTrayIcon::FormMessage(TMessage& Message)
{
    if (Message.Msg == WM_SYSCOMMAND && (Message.WParam & 0xFFF0) == SC_MINIMIZE && (options_ & oMinimizeToTray)) {
        SendToTray();
        Message.Result = 0;
        return true;
    }
    return false;
}

bool TacTrayIcon::HandleMessage(TMessage& Message)
{
    if (taskbarCreated_ != 0 && Message.Msg == taskbarCreated_) {
        ShellRestarted();
        return true;
    }
    switch (Message.Msg) {
    case kIconMessage:
        if (Message.WParam == kIconId)
            IconMouse(static_cast<UINT>(Message.LParam));
        return true;
    case WM_TIMER:
        if (Message.WParam != kAnimationTimer)
            return false;
        AnimationStep();
        return true;
    default:
        return false;
    }
}

// Called for each mouse message the shell reports over the icon; a double
// click comes as down, up, double click, up.
void TacTrayIcon::IconMouse(UINT mouseMessage)
{
    switch (mouseMessage) {
    case WM_LBUTTONUP:
        if (options_ & oShowMenuOnLeftClick)
            ShowMenu();
        else if (options_ & oOneClickRestore)
            RestoreFromTray();
        return;
    case WM_LBUTTONDBLCLK:
        if (options_ & oDblClickRestore)
            RestoreFromTray();
        return;
    case WM_RBUTTONUP:
        ShowMenu();
        return;
    }
}

void TacTrayIcon::ShowMenu()
{
    if (!popupMenu_)
        return;
    POINT at{};
    GetCursorPos(&at);
    // Without the foreground a click elsewhere would not close the menu; the
    // WM_NULL after lets its loop end cleanly. The handle is kept: the
    // chosen item may free this component.
    const HWND owner = Window().Handle();
    SetForegroundWindow(owner);
    popupMenu_->Popup(at.x, at.y);
    PostMessageW(owner, WM_NULL, 0, 0);
}

// Called when the shell has started again: its tray has lost every icon.
void TacTrayIcon::ShellRestarted()
{
    if (!visible_)
        return;
    // Whatever the shell still knows of the icon goes first.
    RemoveIcon();
    AddIcon(false);
}

OwnedIcon TacTrayIcon::CurrentImage() const
{
    if (!imageList_)
        return OwnedIcon();
    return imageList_->GetIcon(animate_ ? frame_ : imageIndex_);
}

void TacTrayIcon::AddIcon(bool withBalloon)
{
    if (shown_)
        return;
    NOTIFYICONDATAW data = IconData(Window().Handle());
    data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    data.uCallbackMessage = kIconMessage;
    OwnedIcon image = CurrentImage();
    data.hIcon = image ? image.get() : FallbackIcon();
    CopyShellText(Widen(hint_), data.szTip);
    if (withBalloon && balloon_.Enabled()) {
        data.uFlags |= NIF_INFO;
        CopyShellText(Widen(balloon_.Title()), data.szInfoTitle);
        CopyShellText(Widen(balloon_.Text()), data.szInfo);
        data.uTimeout = static_cast<UINT>(std::max(balloon_.Timeout(), 0));
        data.dwInfoFlags = kBalloonIcons[balloon_.Icon()];
    }
    // A shell that is not up yet gets the icon when it starts (TaskbarCreated).
    if (!NotifyIcon(NIM_ADD, data))
        return;
    shown_ = true;
    icon_ = std::move(image);
}

void TacTrayIcon::RemoveIcon()
{
    if (!shown_)
        return;
    NOTIFYICONDATAW data = IconData(Window().Handle());
    NotifyIcon(NIM_DELETE, data);
    shown_ = false;
    icon_.reset();
}

void TacTrayIcon::ModifyIcon(UINT flags)
{
    if (!shown_)
        return;
    NOTIFYICONDATAW data = IconData(Window().Handle());
    data.uFlags = flags;
    OwnedIcon image;
    if (flags & NIF_ICON) {
        image = CurrentImage();
        data.hIcon = image ? image.get() : FallbackIcon();
    }
    if (flags & NIF_TIP)
        CopyShellText(Widen(hint_), data.szTip);
    NotifyIcon(NIM_MODIFY, data);
    // The shell shows the new image now; the old one can go.
    if (flags & NIF_ICON)
        icon_ = std::move(image);
}

#include "framework/Form.h"

#include <cstdlib>
#include <vector>

#include "framework/AppServices.h"
#include "framework/Canvas.h"
#include "framework/Dispatch.h"
#include "framework/WinText.h"
#include "framework/rtl/SysUtils.h"

namespace {

// Style bits that the frame decides; the rest of the window's style is kept
// when the frame changes.
constexpr DWORD kFrameStyles = WS_POPUP | WS_CAPTION | WS_THICKFRAME | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
constexpr DWORD kFrameExStyles = WS_EX_TOOLWINDOW | WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE;

void FrameStyles(TFormBorderStyle border, DWORD& style, DWORD& exStyle)
{
    switch (border) {
    case bsNone:
        style = WS_POPUP;
        exStyle = 0;
        break;
    case bsSingle:
        style = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
        exStyle = 0;
        break;
    case bsSizeable:
        style = WS_CAPTION | WS_THICKFRAME | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
        exStyle = 0;
        break;
    case bsDialog:
        style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
        exStyle = WS_EX_DLGMODALFRAME;
        break;
    case bsToolWindow:
        style = WS_CAPTION | WS_SYSMENU;
        exStyle = WS_EX_TOOLWINDOW;
        break;
    case bsSizeToolWin:
        style = WS_CAPTION | WS_THICKFRAME | WS_SYSMENU;
        exStyle = WS_EX_TOOLWINDOW;
        break;
    }
}

// Layered windows came with Windows 2000; elsewhere transparency does
// nothing.
using SetLayeredWindowAttributesProc = BOOL(WINAPI*)(HWND, COLORREF, BYTE, DWORD);

SetLayeredWindowAttributesProc LayeredAttributes()
{
    static const auto proc = reinterpret_cast<SetLayeredWindowAttributesProc>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "SetLayeredWindowAttributes")));
    return proc;
}

}  // namespace

// The state of one ShowModal: it puts the form's owner and the other windows
// back when it ends, however it ends.
class TForm::TModalScope {
public:
    TModalScope(TForm& form, HWND owner) : form_(form), owner_(owner) {}
    TModalScope(const TModalScope&) = delete;
    TModalScope& operator=(const TModalScope&) = delete;
    ~TModalScope();

    HWND Owner() const { return owner_; }
    // Makes the form's window owned by the window it is modal to.
    void TakeOwner(HWND hwnd);
    void DisableOtherWindows(HWND hwnd);

    bool freed = false;  // the form was freed while modal

private:
    TForm& form_;
    HWND owner_;  // not owned: the window the form is modal to
    HWND formerOwner_ = nullptr;  // not owned
    std::vector<HWND> disabled_;  // not owned: enabled again at the end
};

TForm::TModalScope::~TModalScope()
{
    // The windows come back before the form hides, so that the activation
    // goes back to the window it was modal to.
    for (auto it = disabled_.rbegin(); it != disabled_.rend(); ++it)
        if (IsWindow(*it))
            EnableWindow(*it, TRUE);
    if (freed)
        return;
    form_.modal_ = nullptr;
    const HWND hwnd = form_.HandleAllocated() ? form_.Handle() : nullptr;
    // Hidden already while the others were disabled, the form may have left
    // no window active.
    const HWND active = GetActiveWindow();
    const bool hadActivation = hwnd && (active == hwnd || !active);
    GuardedCall([this] { form_.Hide(); });
    if (!hwnd)
        return;
    if (hadActivation && IsWindow(owner_) && IsWindowVisible(owner_) && IsWindowEnabled(owner_) &&
        GetActiveWindow() != owner_)
        SetActiveWindow(owner_);
    SetWindowLongPtrW(hwnd, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(formerOwner_));
}

void TForm::TModalScope::TakeOwner(HWND hwnd)
{
    formerOwner_ = GetWindow(hwnd, GW_OWNER);
    SetWindowLongPtrW(hwnd, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner_));
}

void TForm::TModalScope::DisableOtherWindows(HWND hwnd)
{
    for (HWND w : ThreadWindows())
        if (w != hwnd && GetWindow(w, GW_OWNER) != hwnd && IsWindowVisible(w) && IsWindowEnabled(w)) {
            disabled_.push_back(w);
            EnableWindow(w, FALSE);
        }
}

TForm::TForm(TComponent* AOwner) : TWinControl(AOwner)
{
    SetVisible(false);
    SetBounds(0, 0, 320, 240);
}

TForm::~TForm()
{
    // A modal loop running on this form ends without touching it again.
    if (modal_)
        modal_->freed = true;
    DoDestroy();
    // The window goes now, while this is still a form.
    DestroyHandle();
}

void TForm::DoCreate()
{
    GuardedCall([&] {
        if (OnCreate)
            OnCreate(this);
    });
}

void TForm::DoDestroy()
{
    if (destroyed_)
        return;
    destroyed_ = true;
    Hide();
    GuardedCall([&] {
        if (OnDestroy)
            OnDestroy(this);
    });
}

void TForm::CreateParams(TCreateParams& Params)
{
    TWinControl::CreateParams(Params);
    DWORD style = 0;
    DWORD exStyle = 0;
    FrameStyles(borderStyle_, style, exStyle);
    // Shown by Show, never at creation.
    Params.Style = style | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
    Params.ExStyle = exStyle;
    if (formStyle_ == fsStayOnTop)
        Params.ExStyle |= WS_EX_TOPMOST;
    if (transparentColor_ && LayeredAttributes())
        Params.ExStyle |= WS_EX_LAYERED;
    Params.Caption = Widen(caption_);
    Params.WndParent = modal_ ? modal_->Owner() : FormOwnerWindow();
    Params.WinClassName = L"TForm";
    Params.ClassStyle = CS_DBLCLKS;
}

void TForm::CreateWnd()
{
    // The new window's layout raises OnResize as the first showing does,
    // before the children's windows are made (TWinControl::CreateWnd).
    lastClientSize_ = SIZE{-1, -1};
    TWinControl::CreateWnd();
    ApplyTransparency();
}

void TForm::SetCaption(const std::string& value)
{
    caption_ = value;
    if (HandleAllocated())
        SetWindowTextW(Handle(), Widen(value).c_str());
}

void TForm::SetBorderStyle(TFormBorderStyle value)
{
    if (value == borderStyle_)
        return;
    borderStyle_ = value;
    ApplyFrame();
}

void TForm::ApplyFrame()
{
    if (!HandleAllocated())
        return;
    HWND hwnd = Handle();
    DWORD style = 0;
    DWORD exStyle = 0;
    FrameStyles(borderStyle_, style, exStyle);
    const auto oldStyle = static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE));
    const auto oldExStyle = static_cast<DWORD>(GetWindowLongW(hwnd, GWL_EXSTYLE));
    SetWindowLongW(hwnd, GWL_STYLE, static_cast<LONG>((oldStyle & ~kFrameStyles) | style));
    SetWindowLongW(hwnd, GWL_EXSTYLE, static_cast<LONG>((oldExStyle & ~kFrameExStyles) | exStyle));
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // A style change drops the layered window's attributes.
    ApplyTransparency();
}

void TForm::SetFormStyle(TFormStyle value)
{
    if (value == formStyle_)
        return;
    formStyle_ = value;
    if (HandleAllocated())
        SetWindowPos(Handle(), value == fsStayOnTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TForm::SetTransparentColor(bool value)
{
    if (value == transparentColor_)
        return;
    transparentColor_ = value;
    ApplyTransparency();
}

void TForm::SetTransparentColorValue(TColor value)
{
    if (value == transparentColorValue_)
        return;
    transparentColorValue_ = value;
    ApplyTransparency();
}

void TForm::ApplyTransparency()
{
    const SetLayeredWindowAttributesProc setAttributes = LayeredAttributes();
    if (!HandleAllocated() || !setAttributes)
        return;
    HWND hwnd = Handle();
    const auto exStyle = static_cast<DWORD>(GetWindowLongW(hwnd, GWL_EXSTYLE));
    if (transparentColor_) {
        if (!(exStyle & WS_EX_LAYERED))
            SetWindowLongW(hwnd, GWL_EXSTYLE, static_cast<LONG>(exStyle | WS_EX_LAYERED));
        setAttributes(hwnd, ColorToRGB(transparentColorValue_), 255, LWA_COLORKEY);
    } else if (exStyle & WS_EX_LAYERED) {
        SetWindowLongW(hwnd, GWL_EXSTYLE, static_cast<LONG>(exStyle & ~WS_EX_LAYERED));
        RedrawWindow(hwnd, nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN);
    }
}

void TForm::SetWindowState(TWindowState value)
{
    if (value == windowState_)
        return;
    windowState_ = value;
    if (!HandleAllocated() || !IsWindowVisible(Handle()))
        return;
    // As the minimise button does, so that the main form's hook minimises
    // the application.
    if (value == wsMinimized) {
        SendMessageW(Handle(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
        return;
    }
    ShowWindow(Handle(), value == wsMaximized ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
}

void TForm::Close()
{
    Perform(WM_CLOSE, 0, 0);
}

void TForm::SetModalResult(TModalResult value)
{
    modalResult_ = value;
    // Wakes the modal loop also when the change came in a message sent from
    // another thread, which its wait does not return for.
    if (modal_ && value != mrNone)
        PostMessageW(nullptr, WM_NULL, 0, 0);
}

TModalResult TForm::ShowModal()
{
    if (modal_ || Visible())
        throw Exception("Cannot make a visible window modal");
    const HWND hwnd = Handle();
    const HWND active = GetActiveWindow();
    TModalScope scope(*this, active && active != hwnd ? active : FormOwnerWindow());
    scope.TakeOwner(hwnd);
    modalResult_ = mrNone;
    modal_ = &scope;
    Show();
    scope.DisableOtherWindows(hwnd);
    // Until a result is set, the form or its window goes, or the application
    // ends (WM_QUIT).
    while (!scope.freed && modalResult_ == mrNone && HandleAllocated())
        if (!HandleMessage([this](const MSG& msg) { return DialogKey(msg); }))
            break;
    if (scope.freed)
        return mrCancel;
    if (modalResult_ == mrNone)
        modalResult_ = mrCancel;
    return modalResult_;
}

bool TForm::DialogKey(const MSG& msg)
{
    if (msg.message != WM_KEYDOWN || (msg.wParam != VK_ESCAPE && msg.wParam != VK_RETURN) || !HandleAllocated())
        return false;
    const HWND hwnd = Handle();
    if (msg.hwnd != hwnd && !IsChild(hwnd, msg.hwnd))
        return false;
    SendMessageW(hwnd, WM_COMMAND, msg.wParam == VK_RETURN ? IDOK : IDCANCEL, 0);
    return true;
}

void TForm::VisibleChanged()
{
    if (!Visible()) {
        // A hidden modal form would leave its owner disabled for good.
        if (modal_ && modalResult_ == mrNone)
            SetModalResult(mrCancel);
        if (HandleAllocated())
            ShowWindow(Handle(), SW_HIDE);
        return;
    }
    HWND hwnd = Handle();
    const bool first = !shown_;
    shown_ = true;
    if (first && position_ == poScreenCenter)
        SetBounds((GetSystemMetrics(SM_CXSCREEN) - Width()) / 2, (GetSystemMetrics(SM_CYSCREEN) - Height()) / 2,
                  Width(), Height());
    static constexpr int kShow[] = {SW_SHOWNORMAL, SW_SHOWMINIMIZED, SW_SHOWMAXIMIZED};
    ShowWindow(hwnd, kShow[windowState_]);
    if (first) {
        lastClientSize_ = SIZE{-1, -1};
        Resize();
    }
}

void TForm::Resize()
{
    // Only a change of the client size, and the first showing, count.
    const SIZE size{ClientWidth(), ClientHeight()};
    if (size.cx == lastClientSize_.cx && size.cy == lastClientSize_.cy)
        return;
    lastClientSize_ = size;
    if (OnResize)
        OnResize(this);
}

void TForm::WndProc(TMessage& Message)
{
    switch (Message.Msg) {
    case WM_CLOSE: WMClose(Message); return;
    case WM_COMMAND: WMCommand(Message); return;
    case WM_WINDOWPOSCHANGING: WMWindowPosChanging(Message); return;
    case WM_MOVING: WMMoving(Message); return;
    case WM_SIZE:
        if (Message.WParam == SIZE_MINIMIZED)
            windowState_ = wsMinimized;
        else if (Message.WParam == SIZE_MAXIMIZED)
            windowState_ = wsMaximized;
        else if (Message.WParam == SIZE_RESTORED)
            windowState_ = wsNormal;
        break;
    }
    TWinControl::WndProc(Message);
}

void TForm::SnapToWorkArea(RECT& rect) const
{
    if (!screenSnap_ || snapBuffer_ <= 0)
        return;
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (!GetMonitorInfoW(MonitorFromRect(&rect, MONITOR_DEFAULTTONEAREST), &info))
        return;
    const RECT& work = info.rcWork;
    const LONG width = rect.right - rect.left;
    const LONG height = rect.bottom - rect.top;
    if (std::abs(rect.left - work.left) < snapBuffer_)
        OffsetRect(&rect, work.left - rect.left, 0);
    else if (std::abs(rect.right - work.right) < snapBuffer_)
        OffsetRect(&rect, work.right - width - rect.left, 0);
    if (std::abs(rect.top - work.top) < snapBuffer_)
        OffsetRect(&rect, 0, work.top - rect.top);
    else if (std::abs(rect.bottom - work.bottom) < snapBuffer_)
        OffsetRect(&rect, 0, work.bottom - height - rect.top);
}

void TForm::WMWindowPosChanging(TMessage& Message)
{
    auto* pos = reinterpret_cast<WINDOWPOS*>(Message.LParam);
    if (!(pos->flags & SWP_NOMOVE) && !IsIconic(Handle())) {
        RECT rect{pos->x, pos->y, pos->x + pos->cx, pos->y + pos->cy};
        if (pos->flags & SWP_NOSIZE) {
            rect.right = pos->x + Width();
            rect.bottom = pos->y + Height();
        }
        SnapToWorkArea(rect);
        pos->x = rect.left;
        pos->y = rect.top;
    }
    DefaultHandler(Message);
}

void TForm::WMMoving(TMessage& Message)
{
    SnapToWorkArea(*reinterpret_cast<RECT*>(Message.LParam));
    Message.Result = TRUE;
}

void TForm::WMClose(TMessage& Message)
{
    Message.Result = 0;
    if (modal_)
        SetModalResult(mrCancel);
    else
        Hide();
}

void TForm::WMCommand(TMessage& Message)
{
    // IDOK and IDCANCEL from the keys (or a plain sender), not a child's
    // notification: they end a modal form.
    const WORD id = LOWORD(Message.WParam);
    if (modal_ && Message.LParam == 0 && HIWORD(Message.WParam) == 0 && (id == IDOK || id == IDCANCEL)) {
        SetModalResult(id == IDOK ? mrOk : mrCancel);
        Message.Result = 0;
        return;
    }
    DefaultHandler(Message);
}

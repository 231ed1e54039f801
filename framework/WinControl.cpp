#include "framework/WinControl.h"

#include <commctrl.h>

#include <algorithm>
#include <array>

#include "framework/Canvas.h"
#include "framework/Dispatch.h"
#include "framework/PopupMenu.h"
#include "framework/SystemLibrary.h"
#include "framework/WinText.h"
#include "framework/rtl/SysUtils.h"

namespace {

HINSTANCE ModuleInstance()
{
    return GetModuleHandleW(nullptr);
}

int MouseX(LPARAM lParam)
{
    return static_cast<short>(LOWORD(lParam));
}

int MouseY(LPARAM lParam)
{
    return static_cast<short>(HIWORD(lParam));
}

TShiftState ShiftFromKeys(WPARAM keys)
{
    TShiftState shift = 0;
    if (keys & MK_SHIFT)
        shift |= ssShift;
    if (keys & MK_CONTROL)
        shift |= ssCtrl;
    if (keys & MK_LBUTTON)
        shift |= ssLeft;
    if (keys & MK_RBUTTON)
        shift |= ssRight;
    if (keys & MK_MBUTTON)
        shift |= ssMiddle;
    if (GetKeyState(VK_MENU) < 0)
        shift |= ssAlt;
    return shift;
}

HCURSOR CursorHandle(TCursor cursor)
{
    struct Entry {
        TCursor cursor;
        LPCWSTR id;
    };
    static const std::array<Entry, 12> kCursors{{
        {crArrow, IDC_ARROW},
        {crCross, IDC_CROSS},
        {crIBeam, IDC_IBEAM},
        {crSizeNESW, IDC_SIZENESW},
        {crSizeNS, IDC_SIZENS},
        {crSizeNWSE, IDC_SIZENWSE},
        {crSizeWE, IDC_SIZEWE},
        {crHourGlass, IDC_WAIT},
        {crNo, IDC_NO},
        {crHandPoint, IDC_HAND},
        {crSizeAll, IDC_SIZEALL},
        {crDefault, IDC_ARROW},
    }};
    for (const Entry& e : kCursors)
        if (e.cursor == cursor)
            return LoadCursorW(nullptr, e.id);
    return nullptr;  // crNone and unknown ids: no pointer
}

// Whether the system draws with visual styles for this program. uxtheme is
// loaded by name: it is missing before Windows XP.
bool VisualStylesActive()
{
    using BoolProc = BOOL(WINAPI*)();
    static const auto procs = [] {
        std::pair<BoolProc, BoolProc> p{nullptr, nullptr};
        if (HMODULE lib = LoadLibraryW(L"uxtheme.dll")) {
            p.first = reinterpret_cast<BoolProc>(reinterpret_cast<void*>(GetProcAddress(lib, "IsAppThemed")));
            p.second = reinterpret_cast<BoolProc>(reinterpret_cast<void*>(GetProcAddress(lib, "IsThemeActive")));
        }
        return p;
    }();
    return procs.first && procs.second && procs.first() && procs.second();
}

// The system's arrow, loaded once: CreateParams runs for every layout pass of
// a control without a window (ClientRect), and each load is a round trip to
// the system.
HCURSOR ArrowCursor()
{
    static const HCURSOR arrow = LoadCursorW(nullptr, IDC_ARROW);
    return arrow;
}

void OpenPopupMenu(TPopupMenu* menu, POINT at)
{
    menu->Popup(at.x, at.y);
}

}  // namespace

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner)
{
    SetControlStyle(ControlStyle() | csAcceptsControls);
}

TWinControl::~TWinControl()
{
    // The windows go first, while every child object is still whole; the
    // children themselves belong to their owner, which frees them later.
    DestroyHandle();
    for (TControl* c : controls_)
        c->parent_ = nullptr;
    controls_.clear();
}

HWND TWinControl::Handle()
{
    if (!handle_) {
        // A child window needs its parent's first, and making the parent's
        // window makes the children's too.
        if (Parent())
            Parent()->HandleNeeded();
        if (!handle_) {
            CreateWnd();
            hooks_.NotifyCreated();
        }
    }
    return handle_;
}

void TWinControl::CreateParams(TCreateParams& Params)
{
    Params.Caption.clear();
    Params.Style = WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
    if (Visible())
        Params.Style |= WS_VISIBLE;
    Params.ExStyle = 0;
    Params.X = Left();
    Params.Y = Top();
    Params.Width = Width();
    Params.Height = Height();
    Params.WndParent = Parent() ? Parent()->handle_ : parentWindow_;
    Params.WinClassName = L"TWinControl";
    Params.ClassStyle = (ControlStyle() & csDoubleClicks) ? CS_DBLCLKS : 0;
    Params.ClassCursor = ArrowCursor();
}

void TWinControl::CreateWnd()
{
    TCreateParams params;
    CreateParams(params);

    WNDCLASSEXW wc{};
    wc.style = params.ClassStyle;
    wc.hCursor = params.ClassCursor;
    wc.lpszClassName = params.WinClassName.c_str();
    if (!TWindowThunk<TWinControl>::Register(wc))
        throw Exception("Cannot register window class " + Narrow(params.WinClassName));

    // WM_NCCREATE stores the window in handle_.
    if (!CreateWindowExW(params.ExStyle, params.WinClassName.c_str(), params.Caption.c_str(), params.Style,
                         params.X, params.Y, params.Width, params.Height, params.WndParent, nullptr, ModuleInstance(),
                         this) ||
        !handle_)
        throw Exception("Error creating window of " + Name());

    PlaceAmongSiblings();
    UpdateBoundsFromWindow();
    // A top-level window gets its first WM_SIZE only when it is shown. Its
    // layout and resize run now, while its children have no windows yet, so
    // that theirs are made where they end up instead of being moved there,
    // one window at a time, as the window shows.
    if (!(params.Style & WS_CHILD)) {
        Realign();
        Resize();
    }
    CreateChildHandles();
    UpdateHintTool(true);
    Realign();
}

void TWinControl::CreateChildHandles()
{
    for (TControl* c : controls_)
        if (auto* w = dynamic_cast<TWinControl*>(c); w && w->Visible())
            w->HandleNeeded();
}

void TWinControl::PlaceAmongSiblings()
{
    if (!Parent())
        return;
    // A window is made at the bottom of its siblings: only one made after a
    // later sibling's needs moving.
    HWND above = HWND_TOP;
    bool later = false;
    bool passed = false;
    for (TControl* c : Parent()->controls_) {
        auto* w = dynamic_cast<TWinControl*>(c);
        if (w == this)
            passed = true;
        else if (w && w->handle_) {
            if (passed) {
                later = true;
                break;
            }
            above = w->handle_;
        }
    }
    if (later)
        SetWindowPos(handle_, above, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
}

void TWinControl::DestroyHandle()
{
    if (handle_)
        DestroyWindow(handle_);
    handle_ = nullptr;
}

void TWinControl::RecreateWnd()
{
    if (!handle_)
        return;
    DestroyHandle();
    HandleNeeded();
}

void TWinControl::WindowDestroyed()
{
    RemoveHintTool();
    hintWindow_.reset();
    hintsPending_ = false;
    handle_ = nullptr;
    clicked_ = false;
}

void TWinControl::WndProc(TMessage& Message)
{
    switch (Message.Msg) {
    case WM_ERASEBKGND: WMEraseBkgnd(Message); return;
    case WM_WINDOWPOSCHANGED: WMWindowPosChanged(Message); return;
    case WM_SIZE: WMSize(Message); return;
    case WM_SETCURSOR: WMSetCursor(Message); return;
    case WM_CONTEXTMENU: WMContextMenu(Message); return;
    case WM_CANCELMODE: WMCancelMode(Message); return;
    case WM_LBUTTONDOWN: WMMouseDown(Message, mbLeft, 0); return;
    case WM_LBUTTONDBLCLK: WMMouseDown(Message, mbLeft, ssDouble); return;
    case WM_RBUTTONDOWN: WMMouseDown(Message, mbRight, 0); return;
    case WM_RBUTTONDBLCLK: WMMouseDown(Message, mbRight, ssDouble); return;
    case WM_MBUTTONDOWN: WMMouseDown(Message, mbMiddle, 0); return;
    case WM_MBUTTONDBLCLK: WMMouseDown(Message, mbMiddle, ssDouble); return;
    case WM_LBUTTONUP: WMMouseUp(Message, mbLeft); return;
    case WM_RBUTTONUP: WMMouseUp(Message, mbRight); return;
    case WM_MBUTTONUP: WMMouseUp(Message, mbMiddle); return;
    case WM_MOUSEMOVE: WMMouseMove(Message); return;
    case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONUP: WMNCRButton(Message); return;
    }
    DefaultHandler(Message);
}

void TWinControl::DefaultHandler(TMessage& Message)
{
    Message.Result = DefWindowProcW(handle_, Message.Msg, Message.WParam, Message.LParam);
}

LRESULT TWinControl::Perform(UINT Msg, WPARAM WParam, LPARAM LParam)
{
    TMessage message{Msg, WParam, LParam, 0};
    hooks_.Dispatch(message);
    return message.Result;
}

TColor TWinControl::BackgroundColor() const
{
    if (parentBackground_ && Parent() && VisualStylesActive())
        return Parent()->BackgroundColor();
    return Color();
}

void TWinControl::WMEraseBkgnd(TMessage& Message)
{
    Message.Result = 1;
    // An opaque control paints every pixel itself: erasing first would only
    // flicker.
    if (ControlStyle() & csOpaque)
        return;
    const GdiObject<HBRUSH> brush(CreateSolidBrush(ColorToRGB(BackgroundColor())));
    RECT r;
    GetClientRect(handle_, &r);
    FillRect(reinterpret_cast<HDC>(Message.WParam), &r, brush.get());
}

void TWinControl::WMWindowPosChanged(TMessage& Message)
{
    UpdateBoundsFromWindow();
    DefaultHandler(Message);  // sends WM_SIZE and WM_MOVE
}

void TWinControl::WMSize(TMessage& Message)
{
    DefaultHandler(Message);
    // A minimised window has no client area to lay out; its children keep
    // their places for the restore.
    if (Message.WParam == SIZE_MINIMIZED)
        return;
    Realign();
    Resize();
}

void TWinControl::WMSetCursor(TMessage& Message)
{
    const auto target = reinterpret_cast<HWND>(Message.WParam);
    const int hit = static_cast<short>(LOWORD(Message.LParam));
    if (target == handle_ && Cursor() != crDefault && (hit == HTCLIENT || hit == HTCAPTION)) {
        // Also over a client area that answers the hit test as a caption.
        POINT pt;
        GetCursorPos(&pt);
        if (InClientArea(pt)) {
            ::SetCursor(CursorHandle(Cursor()));
            Message.Result = TRUE;
            return;
        }
    }
    DefaultHandler(Message);
}

void TWinControl::WMContextMenu(TMessage& Message)
{
    if (PopupMenu()) {
        POINT at{MouseX(Message.LParam), MouseY(Message.LParam)};
        const bool fromKeyboard = Message.LParam == -1;
        if (fromKeyboard)
            GetCursorPos(&at);
        // A click on the frame or caption keeps the system's own menu.
        if (fromKeyboard || InClientArea(at)) {
            OpenPopupMenu(PopupMenu(), at);
            Message.Result = 0;
            return;
        }
    }
    // A child window passes the request on to its parent.
    DefaultHandler(Message);
}

void TWinControl::WMNCRButton(TMessage& Message)
{
    // A client area that answers the hit test as a caption (to be dragged)
    // still opens the popup menu on a right click, not the system menu.
    const POINT at{MouseX(Message.LParam), MouseY(Message.LParam)};
    if (PopupMenu() && InClientArea(at)) {
        if (Message.Msg == WM_NCRBUTTONUP)
            OpenPopupMenu(PopupMenu(), at);
        Message.Result = 0;
        return;
    }
    DefaultHandler(Message);
}

bool TWinControl::InClientArea(POINT screenPoint) const
{
    ScreenToClient(handle_, &screenPoint);
    const RECT client = ClientRect();
    return PtInRect(&client, screenPoint);
}

void TWinControl::WMCancelMode(TMessage& Message)
{
    clicked_ = false;
    if (GetCapture() == handle_)
        ReleaseCapture();
    DefaultHandler(Message);
}

void TWinControl::WMMouseDown(TMessage& Message, TMouseButton Button, TShiftState Extra)
{
    DefaultHandler(Message);
    if (Button == mbLeft) {
        if (ControlStyle() & csCaptureMouse)
            SetCapture(handle_);
        if (ControlStyle() & csClickEvents) {
            clicked_ = true;
            if (Extra & ssDouble)
                DblClick();
        }
    }
    MouseDown(Button, ShiftFromKeys(Message.WParam) | Extra, MouseX(Message.LParam), MouseY(Message.LParam));
}

void TWinControl::WMMouseUp(TMessage& Message, TMouseButton Button)
{
    const int x = MouseX(Message.LParam);
    const int y = MouseY(Message.LParam);
    if (Button == mbLeft) {
        if (GetCapture() == handle_)
            ReleaseCapture();
        if (clicked_) {
            clicked_ = false;
            const RECT client = ClientRect();
            if (PtInRect(&client, POINT{x, y}))
                Click();
        }
    }
    MouseUp(Button, ShiftFromKeys(Message.WParam), x, y);
    // The right button's release asks for the context menu here.
    DefaultHandler(Message);
}

void TWinControl::WMMouseMove(TMessage& Message)
{
    DefaultHandler(Message);
    MouseMove(ShiftFromKeys(Message.WParam), MouseX(Message.LParam), MouseY(Message.LParam));
}

void TWinControl::SetParentWindow(HWND value)
{
    parentWindow_ = value;
    if (handle_ && !Parent())
        ::SetParent(handle_, value);
}

void TWinControl::InsertControl(TControl* control)
{
    controls_.push_back(control);
    control->parent_ = this;
    if (auto* w = dynamic_cast<TWinControl*>(control)) {
        if (w->handle_) {
            ::SetParent(w->handle_, handle_);
            w->UpdateHintTools();
        } else if (handle_ && w->Visible())
            w->HandleNeeded();
    }
    Realign();
}

void TWinControl::RemoveControl(TControl* control)
{
    auto it = std::find(controls_.begin(), controls_.end(), control);
    if (it == controls_.end())
        return;
    controls_.erase(it);
    // A child window cannot outlive its place in this window.
    if (auto* w = dynamic_cast<TWinControl*>(control))
        w->DestroyHandle();
    control->parent_ = nullptr;
    Realign();
}

void TWinControl::SetBorderWidth(int value)
{
    if (value < 0)
        value = 0;
    if (value == borderWidth_)
        return;
    borderWidth_ = value;
    Realign();
    Invalidate();
}

void TWinControl::SetParentBackground(bool value)
{
    if (value == parentBackground_)
        return;
    parentBackground_ = value;
    Invalidate();
}

void TWinControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    if (!handle_) {
        TControl::SetBounds(ALeft, ATop, AWidth, AHeight);
        return;
    }
    // As for any control, the anchors start from the new place before the
    // move, which lays the parent out again; WM_WINDOWPOSCHANGED stores what
    // the system made of the request, and the anchors start from that.
    UpdateAnchorRules(RECT{ALeft, ATop, ALeft + std::max(AWidth, 0), ATop + std::max(AHeight, 0)});
    SetWindowPos(handle_, nullptr, ALeft, ATop, std::max(AWidth, 0), std::max(AHeight, 0),
                 SWP_NOZORDER | SWP_NOACTIVATE);
    UpdateAnchorRules();
}

void TWinControl::UpdateBoundsFromWindow()
{
    // An iconic window keeps its normal bounds.
    if (!handle_ || IsIconic(handle_))
        return;
    RECT r;
    GetWindowRect(handle_, &r);
    if (GetWindowLongW(handle_, GWL_STYLE) & WS_CHILD)
        MapWindowPoints(HWND_DESKTOP, GetParent(handle_), reinterpret_cast<POINT*>(&r), 2);
    StoreBounds(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

SIZE TWinControl::FrameSizeFor(int clientWidth, int clientHeight)
{
    TCreateParams params;
    CreateParams(params);
    RECT r{0, 0, clientWidth, clientHeight};
    AdjustWindowRectEx(&r, params.Style, FALSE, params.ExStyle);
    return SIZE{r.right - r.left, r.bottom - r.top};
}

RECT TWinControl::ClientRect() const
{
    RECT r{};
    if (handle_) {
        GetClientRect(handle_, &r);
        return r;
    }
    // No window yet: the frame that CreateParams asks for decides.
    const SIZE frame = const_cast<TWinControl*>(this)->FrameSizeFor(0, 0);
    r.right = std::max(0, Width() - static_cast<int>(frame.cx));
    r.bottom = std::max(0, Height() - static_cast<int>(frame.cy));
    return r;
}

void TWinControl::AdjustClientRect(RECT& rect) const
{
    InflateRect(&rect, -borderWidth_, -borderWidth_);
}

void TWinControl::Realign()
{
    if (aligning_ || IsLoading() || (ComponentState() & csDestroying))
        return;
    AlignControls();
}

void TWinControl::AlignControls()
{
    struct Guard {
        bool& flag;
        explicit Guard(bool& f) : flag(f) { flag = true; }
        ~Guard() { flag = false; }
    } guard(aligning_);

    const int parentWidth = ClientWidth();
    const int parentHeight = ClientHeight();
    for (TControl* c : controls_)
        if (c->Align() == alNone && c->Anchors() != (akLeft | akTop)) {
            const RECT b = c->AnchoredBounds(parentWidth, parentHeight);
            c->SetBounds(b.left, b.top, b.right - b.left, b.bottom - b.top);
        }

    RECT rect = ClientRect();
    AdjustClientRect(rect);
    for (TAlign align : {alTop, alBottom, alLeft, alRight, alClient}) {
        std::vector<TControl*> list;
        for (TControl* c : controls_)
            if (c->Align() == align && c->Visible())
                list.push_back(c);
        // Controls sharing an edge stack in the order they stand there.
        std::stable_sort(list.begin(), list.end(), [align](const TControl* a, const TControl* b) {
            switch (align) {
            case alTop: return a->Top() < b->Top();
            case alBottom: return a->Top() + a->Height() > b->Top() + b->Height();
            case alLeft: return a->Left() < b->Left();
            case alRight: return a->Left() + a->Width() > b->Left() + b->Width();
            default: return false;
            }
        });
        for (TControl* c : list) {
            const int w = std::max(0, static_cast<int>(rect.right - rect.left));
            const int h = std::max(0, static_cast<int>(rect.bottom - rect.top));
            switch (align) {
            case alTop:
                c->SetBounds(rect.left, rect.top, w, c->Height());
                rect.top += c->Height();
                break;
            case alBottom:
                c->SetBounds(rect.left, rect.bottom - c->Height(), w, c->Height());
                rect.bottom -= c->Height();
                break;
            case alLeft:
                c->SetBounds(rect.left, rect.top, c->Width(), h);
                rect.left += c->Width();
                break;
            case alRight:
                c->SetBounds(rect.right - c->Width(), rect.top, c->Width(), h);
                rect.right -= c->Width();
                break;
            default:
                c->SetBounds(rect.left, rect.top, w, h);
                break;
            }
        }
    }
}

void TWinControl::Invalidate()
{
    if (handle_)
        InvalidateRect(handle_, nullptr, (ControlStyle() & csOpaque) ? FALSE : TRUE);
}

void TWinControl::Loaded()
{
    TControl::Loaded();
    Realign();
}

void TWinControl::BoundsChanged()
{
    // With a window, WM_SIZE lays the children out and reports the resize.
    if (handle_)
        return;
    Realign();
    if (!IsLoading())
        Resize();
}

void TWinControl::VisibleChanged()
{
    if (handle_)
        ShowWindow(handle_, Visible() ? SW_SHOWNA : SW_HIDE);
    else if (Visible() && Parent() && Parent()->HandleAllocated())
        HandleNeeded();
}

void TWinControl::HintChanged()
{
    UpdateHintTool();
    for (TControl* c : controls_)
        if (c->ParentShowHint())
            c->HintChanged();
}

TWinControl& TWinControl::HintRoot()
{
    TWinControl* root = this;
    while (root->Parent())
        root = root->Parent();
    return *root;
}

void TWinControl::WindowMessage(TMessage& Message)
{
    if (Message.Msg == WM_MOUSEMOVE)
        PointerArrived(Message);
    hooks_.Dispatch(Message);
}

void TWinControl::PointerArrived(const TMessage& Message)
{
    // Only a pointer over a hint that shows needs the tooltip: a window that
    // opens under the pointer gets a move at once.
    if (Hint().empty() || !ShowHint())
        return;
    TWinControl& root = HintRoot();
    if (!root.hintsPending_)
        return;
    root.hintsPending_ = false;
    root.UpdateHintTools();
    // The tooltip watches the windows from now on; this move came before it.
    if (HWND tip = root.hintWindow_.get()) {
        const DWORD at = GetMessagePos();
        MSG msg{handle_, Message.Msg, Message.WParam, Message.LParam, static_cast<DWORD>(GetMessageTime()),
                POINT{static_cast<short>(LOWORD(at)), static_cast<short>(HIWORD(at))}};
        SendMessageW(tip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&msg));
    }
}

void TWinControl::UpdateHintTool(bool whenPointed)
{
    if (!handle_)
        return;
    if (Hint().empty() || !ShowHint()) {
        RemoveHintTool();
        return;
    }
    TWinControl& root = HintRoot();
    if (whenPointed && !root.hintWindow_.get()) {
        root.hintsPending_ = true;
        return;
    }
    // Moved into another top-level control: the hint goes to that one's
    // tooltip.
    if (hintHost_ && hintHost_ != root.hintWindow_.get())
        RemoveHintTool();
    const std::wstring text = Widen(Hint());
    TOOLINFOW info{};
    info.cbSize = TTTOOLINFOW_V2_SIZE;
    info.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    info.hwnd = handle_;
    info.uId = reinterpret_cast<UINT_PTR>(handle_);
    info.lpszText = const_cast<wchar_t*>(text.c_str());
    if (hintHost_) {
        SendMessageW(hintHost_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&info));
        return;
    }
    if (!root.hintWindow_.get()) {
        if (!LoadCommonControls())
            return;  // no hint is no error
        HWND tip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                                   CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                                   GetAncestor(handle_, GA_ROOT), nullptr, ModuleInstance(), nullptr);
        if (!tip)
            return;  // no hint is no error
        root.hintWindow_.reset(tip);
    }
    if (SendMessageW(root.hintWindow_.get(), TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info)))
        hintHost_ = root.hintWindow_.get();
}

void TWinControl::RemoveHintTool()
{
    if (!hintHost_)
        return;
    // Gone already when the top-level window went first, with what it owns.
    if (IsWindow(hintHost_)) {
        TOOLINFOW info{};
        info.cbSize = TTTOOLINFOW_V2_SIZE;
        info.hwnd = handle_;
        info.uId = reinterpret_cast<UINT_PTR>(handle_);
        SendMessageW(hintHost_, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&info));
    }
    hintHost_ = nullptr;
}

void TWinControl::UpdateHintTools()
{
    UpdateHintTool();
    for (TControl* c : controls_)
        if (auto* w = dynamic_cast<TWinControl*>(c))
            w->UpdateHintTools();
}

// TWinControl: a control with a window of its own.
//
// The window is made on demand (Handle()) from CreateParams, under a window
// class registered on first use with the framework's window procedure
// (TWindowThunk), which runs every message inside the exception guard. The
// message goes first through the control's message hooks (AddMessageHook,
// framework/MessageHook.h), then to WndProc, a flat switch that hands each
// message to a typed handler; what it does not handle goes to
// DefaultHandler, the system's default. A derived control can take over a
// message by overriding WndProc and calling the base for the rest; a
// component that does not derive from the control adds a hook.
//
// A windowed control lays its children out: the aligned ones fill the client
// area less BorderWidth on every side (top, bottom, left, right, then client),
// a hidden child takes no room, and anchored children follow the parent's
// edges when it is resized.
#pragma once

#include <windows.h>

#include <vector>

#include "framework/Control.h"
#include "framework/MessageHook.h"
#include "framework/OwnedWindow.h"
#include "framework/WindowThunk.h"

class TWinControl : public TControl {
public:
    explicit TWinControl(TComponent* AOwner);
    ~TWinControl() override;

    // The window, made now if it does not exist yet (with its parent's first).
    HWND Handle();
    bool HandleAllocated() const { return handle_ != nullptr; }
    void HandleNeeded() { Handle(); }
    // Destroys the window and makes it again, children included.
    void RecreateWnd();

    // The window to create the control in when it has no parent control.
    HWND ParentWindow() const { return parentWindow_; }
    void SetParentWindow(HWND value);

    int ControlCount() const { return static_cast<int>(controls_.size()); }
    TControl* Controls(int index) const { return controls_.at(static_cast<std::size_t>(index)); }

    int BorderWidth() const { return borderWidth_; }
    void SetBorderWidth(int value);

    // Paint the parent's background instead of Color while visual styles
    // are in use.
    bool ParentBackground() const { return parentBackground_; }
    void SetParentBackground(bool value);

    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
    RECT ClientRect() const override;
    // The part of the client area that aligned children share.
    virtual void AdjustClientRect(RECT& rect) const;
    // Lays the children out again.
    void Realign();

    void Invalidate() override;
    // Runs a message through the hooks and WndProc directly, as if the
    // window had got it; works without a window too.
    LRESULT Perform(UINT Msg, WPARAM WParam, LPARAM LParam);

    // Puts a hook before WndProc, for as long as the handle returned lives;
    // it stays across RecreateWnd. The rules are in framework/MessageHook.h.
    [[nodiscard]] THookHandle AddMessageHook(TMessageHook hook) { return hooks_.Add(std::move(hook)); }

    void Loaded() override;

protected:
    virtual void CreateParams(TCreateParams& Params);
    virtual void CreateWnd();
    void DestroyHandle();
    virtual void WndProc(TMessage& Message);
    // The system's own handling of the message.
    virtual void DefaultHandler(TMessage& Message);

    // Typed handlers of the messages WndProc dispatches.
    virtual void WMEraseBkgnd(TMessage& Message);
    virtual void WMWindowPosChanged(TMessage& Message);
    virtual void WMSize(TMessage& Message);
    virtual void WMSetCursor(TMessage& Message);
    virtual void WMContextMenu(TMessage& Message);
    virtual void WMCancelMode(TMessage& Message);
    void WMNCRButton(TMessage& Message);
    void WMMouseDown(TMessage& Message, TMouseButton Button, TShiftState Extra);
    void WMMouseUp(TMessage& Message, TMouseButton Button);
    void WMMouseMove(TMessage& Message);

    void BoundsChanged() override;
    void VisibleChanged() override;
    void HintChanged() override;

    // The colour the background is erased with.
    TColor BackgroundColor() const;
    // The window's outer size for a client area of that size, by the frame
    // CreateParams gives.
    SIZE FrameSizeFor(int clientWidth, int clientHeight);

private:
    friend class TControl;
    friend class TWindowThunk<TWinControl>;

    // WM_NCCREATE stores the window in handle_.
    void WindowAttached(HWND hwnd) { handle_ = hwnd; }
    void WindowMessage(TMessage& Message);
    void InsertControl(TControl* control);
    void RemoveControl(TControl* control);
    void AlignControls();
    // The windows of the visible children; a hidden one gets its window
    // when it is shown (VisibleChanged) or asked for (Handle): each window
    // costs its making, and a start shows only some of the controls.
    void CreateChildHandles();
    // A new child window goes below the window of the control before it
    // among its siblings, so that the windows stack, and take the tab
    // order, as the controls do: the first on top.
    void PlaceAmongSiblings();
    void UpdateBoundsFromWindow();
    // The hints of all the controls inside one top-level control share one
    // tooltip window, which that control owns: a tooltip per control made
    // each start slower by one window apiece. A window made before that
    // tooltip exists (whenPointed) leaves its hint for the first mouse move
    // over a window of the top-level control whose hint shows, which makes
    // the tooltip and loads the common controls: a start that nobody points
    // at a hint needs neither.
    TWinControl& HintRoot();
    void UpdateHintTool(bool whenPointed = false);
    void PointerArrived(const TMessage& Message);
    void RemoveHintTool();
    // This control's and its windowed children's, after a move into
    // another top-level control.
    void UpdateHintTools();
    // Whether a point in screen coordinates lies over the client area.
    bool InClientArea(POINT screenPoint) const;
    // The window is gone (WM_NCDESTROY): forget it and what hung on it.
    void WindowDestroyed();

    HWND handle_ = nullptr;  // owned: destroyed with the control
    HWND parentWindow_ = nullptr;  // not owned
    std::vector<TControl*> controls_;  // not owned: their owner frees them
    int borderWidth_ = 0;
    bool parentBackground_ = false;
    bool aligning_ = false;
    bool clicked_ = false;  // the left button went down over the control
    OwnedWindow hintWindow_;  // owned: the tooltip of the hints inside (top-level only)
    HWND hintHost_ = nullptr;  // not owned: the tooltip that holds this control's hint
    bool hintsPending_ = false;  // top-level only: hints wait for the pointer
    THookList hooks_{[this](TMessage& Message) { WndProc(Message); }};
};

// TControl: what every control has, windowed or not: its parent, its bounds
// in the parent's client coordinates (screen coordinates for a window without
// a parent), visibility, alignment, anchors, colour, pointer, hint, popup
// menu and the mouse events.
#pragma once

#include <windows.h>

#include <string>

#include "framework/core/Color.h"
#include "framework/core/Component.h"
#include "framework/ControlTypes.h"

class TWinControl;
class TPopupMenu;

class TControl : public TComponent {
public:
    explicit TControl(TComponent* AOwner);
    ~TControl() override;

    TWinControl* Parent() const { return parent_; }
    virtual void SetParent(TWinControl* value);

    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetLeft(int value) { SetBounds(value, top_, width_, height_); }
    void SetTop(int value) { SetBounds(left_, value, width_, height_); }
    void SetWidth(int value) { SetBounds(left_, top_, value, height_); }
    void SetHeight(int value) { SetBounds(left_, top_, width_, value); }
    // Moves and sizes the control; an explicit placement also becomes the
    // starting point of its anchors.
    virtual void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);
    RECT BoundsRect() const { return RECT{left_, top_, left_ + width_, top_ + height_}; }

    // The client area in the control's own coordinates.
    virtual RECT ClientRect() const { return RECT{0, 0, width_, height_}; }
    int ClientWidth() const;
    int ClientHeight() const;
    // Resizes the control so that its client area gets that size, whatever
    // frame it has; the top-left corner stays.
    void SetClientWidth(int value);
    void SetClientHeight(int value);

    // A hidden control takes no room in its parent's alignment and is not
    // drawn.
    bool Visible() const { return visible_; }
    void SetVisible(bool value);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }

    TAlign Align() const { return align_; }
    void SetAlign(TAlign value);
    TAnchors Anchors() const { return anchors_; }
    void SetAnchors(TAnchors value);

    TColor Color() const { return color_; }
    void SetColor(TColor value);

    TCursor Cursor() const { return cursor_; }
    void SetCursor(TCursor value) { cursor_ = value; }

    const std::string& Hint() const { return hint_; }
    void SetHint(const std::string& value);
    // Whether the hint shows; while ParentShowHint is on, the parent decides.
    bool ShowHint() const;
    void SetShowHint(bool value);
    bool ParentShowHint() const { return parentShowHint_; }
    void SetParentShowHint(bool value);

    // Opened at the pointer by a right click on the control.
    TPopupMenu* PopupMenu() const { return popupMenu_; }
    void SetPopupMenu(TPopupMenu* value) { popupMenu_ = value; }

    TControlStyle ControlStyle() const { return controlStyle_; }
    void SetControlStyle(TControlStyle value) { controlStyle_ = value; }

    // Asks for the whole control to be painted again.
    virtual void Invalidate();

    void Loaded() override;

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TMouseEvent OnMouseDown;
    TMouseMoveEvent OnMouseMove;
    TMouseEvent OnMouseUp;

protected:
    // Raise the events; overridable so that a control can react first.
    virtual void Click();
    virtual void DblClick();
    virtual void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
    virtual void MouseMove(TShiftState Shift, int X, int Y);
    virtual void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);

    // Hooks for the windowed control.
    virtual void BoundsChanged() {}
    virtual void VisibleChanged() {}
    virtual void HintChanged() {}
    virtual void Resize() {}

    // Stores bounds the system or the parent's alignment gave the control,
    // leaving its anchors' starting point alone.
    void StoreBounds(int ALeft, int ATop, int AWidth, int AHeight);
    // Asks the parent to lay its children out again.
    void RequestAlign();

private:
    friend class TWinControl;

    // Where the control stood, and how big its parent's client area was,
    // when it was last placed explicitly; anchored edges keep their distance
    // from that.
    struct AnchorRules {
        int parentWidth = 0;
        int parentHeight = 0;
        RECT bounds{};
    };
    void UpdateAnchorRules() { UpdateAnchorRules(BoundsRect()); }
    void UpdateAnchorRules(const RECT& bounds);
    // The bounds the anchors give for the parent's present client size.
    RECT AnchoredBounds(int parentWidth, int parentHeight) const;

    TWinControl* parent_ = nullptr;  // not owned
    int left_ = 0;
    int top_ = 0;
    int width_ = 0;
    int height_ = 0;
    bool visible_ = true;
    TAlign align_ = alNone;
    TAnchors anchors_ = akLeft | akTop;
    AnchorRules anchorRules_;
    TColor color_ = clBtnFace;
    TCursor cursor_ = crDefault;
    std::string hint_;
    bool showHint_ = false;
    bool parentShowHint_ = true;
    TPopupMenu* popupMenu_ = nullptr;  // not owned
    TControlStyle controlStyle_ = csCaptureMouse | csClickEvents | csDoubleClicks;
};

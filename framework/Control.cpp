#include "framework/Control.h"

#include <algorithm>

#include "framework/WinControl.h"

TControl::TControl(TComponent* AOwner) : TComponent(AOwner)
{
}

TControl::~TControl()
{
    if (parent_)
        parent_->RemoveControl(this);
}

void TControl::SetParent(TWinControl* value)
{
    if (value == parent_)
        return;
    if (parent_)
        parent_->RemoveControl(this);
    if (value)
        value->InsertControl(this);
    UpdateAnchorRules();
}

void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    // The anchors start from the new place before the control moves there:
    // the parent lays its children out again as it moves, and with the old
    // starting point would put it back.
    UpdateAnchorRules(RECT{ALeft, ATop, ALeft + std::max(AWidth, 0), ATop + std::max(AHeight, 0)});
    StoreBounds(ALeft, ATop, AWidth, AHeight);
}

void TControl::StoreBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    if (AWidth < 0)
        AWidth = 0;
    if (AHeight < 0)
        AHeight = 0;
    if (ALeft == left_ && ATop == top_ && AWidth == width_ && AHeight == height_)
        return;
    left_ = ALeft;
    top_ = ATop;
    width_ = AWidth;
    height_ = AHeight;
    BoundsChanged();
    RequestAlign();
}

int TControl::ClientWidth() const
{
    const RECT r = ClientRect();
    return r.right - r.left;
}

int TControl::ClientHeight() const
{
    const RECT r = ClientRect();
    return r.bottom - r.top;
}

void TControl::SetClientWidth(int value)
{
    SetBounds(left_, top_, width_ - ClientWidth() + value, height_);
}

void TControl::SetClientHeight(int value)
{
    SetBounds(left_, top_, width_, height_ - ClientHeight() + value);
}

void TControl::SetVisible(bool value)
{
    if (value == visible_)
        return;
    visible_ = value;
    VisibleChanged();
    RequestAlign();
}

void TControl::SetAlign(TAlign value)
{
    if (value == align_)
        return;
    align_ = value;
    RequestAlign();
}

void TControl::SetAnchors(TAnchors value)
{
    anchors_ = value;
    UpdateAnchorRules();
}

void TControl::SetColor(TColor value)
{
    if (value == color_)
        return;
    color_ = value;
    Invalidate();
}

void TControl::SetHint(const std::string& value)
{
    if (value == hint_)
        return;
    hint_ = value;
    HintChanged();
}

bool TControl::ShowHint() const
{
    if (parentShowHint_ && parent_)
        return parent_->ShowHint();
    return showHint_;
}

void TControl::SetShowHint(bool value)
{
    showHint_ = value;
    parentShowHint_ = false;
    HintChanged();
}

void TControl::SetParentShowHint(bool value)
{
    if (value == parentShowHint_)
        return;
    parentShowHint_ = value;
    HintChanged();
}

void TControl::Invalidate()
{
    if (parent_ && parent_->HandleAllocated()) {
        const RECT r = BoundsRect();
        InvalidateRect(parent_->Handle(), &r, TRUE);
    }
}

void TControl::Loaded()
{
    TComponent::Loaded();
    UpdateAnchorRules();
}

void TControl::Click()
{
    if (OnClick)
        OnClick(this);
}

void TControl::DblClick()
{
    if (OnDblClick)
        OnDblClick(this);
}

void TControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (OnMouseDown)
        OnMouseDown(this, Button, Shift, X, Y);
}

void TControl::MouseMove(TShiftState Shift, int X, int Y)
{
    if (OnMouseMove)
        OnMouseMove(this, Shift, X, Y);
}

void TControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (OnMouseUp)
        OnMouseUp(this, Button, Shift, X, Y);
}

void TControl::RequestAlign()
{
    if (parent_)
        parent_->Realign();
}

void TControl::UpdateAnchorRules(const RECT& bounds)
{
    if (!parent_ || parent_->aligning_)
        return;
    anchorRules_.parentWidth = parent_->ClientWidth();
    anchorRules_.parentHeight = parent_->ClientHeight();
    anchorRules_.bounds = bounds;
}

RECT TControl::AnchoredBounds(int parentWidth, int parentHeight) const
{
    const RECT& b = anchorRules_.bounds;
    const int dx = parentWidth - anchorRules_.parentWidth;
    const int dy = parentHeight - anchorRules_.parentHeight;
    RECT r = b;
    if (anchors_ & akRight) {
        r.right += dx;
        if (!(anchors_ & akLeft))
            r.left += dx;
    }
    if (anchors_ & akBottom) {
        r.bottom += dy;
        if (!(anchors_ & akTop))
            r.top += dy;
    }
    return r;
}

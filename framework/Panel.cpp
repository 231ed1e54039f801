#include "framework/Panel.h"

namespace {

constexpr int kBevelWidth = 1;

}  // namespace

TPanel::TPanel(TComponent* AOwner) : TCustomControl(AOwner)
{
    SetControlStyle(ControlStyle() | csOpaque);
    SetParentBackground(true);
    SetBounds(0, 0, 185, 41);
}

void TPanel::CreateParams(TCreateParams& Params)
{
    TCustomControl::CreateParams(Params);
    Params.WinClassName = L"TPanel";
}

void TPanel::SetBevelOuter(TBevelCut value)
{
    if (value == bevelOuter_)
        return;
    bevelOuter_ = value;
    Realign();
    Invalidate();
}

void TPanel::AdjustClientRect(RECT& rect) const
{
    if (bevelOuter_ != bvNone)
        InflateRect(&rect, -kBevelWidth, -kBevelWidth);
    TCustomControl::AdjustClientRect(rect);
}

void TPanel::Paint()
{
    TCanvas& canvas = *Canvas();
    RECT r = ClientRect();
    canvas.Brush()->SetStyle(bsSolid);
    canvas.Brush()->SetColor(BackgroundColor());
    canvas.FillRect(r);
    if (bevelOuter_ != bvNone)
        DrawEdge(canvas.Handle(), &r, bevelOuter_ == bvRaised ? BDR_RAISEDINNER : BDR_SUNKENOUTER, BF_RECT);
}

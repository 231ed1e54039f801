// TPanel: a plain container that paints its colour, and a bevel unless
// BevelOuter is bvNone. BorderWidth leaves a ring of its colour inside the
// bevel around its aligned children.
#pragma once

#include "framework/CustomControl.h"

enum TBevelCut : unsigned char { bvNone, bvLowered, bvRaised };

class TPanel : public TCustomControl {
public:
    explicit TPanel(TComponent* AOwner);

    TBevelCut BevelOuter() const { return bevelOuter_; }
    void SetBevelOuter(TBevelCut value);

    void AdjustClientRect(RECT& rect) const override;

protected:
    void CreateParams(TCreateParams& Params) override;
    void Paint() override;

private:
    TBevelCut bevelOuter_ = bvRaised;
};

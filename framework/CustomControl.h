// TCustomControl: a windowed control that paints itself. At each paint
// message its canvas is bound to the paint device context and Paint runs.
#pragma once

#include "framework/Canvas.h"
#include "framework/WinControl.h"

class TCustomControl : public TWinControl {
public:
    explicit TCustomControl(TComponent* AOwner);

    // The control's canvas; it has a device context only while the control
    // paints.
    TControlCanvas* Canvas() { return &canvas_; }

    // Paints the control onto dc (a paint DC, or a memory DC in a test).
    void PaintWindow(HDC dc);

protected:
    virtual void Paint() {}

    void CreateParams(TCreateParams& Params) override;
    void WndProc(TMessage& Message) override;
    void WMPaint(TMessage& Message);

private:
    TControlCanvas canvas_;
};

// TSpeedButton: a small raised push button that shows a glyph and raises
// OnClick. The glyph bitmap holds NumGlyphs images side by side (the first
// for the enabled button, the second for the disabled one); the colour of
// its bottom-left pixel is drawn see-through.
#pragma once

#include <string>

#include "framework/Canvas.h"
#include "framework/CustomControl.h"

class TSpeedButton : public TCustomControl {
public:
    explicit TSpeedButton(TComponent* AOwner);

    // The glyph from the program's bitmap resource of that name.
    void SetGlyph(const std::string& resourceName);
    // The glyph from a bitmap the button takes over.
    void SetGlyphHandle(HBITMAP bitmap);
    HBITMAP Glyph() const { return glyph_.get(); }

    int NumGlyphs() const { return numGlyphs_; }
    void SetNumGlyphs(int value);

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool value);

    // Whether the button shows pressed now.
    bool Down() const { return pressed_; }

protected:
    void CreateParams(TCreateParams& Params) override;
    void WndProc(TMessage& Message) override;
    void Paint() override;
    void Click() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;

private:
    void SetPressed(bool value);
    void DrawGlyph(HDC dc, const RECT& face);

    GdiObject<HBITMAP> glyph_;  // owned
    int numGlyphs_ = 1;
    bool enabled_ = true;
    bool tracking_ = false;  // the left button went down over the button
    bool pressed_ = false;
};

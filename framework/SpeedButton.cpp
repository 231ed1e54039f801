#include "framework/SpeedButton.h"

#include "framework/WinText.h"
#include "framework/rtl/SysUtils.h"

TSpeedButton::TSpeedButton(TComponent* AOwner) : TCustomControl(AOwner)
{
    SetControlStyle((ControlStyle() | csOpaque | csCaptureMouse | csClickEvents) & ~csAcceptsControls);
    SetBounds(0, 0, 23, 22);
}

void TSpeedButton::CreateParams(TCreateParams& Params)
{
    TCustomControl::CreateParams(Params);
    Params.WinClassName = L"TSpeedButton";
}

void TSpeedButton::SetGlyph(const std::string& resourceName)
{
    auto bitmap = static_cast<HBITMAP>(LoadImageW(GetModuleHandleW(nullptr), Widen(resourceName).c_str(),
                                                  IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    if (!bitmap)
        throw Exception("Bitmap resource " + resourceName + " not found");
    SetGlyphHandle(bitmap);
}

void TSpeedButton::SetGlyphHandle(HBITMAP bitmap)
{
    glyph_.reset(bitmap);
    Invalidate();
}

void TSpeedButton::SetNumGlyphs(int value)
{
    if (value < 1)
        value = 1;
    if (value == numGlyphs_)
        return;
    numGlyphs_ = value;
    Invalidate();
}

void TSpeedButton::SetEnabled(bool value)
{
    if (value == enabled_)
        return;
    enabled_ = value;
    if (!value)
        SetPressed(false);
    Invalidate();
}

void TSpeedButton::SetPressed(bool value)
{
    if (value == pressed_)
        return;
    pressed_ = value;
    Invalidate();
}

void TSpeedButton::WndProc(TMessage& Message)
{
    switch (Message.Msg) {
    case WM_CANCELMODE:
    case WM_CAPTURECHANGED:
        tracking_ = false;
        SetPressed(false);
        break;
    }
    TCustomControl::WndProc(Message);
}

void TSpeedButton::Click()
{
    if (enabled_)
        TCustomControl::Click();
}

void TSpeedButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (Button == mbLeft && enabled_) {
        tracking_ = true;
        SetPressed(true);
    }
    TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TSpeedButton::MouseMove(TShiftState Shift, int X, int Y)
{
    if (tracking_) {
        const RECT client = ClientRect();
        SetPressed(PtInRect(&client, POINT{X, Y}) != FALSE);
    }
    TCustomControl::MouseMove(Shift, X, Y);
}

void TSpeedButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (Button == mbLeft) {
        tracking_ = false;
        SetPressed(false);
    }
    TCustomControl::MouseUp(Button, Shift, X, Y);
}

void TSpeedButton::Paint()
{
    HDC dc = Canvas()->Handle();
    RECT face = ClientRect();
    DrawFrameControl(dc, &face, DFC_BUTTON, DFCS_BUTTONPUSH | (pressed_ ? DFCS_PUSHED : 0));
    if (glyph_)
        DrawGlyph(dc, face);
}

void TSpeedButton::DrawGlyph(HDC dc, const RECT& face)
{
    BITMAP info{};
    if (!GetObjectW(glyph_.get(), sizeof info, &info) || info.bmWidth <= 0 || info.bmHeight <= 0)
        return;
    const int width = info.bmWidth / numGlyphs_;
    const int height = info.bmHeight;
    // The second image, where there is one, shows the disabled button.
    const int index = (!enabled_ && numGlyphs_ > 1) ? 1 : 0;

    const OwnedDC source(CreateCompatibleDC(dc));
    const ScopedSelect select(source.get(), glyph_.get());
    const COLORREF seeThrough = GetPixel(source.get(), 0, height - 1);
    const int offset = pressed_ ? 1 : 0;
    const int x = face.left + (face.right - face.left - width) / 2 + offset;
    const int y = face.top + (face.bottom - face.top - height) / 2 + offset;
    TransparentBlt(dc, x, y, width, height, source.get(), index * width, 0, width, height, seeThrough);
}

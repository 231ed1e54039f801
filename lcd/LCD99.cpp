#include "lcd/LCD99.h"

#include <windows.h>

#include "framework/AppServices.h"
#include "framework/MessageDialogs.h"
#include "framework/rtl/System.h"
#include "lcd/DisplayText.h"

TLCD99::TLCD99(TComponent* AOwner) : TCustomControl(AOwner), controlCanvas_(Canvas())
{
    SetControlStyle(ControlStyle() | csOpaque);
    SetColor(clBlack);
    SetWidth(92);
    SetHeight(34);
}

template <class T>
void TLCD99::Store(T& field, T value)
{
    if (field == value)
        return;
    field = value;
    Invalidate();
}

void TLCD99::SetAbout(TLCDAbout value)
{
    if (value == About_)
        return;
    MessageDlg("", mtInformation, mbOK);
    Invalidate();
}

void TLCD99::SetAnimation(TLCDAnimation value)
{
    fields_.Animation = value;
}

void TLCD99::SetAnimationDelay(std::int32_t value)
{
    fields_.AnimationDelay = value;
}

void TLCD99::SetDigitNum(std::int32_t value) { Store(fields_.DigitNum, value); }
void TLCD99::SetDigitSpacing(std::int32_t value) { Store(fields_.DigitSpacing, value); }
void TLCD99::SetDotDisplay(bool value) { Store(fields_.DotDisplay, value); }
void TLCD99::SetDotSpacing(std::int32_t value) { Store(fields_.DotSpacing, value); }
void TLCD99::SetDoubleBuffer(bool value)
{
    Store(fields_.DoubleBuffer, value);
    // Paints without one need no bitmap kept for them.
    if (!value && !fields_.IsPainting)
        DropBackBuffer();
}

void TLCD99::SetGapX(std::int32_t value) { Store(fields_.GapX, value); }
void TLCD99::SetGapY(std::int32_t value) { Store(fields_.GapY, value); }
void TLCD99::SetOffColor(TColor value) { Store(fields_.OffColor, value); }
void TLCD99::SetOnColor(TColor value) { Store(fields_.OnColor, value); }
void TLCD99::SetPreview(bool value) { Store(fields_.Preview, value); }
void TLCD99::SetSegmentSize(std::int32_t value) { Store(fields_.SegmentSize, value); }

void TLCD99::SetValue(const std::string& value)
{
    // Compared before filtering: 'ab' while 'AB' is held still counts.
    if (value == fields_.Value)
        return;
    std::string old = std::exchange(fields_.Value, FilterValue(value));
    if (OnChange)
        OnChange(this, std::move(old), fields_.Value);
    fields_.AnimatePending = true;
    Invalidate();
}

void TLCD99::Paint()
{
    painter_.Paint();
}

void TLCD99::WndProc(TMessage& Message)
{
    switch (Message.Msg) {
    case WM_ERASEBKGND:
        // Every paint fills the background itself; erasing would only flicker.
        Message.Result = 1;
        return;
    case WM_DESTROY:
        if (!fields_.IsPainting)
            DropBackBuffer();
        break;
    }
    TCustomControl::WndProc(Message);
}

void TLCD99::Resize()
{
    TCustomControl::Resize();
    // A running paint (an animation wait) goes on drawing on its bitmap; the
    // next paint replaces it.
    if (!fields_.IsPainting && !BackBufferFits())
        DropBackBuffer();
}

bool TLCD99::BackBufferFits() const
{
    const RECT client = ClientRect();
    return !BackBuffer ||
           (BackBuffer->Width() == client.right - client.left && BackBuffer->Height() == client.bottom - client.top);
}

void TLCD99::DropBackBuffer() noexcept
{
    bufferCanvas_.SetCanvas(nullptr);
    BackBuffer.reset();
}

SegmentRect TLCD99::PaintHost::ClientRect() const
{
    const RECT r = lcd_.ClientRect();
    return SegmentRect{r.left, r.top, r.right, r.bottom};
}

SegmentCanvas& TLCD99::PaintHost::ControlCanvas()
{
    return lcd_.controlCanvas_;
}

SegmentCanvas& TLCD99::PaintHost::MakeBackBuffer()
{
    if (!lcd_.BackBufferFits())
        lcd_.DropBackBuffer();
    auto& buffer = lcd_.BackBuffer;
    try {
        if (!buffer)
            buffer = std::make_unique<TBitmap>();
        lcd_.bufferCanvas_.SetCanvas(buffer->Canvas());
        const RECT client = lcd_.ClientRect();
        buffer->SetWidth(client.right - client.left);
        buffer->SetHeight(client.bottom - client.top);
    } catch (...) {
        // Nothing half-made is kept: the next paint tries afresh.
        lcd_.DropBackBuffer();
        throw;
    }
    return lcd_.bufferCanvas_;
}

// The paint is done with the bitmap; it stays for the next paint of the same
// size, which overdraws all of it.
void TLCD99::PaintHost::FreeBackBuffer() noexcept {}

std::uint32_t TLCD99::PaintHost::TickCount()
{
    return GetTickCount();
}

void TLCD99::PaintHost::ProcessMessages()
{
    // As the application handles them, when there is one.
    ::ProcessMessages();
}

std::int32_t TLCD99::PaintHost::Random(std::int32_t range)
{
    return ::Random(range);
}

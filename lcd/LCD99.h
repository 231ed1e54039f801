// TLCD99: a row of segment-display cells showing a short text.
//
// Each cell has seven bevelled bars (or rows of dots) and a colon, with a
// decimal point in the gap before it, lit in OnColor or unlit in OffColor on
// the background Color. The control paints whole, off-screen, and can
// animate a change of its text segment kind by segment kind.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "framework/Bitmap.h"
#include "framework/CustomControl.h"
#include "lcd/GdiSegmentCanvas.h"
#include "lcd/LCDTypes.h"
#include "lcd/SegmentPainter.h"

class TLCD99 : public TCustomControl {
public:
    explicit TLCD99(TComponent* AOwner);

    // Declared defaults: a layout leaves out a property of this value. Every
    // one equals the initial value except DigitNum (initial 4) and the
    // inherited Color (initial clBlack).
    static constexpr TLCDAbout kDefaultAbout = abNone;
    static constexpr TLCDAnimation kDefaultAnimation = anNone;
    static constexpr std::int32_t kDefaultAnimationDelay = 0;
    static constexpr std::int32_t kDefaultDigitNum = 1;
    static constexpr std::int32_t kDefaultDigitSpacing = 5;
    static constexpr bool kDefaultDotDisplay = false;
    static constexpr std::int32_t kDefaultDotSpacing = 2;
    static constexpr bool kDefaultDoubleBuffer = true;
    static constexpr std::int32_t kDefaultGapX = 2;
    static constexpr std::int32_t kDefaultGapY = 2;
    static constexpr TColor kDefaultOffColor = clBlack;
    static constexpr TColor kDefaultOnColor = clLime;
    static constexpr bool kDefaultPreview = false;
    static constexpr std::int32_t kDefaultSegmentSize = 2;
    static constexpr TColor kDefaultColor = clWindow;

    // Always abNone; writing abAbout shows the about box.
    TLCDAbout About() const { return About_; }
    void SetAbout(TLCDAbout value);
    // Take effect at the next paint; writing them requests none.
    TLCDAnimation Animation() const { return fields_.Animation; }
    void SetAnimation(TLCDAnimation value);
    std::int32_t AnimationDelay() const { return fields_.AnimationDelay; }
    void SetAnimationDelay(std::int32_t value);

    // Writers of these store a changed value and request a repaint; none
    // tests the range.
    std::int32_t DigitNum() const { return fields_.DigitNum; }
    void SetDigitNum(std::int32_t value);
    std::int32_t DigitSpacing() const { return fields_.DigitSpacing; }
    void SetDigitSpacing(std::int32_t value);
    bool DotDisplay() const { return fields_.DotDisplay; }
    void SetDotDisplay(bool value);
    std::int32_t DotSpacing() const { return fields_.DotSpacing; }
    void SetDotSpacing(std::int32_t value);
    bool DoubleBuffer() const { return fields_.DoubleBuffer; }
    void SetDoubleBuffer(bool value);
    std::int32_t GapX() const { return fields_.GapX; }
    void SetGapX(std::int32_t value);
    std::int32_t GapY() const { return fields_.GapY; }
    void SetGapY(std::int32_t value);
    TColor OffColor() const { return fields_.OffColor; }
    void SetOffColor(TColor value);
    TColor OnColor() const { return fields_.OnColor; }
    void SetOnColor(TColor value);
    bool Preview() const { return fields_.Preview; }
    void SetPreview(bool value);
    std::int32_t SegmentSize() const { return fields_.SegmentSize; }
    void SetSegmentSize(std::int32_t value);

    // The text shown: letters raised to capitals, the empty text for any
    // character but '0'-'9', 'A'-'Z', ':', '-', '.', ' ', a final '.' dropped.
    // A write of the very text held does nothing; any other raises OnChange
    // and animates the change at the next paint.
    const std::string& Value() const { return fields_.Value; }
    void SetValue(const std::string& value);

    bool IsPainting() const { return fields_.IsPainting; }
    // Milliseconds the last completed paint took, animation waits included.
    std::uint32_t PaintDuration() const { return fields_.PaintDuration; }

    TLCDChangeProc OnChange;

protected:
    void Paint() override;
    void WndProc(TMessage& Message) override;
    void Resize() override;

private:
    // What the paint needs of the control and of Windows.
    class PaintHost : public LCDPaintHost {
    public:
        explicit PaintHost(TLCD99& lcd) : lcd_(lcd) {}
        std::int32_t Width() const override { return lcd_.Width(); }
        std::int32_t Height() const override { return lcd_.Height(); }
        SegmentRect ClientRect() const override;
        TColor Color() const override { return lcd_.Color(); }
        bool IsDesigning() const override { return lcd_.IsDesigning(); }
        SegmentCanvas& ControlCanvas() override;
        SegmentCanvas& MakeBackBuffer() override;
        void FreeBackBuffer() noexcept override;
        std::uint32_t TickCount() override;
        void ProcessMessages() override;
        std::int32_t Random(std::int32_t range) override;

    private:
        TLCD99& lcd_;
    };

    template <class T>
    void Store(T& field, T value);
    // Whether there is no off-screen bitmap or it has the client area's size.
    bool BackBufferFits() const;
    // Frees the off-screen bitmap; outside a paint only while none runs.
    void DropBackBuffer() noexcept;

    TLCDAbout About_ = abNone;
    LCDFields fields_;
    // The off-screen bitmap, kept from one paint to the next while the client
    // size stays: making and first touching a fresh one took a third of each
    // paint. Freed when the size changes, with DoubleBuffer off and with the
    // window.
    std::unique_ptr<TBitmap> BackBuffer;
    GdiSegmentCanvas controlCanvas_;
    GdiSegmentCanvas bufferCanvas_;
    PaintHost host_{*this};
    SegmentPainter painter_{fields_, host_};
};

// The paint of the segment display, without Windows: background, the two
// passes over the cells, the eight segment steps with their animation waits,
// and the shapes of the segments.
#pragma once

#include <cstdint>
#include <string>

#include "lcd/LCDPaintHost.h"
#include "lcd/LCDTypes.h"
#include "lcd/SegmentCanvas.h"
#include "lcd/SegmentLayout.h"

// One painter serves one control; its members other than the fields and the
// host are the state of the running paint.
class SegmentPainter {
public:
    using Wide = std::int64_t;

    SegmentPainter(LCDFields& fields, LCDPaintHost& host) : f_(fields), host_(host) {}
    SegmentPainter(const SegmentPainter&) = delete;
    SegmentPainter& operator=(const SegmentPainter&) = delete;

    // Draws the whole client area. Returns at once while another paint runs.
    // A paint that an exception interrupts still clears IsPainting and
    // AnimatePending and hands the off-screen bitmap back.
    void Paint();

    // Draws DigitNum cells on DrawCanvas from CellChars and CellMarks (with
    // OnlyChanged, only what differs from PrevChars and PrevMarks); with an
    // AnimStyle of 1 to 5 spreads the eight steps over Delay ms from
    // PaintStart. Draws nothing when the cells cannot be laid out or would
    // take more drawing than any display shows: more calls than
    // kMaxDrawCalls, or shapes far larger than the display (see
    // kDrawExtentPerPixel).
    void DrawDigits(std::uint8_t AnimStyle, std::int32_t Delay, bool OnlyChanged);

    void HorzSegment(Wide x, Wide y, Wide length, Wide thickness, TColor color);
    void MiddleSegment(Wide x, Wide y, Wide length, Wide thickness, TColor color);
    void VertSegment(Wide x, Wide y, Wide thickness, Wide length, TColor color);
    void DrawColon(Wide x1, Wide y1, Wide x2, Wide y2, Wide width, Wide height, TColor color);

    // Gives the four texts blanks in front up to DigitNum cells (each text
    // that is shorter; longer ones stay whole).
    void FillToDigitNum() { fillWidth_ = f_.DigitNum; }
    // Character or mark i (from 1) of a text filled to DigitNum.
    char CellAt(const std::string& text, Wide i) const;

    // The paint's texts: cell characters and decimal marks to draw, and
    // those already on the canvas. Kept unpadded; CellAt pads them.
    std::string CellChars;
    std::string CellMarks;
    std::string PrevChars;
    std::string PrevMarks;
    std::uint32_t PaintStart = 0;
    std::uint8_t AnimStyle = 0;
    std::int32_t CellRow = 8;       // SegmentTable row of the cell drawn
    std::uint8_t SegmentKind = 1;   // kind drawn, 1 to 8

    // More drawing calls than this in one DrawDigits call no display can
    // show; such a layout draws nothing.
    static constexpr Wide kMaxDrawCalls = Wide{1} << 20;
    // The larger sides of the shapes of one DrawDigits call may add up to
    // this many pixels for each pixel of the display's width and height (of
    // at least this many together). A display draws shapes of about its own
    // size; one whose segments are hundreds of times larger than itself
    // shows nothing of its digits and would keep GDI busy for minutes.
    static constexpr Wide kDrawExtentPerPixel = 1024;

private:
    enum class Bar { Horizontal, Middle, Vertical };

    SegmentCanvas& Canvas() { return *f_.DrawCanvas; }
    void SetColors(TColor color);
    void DrawBar(const Wide (&x)[7], const Wide (&y)[7], TColor color);
    void HorizontalBar(Bar bar, Wide x, Wide y, Wide length, Wide thickness, TColor color);
    void DrawDots(Bar bar, Wide x, Wide y, Wide length, Wide thickness);
    bool Lit(int kind) const;
    void DrawPoints(const SegmentLayout& l, Wide N, bool OnlyChanged);
    void DrawKind(const SegmentLayout& l, int kind, Wide X0, TColor color);
    void WaitForStep(std::uint32_t stepStart, Wide stepDelay, Wide& overrun);
    std::uint32_t Elapsed(std::uint32_t since) { return host_.TickCount() - since; }

    LCDFields& f_;
    LCDPaintHost& host_;
    Wide fillWidth_ = 0;
    Wide drawCallsLeft_ = kMaxDrawCalls;
};

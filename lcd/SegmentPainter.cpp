#include "lcd/SegmentPainter.h"

#include <algorithm>
#include <limits>

#include "lcd/DisplayText.h"
#include "lcd/SegmentTables.h"

namespace {

using Wide = SegmentPainter::Wide;

// t / d rounded to the nearest whole number, exact halves to the even one;
// d > 0. Symmetric: the result for -t is minus the result for t.
Wide RoundHalfEven(Wide t, Wide d)
{
    const Wide a = t < 0 ? -t : t;
    Wide q = a / d;
    const Wide r = a % d;
    if (2 * r > d || (2 * r == d && (q & 1) != 0))
        ++q;
    return t < 0 ? -q : q;
}

// Coordinates reach the canvas as 32-bit values; only values that no sane
// property gives are ever cut.
std::int32_t Coord(Wide v)
{
    return static_cast<std::int32_t>(
        std::clamp<Wide>(v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// SegmentTable row of a cell character; -1 for the blank (and anything the
// Value filter lets not through).
int RowOf(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c == '-')
        return 10;
    if (c == ':')
        return 11;
    if (c >= 'A' && c <= 'Z')
        return c - 'A' + 12;
    return -1;
}

std::uint8_t StyleNumber(TLCDAnimation animation, LCDPaintHost& host)
{
    switch (animation) {
    case anSpiral: return 1;
    case anUp: return 2;
    case anDown: return 3;
    case anLeft: return 4;
    case anRight: return 5;
    case anRandom: return static_cast<std::uint8_t>(1 + host.Random(5));
    default: return 0;
    }
}

// An unlit bar leaves out an end dot where a lit neighbour owns the corner.
// Per kind 1 to 7: the kinds that own its first dot and those that own its
// last; 0 ends a list.
constexpr int kFirstDotOwners[8][3] = {{}, {2}, {1}, {1}, {2, 5}, {2, 4}, {3, 4}, {5}};
constexpr int kLastDotOwners[8][3] = {{}, {3}, {4, 5}, {4, 6}, {3, 6}, {7}, {7}, {6}};

Wide DotsAlong(Wide length, Wide pitch)
{
    return length > 0 ? (length + pitch - 1) / pitch : 0;
}

// Whether one DrawDigits call stays within kMaxDrawCalls: a decimal point,
// seven bars of one or two calls (or their dots) and a colon of two, per cell.
bool WithinDrawBudget(const SegmentLayout& l, Wide cells)
{
    const Wide perCell = l.Dots ? 3 + 3 * DotsAlong(l.HL, l.P) + 4 * DotsAlong(l.VL, l.P) : 1 + 7 * 2 + 2;
    return perCell <= SegmentPainter::kMaxDrawCalls && cells <= SegmentPainter::kMaxDrawCalls / perCell;
}

Wide Magnitude(Wide v)
{
    return v < 0 ? -v : v;
}

// Whether the shapes of one DrawDigits call, each counted by its larger
// side, add up to no more than the display's own size allows (see
// kDrawExtentPerPixel): GDI takes time in proportion to a shape's size
// however little of it shows (Wine fills a polygon line by line over its
// whole height).
bool WithinDrawExtent(const SegmentLayout& l, Wide cells, Wide width, Wide height)
{
    const Wide bar = std::max(Magnitude(l.HL), Magnitude(l.VL));
    const Wide colon = 2 * (bar / 3 + 1);
    const Wide shapes = l.Dots ? (3 * DotsAlong(l.HL, l.P) + 4 * DotsAlong(l.VL, l.P)) * Magnitude(l.SS)
                               : 7 * std::max(bar, Magnitude(l.SS));
    const Wide perCell = shapes + colon + Magnitude(l.E);
    const Wide allowed = SegmentPainter::kDrawExtentPerPixel *
                         std::max(Magnitude(width) + Magnitude(height), SegmentPainter::kDrawExtentPerPixel);
    return perCell <= allowed / cells;
}

}  // namespace

void SegmentPainter::Paint()
{
    if (f_.IsPainting)
        return;
    f_.IsPainting = true;
    try {
        PaintStart = host_.TickCount();
        const std::uint32_t durationStart = host_.TickCount();
        f_.DrawCanvas = &host_.ControlCanvas();
        f_.UseBuffer = f_.DoubleBuffer;
        if (host_.IsDesigning())
            f_.AnimatePending = f_.Preview;
        if (f_.UseBuffer) {
            try {
                f_.DrawCanvas = &host_.MakeBackBuffer();
            } catch (...) {
                // No bitmap this time: draw straight onto the control.
                host_.FreeBackBuffer();
                f_.UseBuffer = false;
                f_.DrawCanvas = &host_.ControlCanvas();
            }
        }

        Canvas().SetBrushColor(host_.Color());
        Canvas().SetBrushStyle(SegmentBrushStyle::Solid);
        Canvas().FillRect(host_.ClientRect());

        AnimStyle = StyleNumber(f_.Animation, host_);

        if (f_.Value.empty()) {
            SplitDots("", CellChars, CellMarks);
            FillToDigitNum();
            if (f_.AnimatePending)
                DrawDigits(AnimStyle, f_.AnimationDelay, false);
            else
                DrawDigits(0, 0, false);
        } else {
            // Pass 1: the previous text in full.
            SplitDots(f_.LastValue, CellChars, CellMarks);
            FillToDigitNum();
            DrawDigits(0, 0, false);
            // Pass 2: what changed, animated when asked for.
            SplitDots(f_.Value, CellChars, CellMarks);
            SplitDots(f_.LastValue, PrevChars, PrevMarks);
            FillToDigitNum();
            const Wide budget = std::max<Wide>(Wide{f_.AnimationDelay} - Elapsed(PaintStart), 0);
            if (f_.AnimatePending)
                DrawDigits(AnimStyle, static_cast<std::int32_t>(budget), true);
            else
                DrawDigits(0, 0, true);
        }

        f_.LastValue = f_.Value;

        if (f_.UseBuffer) {
            const SegmentRect client = host_.ClientRect();
            host_.ControlCanvas().CopyRect(client, Canvas(), client);
            host_.FreeBackBuffer();
        }
        f_.DrawCanvas = nullptr;
        f_.AnimatePending = false;
        f_.IsPainting = false;
        f_.PaintDuration = host_.TickCount() - durationStart;
    } catch (...) {
        // Leave the control able to paint again.
        f_.AnimatePending = false;
        f_.IsPainting = false;
        f_.UseBuffer = false;
        f_.DrawCanvas = nullptr;
        host_.FreeBackBuffer();
        throw;
    }
}

char SegmentPainter::CellAt(const std::string& text, Wide i) const
{
    const Wide length = static_cast<Wide>(text.size());
    const Wide lead = std::max<Wide>(fillWidth_ - length, 0);
    if (i <= lead || i > lead + length)
        return ' ';
    return text[static_cast<std::size_t>(i - lead - 1)];
}

void SegmentPainter::DrawDigits(std::uint8_t animStyle, std::int32_t delay, bool onlyChanged)
{
    const std::optional<SegmentLayout> layout = ComputeLayout(f_, host_.Width(), host_.Height());
    const Wide N = f_.DigitNum;
    if (!layout || !WithinDrawBudget(*layout, N) || !WithinDrawExtent(*layout, N, host_.Width(), host_.Height()))
        return;
    const SegmentLayout& l = *layout;
    drawCallsLeft_ = kMaxDrawCalls;
    Canvas().SetBrushStyle(SegmentBrushStyle::Solid);

    DrawPoints(l, N, onlyChanged);

    const bool animated = animStyle >= 1 && animStyle <= 5;
    const std::int32_t* order = AnimationOrder[(animated ? animStyle : int{anDown}) - 1];
    // Eight steps, seven waits between them.
    const Wide stepDelay = std::max<Wide>((Wide{delay} - Elapsed(PaintStart)) / 7, 0);
    Wide overrun = 0;

    for (int k = 1; k <= 8; ++k) {
        const std::uint32_t stepStart = host_.TickCount();
        const int kind = order[k - 1];
        SegmentKind = static_cast<std::uint8_t>(kind);
        for (Wide i = 1; i <= N; ++i) {
            const char c = CellAt(CellChars, i);
            if (onlyChanged && c == CellAt(PrevChars, i))
                continue;
            const int row = RowOf(c);
            TColor color;
            if (row < 0) {
                // A blank cell: every segment drawn, unlit.
                CellRow = 8;
                color = f_.OffColor;
            } else {
                CellRow = row;
                color = SegmentTable[row][kind - 1] == 1 ? f_.OnColor : f_.OffColor;
            }
            DrawKind(l, kind, l.X0(i), color);
        }
        if (animated && stepDelay > 0) {
            if (f_.UseBuffer) {
                const SegmentRect client = host_.ClientRect();
                host_.ControlCanvas().CopyRect(client, Canvas(), client);
            }
            if (k <= 7)
                WaitForStep(stepStart, stepDelay, overrun);
        }
    }
}

void SegmentPainter::DrawPoints(const SegmentLayout& l, Wide N, bool onlyChanged)
{
    for (Wide i = 1; i <= N; ++i) {
        const char mark = CellAt(CellMarks, i);
        if (onlyChanged && mark == CellAt(PrevMarks, i))
            continue;
        const Wide X1 = l.X0(i) - (l.S + l.E) / 2;
        const Wide Y1 = l.CH - l.E;
        const Wide X2 = X1 + l.E;
        const Wide Y2 = l.CH;
        SetColors(mark == '.' ? f_.OnColor : f_.OffColor);
        if (f_.DotDisplay)
            Canvas().Ellipse(Coord(X1), Coord(Y1), Coord(X2), Coord(Y2));
        else
            Canvas().Rectangle(Coord(X1), Coord(Y1), Coord(X2), Coord(Y2));
    }
}

void SegmentPainter::DrawKind(const SegmentLayout& l, int kind, Wide X0, TColor color)
{
    const Wide SS = l.SS;
    const Wide Y5 = l.Dots ? l.CH / 2 - SS / 2 : l.CH / 2 + l.OY;
    switch (kind) {
    case 1: HorzSegment(X0 + l.OX, 0, l.HL, SS, color); break;
    case 7: HorzSegment(X0 + l.OX, l.CH, l.HL, -SS, color); break;
    case 4: MiddleSegment(X0 + l.OX, l.CH / 2 - SS / 2, l.HL, SS, color); break;
    case 2: VertSegment(X0, l.OY, SS, l.VL, color); break;
    case 3: VertSegment(X0 + l.CW, l.OY, -SS, l.VL, color); break;
    case 5: VertSegment(X0, Y5, SS, l.VL, color); break;
    case 6: VertSegment(X0 + l.CW, Y5, -SS, l.VL, color); break;
    case 8: {
        const Wide w = l.HL / 3;
        const Wide h = l.VL / 3;
        const Wide XC = X0 + (l.CW - w) / 2;
        DrawColon(XC, l.CH / 2 - 2 * h, XC, l.CH / 2 + h, w, h, color);
        break;
    }
    default: break;
    }
}

void SegmentPainter::WaitForStep(std::uint32_t stepStart, Wide stepDelay, Wide& overrun)
{
    const Wide budget = stepDelay - overrun;  // 0 .. stepDelay
    std::uint32_t elapsed;
    do {
        if (!host_.IsDesigning())
            host_.ProcessMessages();
        elapsed = Elapsed(stepStart);
    } while (elapsed < static_cast<std::uint32_t>(budget));
    overrun = std::min<Wide>(Wide{elapsed} - budget, stepDelay);
}

void SegmentPainter::SetColors(TColor color)
{
    Canvas().SetBrushColor(color);
    Canvas().SetPenColor(color);
}

bool SegmentPainter::Lit(int kind) const
{
    return CellRow >= 0 && CellRow < kSegmentRows && kind >= 1 && kind <= 8 && SegmentTable[CellRow][kind - 1] == 1;
}

void SegmentPainter::DrawBar(const Wide (&x)[7], const Wide (&y)[7], TColor color)
{
    SegmentPoint points[7];
    for (int i = 0; i < 7; ++i)
        points[i] = SegmentPoint{Coord(x[i]), Coord(y[i])};
    Canvas().Polygon(points);
    if (color == f_.OnColor) {
        Canvas().SetPenColor(clBlack);
        Canvas().Polyline(points);
    }
}

void SegmentPainter::DrawDots(Bar bar, Wide x, Wide y, Wide length, Wide thickness)
{
    const Wide s = f_.SegmentSize;
    const Wide p = s + f_.DotSpacing;
    if (p < 1)
        return;
    const Wide count = DotsAlong(length, p);
    if (count > drawCallsLeft_) {
        drawCallsLeft_ = 0;
        return;
    }
    drawCallsLeft_ -= count;

    bool skipFirst = false;
    bool skipLast = false;
    const int kind = SegmentKind;
    if (kind >= 1 && kind <= 7 && !Lit(kind)) {
        for (int owner : kFirstDotOwners[kind])
            skipFirst = skipFirst || (owner != 0 && Lit(owner));
        for (int owner : kLastDotOwners[kind])
            skipLast = skipLast || (owner != 0 && Lit(owner));
    }
    const Wide d = thickness >= 0 ? s : -s;
    const Wide start = bar == Bar::Vertical ? y : x;
    for (Wide j = 0; j < count; ++j) {
        if ((j == 0 && skipFirst) || (j == count - 1 && skipLast))
            continue;
        const Wide a = start + j * p;
        switch (bar) {
        case Bar::Horizontal: Canvas().Ellipse(Coord(a), Coord(y), Coord(a + s), Coord(y + d)); break;
        case Bar::Middle: Canvas().Ellipse(Coord(a), Coord(y), Coord(a + s), Coord(y + s)); break;
        case Bar::Vertical: Canvas().Ellipse(Coord(x), Coord(a), Coord(x + d), Coord(a + s)); break;
        }
    }
}

void SegmentPainter::HorzSegment(Wide x, Wide y, Wide length, Wide thickness, TColor color)
{
    HorizontalBar(Bar::Horizontal, x, y, length, thickness, color);
}

void SegmentPainter::MiddleSegment(Wide x, Wide y, Wide length, Wide thickness, TColor color)
{
    HorizontalBar(Bar::Middle, x, y, length, thickness, color);
}

// The top and bottom bars come to a point a quarter of the thickness from
// their long edge, which falls short of the ends by s div 2; the middle bar
// to a point at half, both edges short by s.
void SegmentPainter::HorizontalBar(Bar bar, Wide x, Wide y, Wide length, Wide thickness, TColor color)
{
    SetColors(color);
    if (f_.DotDisplay) {
        DrawDots(bar, x, y, length, thickness);
        return;
    }
    const Wide s = f_.SegmentSize;
    const Wide t = thickness;
    const bool middle = bar == Bar::Middle;
    const Wide m = RoundHalfEven(t, middle ? 2 : 4);
    const Wide inset = middle ? s : s / 2;
    DrawBar({x, x + inset, x + length - inset, x + length, x + length - s, x + s, x},
            {y + m, y, y, y + m, y + t, y + t, y + m}, color);
}

void SegmentPainter::VertSegment(Wide x, Wide y, Wide thickness, Wide length, TColor color)
{
    SetColors(color);
    if (f_.DotDisplay) {
        DrawDots(Bar::Vertical, x, y, length, thickness);
        return;
    }
    const Wide s = f_.SegmentSize;
    const Wide t = thickness;
    const Wide m = RoundHalfEven(t, 4);
    DrawBar({x + m, x, x, x + m, x + t, x + t, x + m},
            {y, y + s / 2, y + length - s / 2, y + length, y + length - s, y + s, y}, color);
}

void SegmentPainter::DrawColon(Wide x1, Wide y1, Wide x2, Wide y2, Wide width, Wide height, TColor color)
{
    SetColors(color);
    if (color == f_.OnColor)
        Canvas().SetPenColor(clBlack);
    Canvas().Ellipse(Coord(x1), Coord(y1), Coord(x1 + width), Coord(y1 + height));
    Canvas().Ellipse(Coord(x2), Coord(y2), Coord(x2 + width), Coord(y2 + height));
}

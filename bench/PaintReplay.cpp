#include "PaintReplay.h"

#include <span>
#include <stdexcept>

#include "lcd/LCDPaintHost.h"
#include "lcd/SegmentCanvas.h"
#include "lcd/SegmentPainter.h"

// Turns the canvas calls into GDI steps as it goes, tracking what a DC would
// have selected: a colour change becomes a selection only before the next
// shape that uses it, and only if another object is selected then.
class PaintRecorder : public SegmentCanvas {
public:
    explicit PaintRecorder(PaintReplay& out) : out_(out) {}

    void SetBrushColor(TColor color) override { brushColor_ = color; }
    void SetBrushStyle(SegmentBrushStyle style) override { brushStyle_ = style; }
    void SetPenColor(TColor color) override { penColor_ = color; }

    void Polygon(std::span<const SegmentPoint> points) override
    {
        UseBrush();
        UsePen();
        Shape(PaintReplay::Op::Polygon, points);
    }
    void Polyline(std::span<const SegmentPoint> points) override
    {
        UsePen();
        Shape(PaintReplay::Op::Polyline, points);
    }
    void Ellipse(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2) override
    {
        UseBrush();
        UsePen();
        Box(PaintReplay::Op::Ellipse, nullptr, RECT{X1, Y1, X2, Y2});
    }
    void Rectangle(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2) override
    {
        UseBrush();
        UsePen();
        Box(PaintReplay::Op::Rectangle, nullptr, RECT{X1, Y1, X2, Y2});
    }
    void FillRect(const SegmentRect& r) override
    {
        if (brushStyle_ == SegmentBrushStyle::Solid)
            Box(PaintReplay::Op::Fill, BrushObject(), RECT{r.Left, r.Top, r.Right, r.Bottom});
    }
    void CopyRect(const SegmentRect&, SegmentCanvas&, const SegmentRect&) override
    {
        throw std::logic_error("the off-screen bitmap copies nothing onto itself");
    }

private:
    HGDIOBJ BrushObject()
    {
        if (brushStyle_ == SegmentBrushStyle::Clear)
            return GetStockObject(NULL_BRUSH);
        return out_.Brush(ColorToRGB(brushColor_));
    }
    void UseBrush() { Select(PaintReplay::Op::SelectBrush, BrushObject(), brush_); }
    void UsePen() { Select(PaintReplay::Op::SelectPen, out_.Pen(ColorToRGB(penColor_)), pen_); }
    void Select(PaintReplay::Op op, HGDIOBJ object, HGDIOBJ& selected)
    {
        if (object == selected)
            return;
        selected = object;
        Box(op, object, RECT{});
    }
    void Shape(PaintReplay::Op op, std::span<const SegmentPoint> points)
    {
        const auto first = static_cast<std::uint32_t>(out_.points_.size());
        for (const SegmentPoint& p : points)
            out_.points_.push_back(POINT{p.X, p.Y});
        out_.steps_.push_back({op, nullptr, first, static_cast<std::uint32_t>(points.size()), RECT{}});
        ++out_.shapes_;
    }
    void Box(PaintReplay::Op op, HGDIOBJ object, RECT box)
    {
        out_.steps_.push_back({op, object, 0, 0, box});
        if (op != PaintReplay::Op::SelectBrush && op != PaintReplay::Op::SelectPen)
            ++out_.shapes_;
    }

    PaintReplay& out_;
    TColor brushColor_ = clWhite;
    SegmentBrushStyle brushStyle_ = SegmentBrushStyle::Solid;
    TColor penColor_ = clBlack;
    HGDIOBJ brush_ = nullptr;  // what the DC has selected at this point
    HGDIOBJ pen_ = nullptr;
};

namespace {

// Takes every call and draws nothing: the window of the recording (its one
// copy of the bitmap, which the replay's caller makes itself), and the
// canvas of the core alone.
class NullCanvas : public SegmentCanvas {
public:
    void SetBrushColor(TColor) override {}
    void SetBrushStyle(SegmentBrushStyle) override {}
    void SetPenColor(TColor) override {}
    void Polygon(std::span<const SegmentPoint>) override {}
    void Polyline(std::span<const SegmentPoint>) override {}
    void Ellipse(std::int32_t, std::int32_t, std::int32_t, std::int32_t) override {}
    void Rectangle(std::int32_t, std::int32_t, std::int32_t, std::int32_t) override {}
    void FillRect(const SegmentRect&) override {}
    void CopyRect(const SegmentRect&, SegmentCanvas&, const SegmentRect&) override {}
};

// Everything the core asks of the control, with a clock that stands still.
class RecordingHost : public LCDPaintHost {
public:
    RecordingHost(SegmentCanvas& buffer, std::int32_t width, std::int32_t height, TColor background)
        : buffer_(buffer), width_(width), height_(height), background_(background)
    {
    }
    std::int32_t Width() const override { return width_; }
    std::int32_t Height() const override { return height_; }
    SegmentRect ClientRect() const override { return SegmentRect{0, 0, width_, height_}; }
    TColor Color() const override { return background_; }
    bool IsDesigning() const override { return false; }
    SegmentCanvas& ControlCanvas() override { return window_; }
    SegmentCanvas& MakeBackBuffer() override { return buffer_; }
    void FreeBackBuffer() noexcept override {}
    std::uint32_t TickCount() override { return 0; }
    void ProcessMessages() override {}
    std::int32_t Random(std::int32_t) override { return 0; }

private:
    SegmentCanvas& buffer_;
    NullCanvas window_;
    std::int32_t width_;
    std::int32_t height_;
    TColor background_;
};

}  // namespace

PaintReplay::PaintReplay(LCDFields& fields, std::int32_t width, std::int32_t height, TColor background)
{
    PaintRecorder recorder(*this);
    RecordingHost host(recorder, width, height, background);
    SegmentPainter painter(fields, host);
    painter.Paint();
}

void PaintReplay::DrawNothing(LCDFields& fields, std::int32_t width, std::int32_t height, TColor background)
{
    NullCanvas nothing;
    RecordingHost host(nothing, width, height, background);
    SegmentPainter painter(fields, host);
    painter.Paint();
}

HBRUSH PaintReplay::Brush(COLORREF color)
{
    for (const auto& [c, brush] : brushes_)
        if (c == color)
            return brush.get();
    brushes_.emplace_back(color, GdiObject<HBRUSH>(CreateSolidBrush(color)));
    return brushes_.back().second.get();
}

HPEN PaintReplay::Pen(COLORREF color)
{
    for (const auto& [c, pen] : pens_)
        if (c == color)
            return pen.get();
    pens_.emplace_back(color, GdiObject<HPEN>(CreatePen(PS_SOLID, 1, color)));
    return pens_.back().second.get();
}

void PaintReplay::Draw(HDC dc) const
{
    HGDIOBJ ownBrush = nullptr;
    HGDIOBJ ownPen = nullptr;
    for (const Step& s : steps_) {
        switch (s.op) {
        case Op::SelectBrush: {
            HGDIOBJ previous = SelectObject(dc, s.object);
            if (!ownBrush)
                ownBrush = previous;
            break;
        }
        case Op::SelectPen: {
            HGDIOBJ previous = SelectObject(dc, s.object);
            if (!ownPen)
                ownPen = previous;
            break;
        }
        case Op::Polygon: ::Polygon(dc, &points_[s.first], static_cast<int>(s.count)); break;
        case Op::Polyline: ::Polyline(dc, &points_[s.first], static_cast<int>(s.count)); break;
        case Op::Ellipse: ::Ellipse(dc, s.box.left, s.box.top, s.box.right, s.box.bottom); break;
        case Op::Rectangle: ::Rectangle(dc, s.box.left, s.box.top, s.box.right, s.box.bottom); break;
        case Op::Fill: ::FillRect(dc, &s.box, static_cast<HBRUSH>(s.object)); break;
        }
    }
    if (ownBrush)
        SelectObject(dc, ownBrush);
    if (ownPen)
        SelectObject(dc, ownPen);
}

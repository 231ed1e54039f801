#include "lcd/GdiSegmentCanvas.h"

#include <vector>

#include "framework/rtl/SysUtils.h"

namespace {

RECT ToRect(const SegmentRect& r)
{
    return RECT{r.Left, r.Top, r.Right, r.Bottom};
}

// Points as GDI takes them; the bars have seven, so these stay on the stack.
class GdiPoints {
public:
    explicit GdiPoints(std::span<const SegmentPoint> points)
    {
        POINT* out = inline_;
        if (points.size() > kInline) {
            heap_.resize(points.size());
            out = heap_.data();
        }
        for (std::size_t i = 0; i < points.size(); ++i)
            out[i] = POINT{points[i].X, points[i].Y};
        points_ = std::span<const POINT>(out, points.size());
    }
    std::span<const POINT> get() const { return points_; }

private:
    static constexpr std::size_t kInline = 16;
    POINT inline_[kInline];
    std::vector<POINT> heap_;
    std::span<const POINT> points_;
};

}  // namespace

TCanvas& GdiSegmentCanvas::Target() const
{
    if (!canvas_)
        throw Exception("Canvas does not allow drawing");
    return *canvas_;
}

void GdiSegmentCanvas::SetBrushColor(TColor color)
{
    Target().Brush()->SetColor(color);
}

void GdiSegmentCanvas::SetBrushStyle(SegmentBrushStyle style)
{
    Target().Brush()->SetStyle(style == SegmentBrushStyle::Solid ? bsSolid : bsClear);
}

void GdiSegmentCanvas::SetPenColor(TColor color)
{
    Target().Pen()->SetColor(color);
}

void GdiSegmentCanvas::Polygon(std::span<const SegmentPoint> points)
{
    Target().Polygon(GdiPoints(points).get());
}

void GdiSegmentCanvas::Polyline(std::span<const SegmentPoint> points)
{
    Target().Polyline(GdiPoints(points).get());
}

void GdiSegmentCanvas::Ellipse(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2)
{
    Target().Ellipse(X1, Y1, X2, Y2);
}

void GdiSegmentCanvas::Rectangle(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2)
{
    Target().Rectangle(X1, Y1, X2, Y2);
}

void GdiSegmentCanvas::FillRect(const SegmentRect& rect)
{
    Target().FillRect(ToRect(rect));
}

void GdiSegmentCanvas::CopyRect(const SegmentRect& dest, SegmentCanvas& source, const SegmentRect& sourceRect)
{
    auto* from = dynamic_cast<GdiSegmentCanvas*>(&source);
    if (!from)
        throw Exception("Cannot copy from a canvas of another kind");
    Target().CopyRect(ToRect(dest), from->Target(), ToRect(sourceRect));
}

#include "framework/Canvas.h"

#include "framework/rtl/SysUtils.h"

COLORREF ColorToRGB(TColor color)
{
    if (IsSystemColor(color))
        return GetSysColor(color & 0xFF);
    return static_cast<COLORREF>(color) & 0x00FFFFFFu;
}

namespace {

[[noreturn]] void RaiseOutOfResources()
{
    throw Exception("Out of system resources");
}

}  // namespace

void TBrush::SetColor(TColor value)
{
    if (value == color_)
        return;
    color_ = value;
    handle_.reset();
}

void TBrush::SetStyle(TBrushStyle value)
{
    if (value == style_)
        return;
    style_ = value;
    handle_.reset();
}

HBRUSH TBrush::Handle()
{
    if (style_ == bsClear)
        return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    if (!handle_) {
        handle_.reset(CreateSolidBrush(ColorToRGB(color_)));
        if (!handle_)
            RaiseOutOfResources();
    }
    return handle_.get();
}

void TPen::SetColor(TColor value)
{
    if (value == color_)
        return;
    color_ = value;
    handle_.reset();
}

void TPen::SetWidth(int value)
{
    if (value == width_)
        return;
    width_ = value;
    handle_.reset();
}

void TPen::SetStyle(TPenStyle value)
{
    if (value == style_)
        return;
    style_ = value;
    handle_.reset();
}

HPEN TPen::Handle()
{
    if (style_ == psClear)
        return static_cast<HPEN>(GetStockObject(NULL_PEN));
    if (!handle_) {
        handle_.reset(CreatePen(PS_SOLID, width_, ColorToRGB(color_)));
        if (!handle_)
            RaiseOutOfResources();
    }
    return handle_.get();
}

HDC TCanvas::RequireHandle() const
{
    if (!dc_)
        throw Exception("Canvas does not allow drawing");
    return dc_;
}

void TCanvas::Polygon(std::span<const POINT> points)
{
    HDC dc = RequireHandle();
    ScopedSelect brush(dc, brush_.Handle());
    ScopedSelect pen(dc, pen_.Handle());
    ::Polygon(dc, points.data(), static_cast<int>(points.size()));
}

void TCanvas::Polyline(std::span<const POINT> points)
{
    HDC dc = RequireHandle();
    ScopedSelect pen(dc, pen_.Handle());
    ::Polyline(dc, points.data(), static_cast<int>(points.size()));
}

void TCanvas::Ellipse(int X1, int Y1, int X2, int Y2)
{
    HDC dc = RequireHandle();
    ScopedSelect brush(dc, brush_.Handle());
    ScopedSelect pen(dc, pen_.Handle());
    ::Ellipse(dc, X1, Y1, X2, Y2);
}

void TCanvas::Rectangle(int X1, int Y1, int X2, int Y2)
{
    HDC dc = RequireHandle();
    ScopedSelect brush(dc, brush_.Handle());
    ScopedSelect pen(dc, pen_.Handle());
    ::Rectangle(dc, X1, Y1, X2, Y2);
}

void TCanvas::FillRect(const RECT& rect)
{
    HDC dc = RequireHandle();
    if (brush_.Style() == bsClear)
        return;
    ::FillRect(dc, &rect, brush_.Handle());
}

void TCanvas::CopyRect(const RECT& dest, TCanvas& source, const RECT& sourceRect)
{
    HDC dc = RequireHandle();
    HDC from = source.RequireHandle();
    const int w = dest.right - dest.left;
    const int h = dest.bottom - dest.top;
    const int sw = sourceRect.right - sourceRect.left;
    const int sh = sourceRect.bottom - sourceRect.top;
    if (w == sw && h == sh)
        BitBlt(dc, dest.left, dest.top, w, h, from, sourceRect.left, sourceRect.top, SRCCOPY);
    else
        StretchBlt(dc, dest.left, dest.top, w, h, from, sourceRect.left, sourceRect.top, sw, sh, SRCCOPY);
}

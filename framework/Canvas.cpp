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

HBRUSH TBrush::Handle()
{
    if (style_ == bsClear)
        return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    const COLORREF rgb = ColorToRGB(color_);
    HBRUSH brush = objects_.Get(rgb, [&] { return CreateSolidBrush(rgb); });
    if (!brush)
        RaiseOutOfResources();
    return brush;
}

HPEN TPen::Handle()
{
    if (style_ == psClear)
        return static_cast<HPEN>(GetStockObject(NULL_PEN));
    const Key key{ColorToRGB(color_), width_};
    HPEN pen = objects_.Get(key, [&] { return CreatePen(PS_SOLID, key.width, key.color); });
    if (!pen)
        RaiseOutOfResources();
    return pen;
}

void TCanvas::SetHandle(HDC dc)
{
    if (dc == dc_)
        return;
    Deselect();
    dc_ = dc;
}

void TCanvas::Deselect()
{
    brushSelection_.reset();
    penSelection_.reset();
}

HDC TCanvas::RequireHandle() const
{
    if (!dc_)
        throw Exception("Canvas does not allow drawing");
    return dc_;
}

void TCanvas::Use(UINT type, HGDIOBJ object, ScopedSelect& selection)
{
    // Somebody may have selected another object into the DC meanwhile.
    if (GetCurrentObject(dc_, type) == object)
        return;
    if (selection)
        SelectObject(dc_, object);
    else
        selection = ScopedSelect(dc_, object);
}

HDC TCanvas::UseBrush()
{
    HDC dc = RequireHandle();
    Use(OBJ_BRUSH, brush_.Handle(), brushSelection_);
    return dc;
}

HDC TCanvas::UsePen()
{
    HDC dc = RequireHandle();
    Use(OBJ_PEN, pen_.Handle(), penSelection_);
    return dc;
}

void TCanvas::Polygon(std::span<const POINT> points)
{
    UseBrush();
    ::Polygon(UsePen(), points.data(), static_cast<int>(points.size()));
}

void TCanvas::Polyline(std::span<const POINT> points)
{
    ::Polyline(UsePen(), points.data(), static_cast<int>(points.size()));
}

void TCanvas::Ellipse(int X1, int Y1, int X2, int Y2)
{
    UseBrush();
    ::Ellipse(UsePen(), X1, Y1, X2, Y2);
}

void TCanvas::Rectangle(int X1, int Y1, int X2, int Y2)
{
    UseBrush();
    ::Rectangle(UsePen(), X1, Y1, X2, Y2);
}

void TCanvas::FillRect(const RECT& rect)
{
    if (brush_.Style() == bsClear) {
        RequireHandle();
        return;
    }
    // Selected like every brush the canvas uses, so that the cache never
    // frees the one still in the DC.
    ::FillRect(UseBrush(), &rect, brush_.Handle());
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

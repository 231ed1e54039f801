// The drawing calls of one paint of the segment display, recorded once from
// its drawing core and replayed with nothing but GDI: the least any program
// can do to put the same picture into a bitmap.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

#include "framework/Canvas.h"
#include "lcd/LCDTypes.h"

// The GDI calls of one paint into the off-screen bitmap, with every brush and
// pen made once up front and selected only where the next shape needs
// another one.
class PaintReplay {
public:
    // Records what the drawing core draws for fields on a client area of
    // width x height with the background colour background. fields is left
    // as a paint leaves it (LastValue takes Value).
    PaintReplay(LCDFields& fields, std::int32_t width, std::int32_t height, TColor background);
    PaintReplay(const PaintReplay&) = delete;
    PaintReplay& operator=(const PaintReplay&) = delete;

    // Replays every call onto dc (the bitmap's memory DC), then leaves the
    // DC's own brush and pen selected.
    void Draw(HDC dc) const;

    // Runs the drawing core alone, as the recording did, on a canvas that
    // draws nothing: what the paint costs besides GDI.
    static void DrawNothing(LCDFields& fields, std::int32_t width, std::int32_t height, TColor background);

    std::size_t Calls() const { return steps_.size(); }
    std::size_t Shapes() const { return shapes_; }

private:
    enum class Op : std::uint8_t { SelectBrush, SelectPen, Polygon, Polyline, Ellipse, Rectangle, Fill };
    struct Step {
        Op op;
        HGDIOBJ object;       // SelectBrush, SelectPen, Fill
        std::uint32_t first;  // Polygon, Polyline: into points_
        std::uint32_t count;
        RECT box;             // Ellipse, Rectangle, Fill
    };
    friend class PaintRecorder;

    HBRUSH Brush(COLORREF color);
    HPEN Pen(COLORREF color);

    std::vector<Step> steps_;
    std::vector<POINT> points_;
    std::vector<std::pair<COLORREF, GdiObject<HBRUSH>>> brushes_;  // owned
    std::vector<std::pair<COLORREF, GdiObject<HPEN>>> pens_;        // owned
    std::size_t shapes_ = 0;
};

// What the segment drawing needs of a canvas, without Windows: the control
// supplies one over GDI, tests one that records.
#pragma once

#include <cstdint>
#include <span>

#include "framework/core/Color.h"

struct SegmentPoint {
    std::int32_t X;
    std::int32_t Y;
    friend bool operator==(const SegmentPoint&, const SegmentPoint&) = default;
};

struct SegmentRect {
    std::int32_t Left;
    std::int32_t Top;
    std::int32_t Right;
    std::int32_t Bottom;
    friend bool operator==(const SegmentRect&, const SegmentRect&) = default;
};

enum class SegmentBrushStyle : std::uint8_t { Solid, Clear };

// Shapes are filled with the brush and edged with the pen, as GDI does.
class SegmentCanvas {
public:
    virtual ~SegmentCanvas() = default;

    virtual void SetBrushColor(TColor color) = 0;
    virtual void SetBrushStyle(SegmentBrushStyle style) = 0;
    virtual void SetPenColor(TColor color) = 0;

    virtual void Polygon(std::span<const SegmentPoint> points) = 0;
    virtual void Polyline(std::span<const SegmentPoint> points) = 0;
    virtual void Ellipse(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2) = 0;
    virtual void Rectangle(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2) = 0;
    virtual void FillRect(const SegmentRect& rect) = 0;
    // Copies source's rectangle onto the same-sized dest of this canvas.
    virtual void CopyRect(const SegmentRect& dest, SegmentCanvas& source, const SegmentRect& sourceRect) = 0;
};

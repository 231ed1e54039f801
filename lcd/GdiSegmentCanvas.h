// The segment drawing's canvas over a framework TCanvas (GDI).
#pragma once

#include "framework/Canvas.h"
#include "lcd/SegmentCanvas.h"

class GdiSegmentCanvas : public SegmentCanvas {
public:
    explicit GdiSegmentCanvas(TCanvas* canvas = nullptr) : canvas_(canvas) {}

    TCanvas* Canvas() const { return canvas_; }
    void SetCanvas(TCanvas* canvas) { canvas_ = canvas; }

    void SetBrushColor(TColor color) override;
    void SetBrushStyle(SegmentBrushStyle style) override;
    void SetPenColor(TColor color) override;
    void Polygon(std::span<const SegmentPoint> points) override;
    void Polyline(std::span<const SegmentPoint> points) override;
    void Ellipse(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2) override;
    void Rectangle(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2) override;
    void FillRect(const SegmentRect& rect) override;
    // The source must be a GdiSegmentCanvas too.
    void CopyRect(const SegmentRect& dest, SegmentCanvas& source, const SegmentRect& sourceRect) override;

private:
    TCanvas& Target() const;

    TCanvas* canvas_;  // not owned
};

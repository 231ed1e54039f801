// Test doubles for the segment painter: a canvas that writes every call to a
// shared log, and a host with a hand-driven clock.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "lcd/LCDPaintHost.h"
#include "lcd/SegmentCanvas.h"

using CallLog = std::vector<std::string>;

inline std::string Hex(TColor c)
{
    char text[16];
    std::snprintf(text, sizeof text, "%06X", static_cast<unsigned>(c));
    return text;
}

inline std::string Box(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2)
{
    return "(" + std::to_string(x1) + "," + std::to_string(y1) + ")-(" + std::to_string(x2) + "," +
           std::to_string(y2) + ")";
}

class RecordingCanvas : public SegmentCanvas {
public:
    RecordingCanvas(std::string name, CallLog& log) : name_(std::move(name)), log_(log) {}

    void SetBrushColor(TColor color) override { Log("brush " + Hex(color)); }
    void SetBrushStyle(SegmentBrushStyle style) override
    {
        Log(style == SegmentBrushStyle::Solid ? "solid" : "clear");
    }
    void SetPenColor(TColor color) override { Log("pen " + Hex(color)); }
    void Polygon(std::span<const SegmentPoint> points) override { Log("polygon" + Points(points)); }
    void Polyline(std::span<const SegmentPoint> points) override { Log("polyline" + Points(points)); }
    void Ellipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override
    {
        Log("ellipse " + Box(x1, y1, x2, y2));
    }
    void Rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override
    {
        Log("rectangle " + Box(x1, y1, x2, y2));
    }
    void FillRect(const SegmentRect& r) override { Log("fill " + Box(r.Left, r.Top, r.Right, r.Bottom)); }
    void CopyRect(const SegmentRect& dest, SegmentCanvas& source, const SegmentRect&) override
    {
        Log("copy from " + static_cast<RecordingCanvas&>(source).name_ + " " +
            Box(dest.Left, dest.Top, dest.Right, dest.Bottom));
    }

    // Makes the next drawing call raise.
    bool FailNextShape = false;

private:
    static std::string Points(std::span<const SegmentPoint> points)
    {
        std::string text;
        for (const SegmentPoint& p : points)
            text += " (" + std::to_string(p.X) + "," + std::to_string(p.Y) + ")";
        return text;
    }
    void Log(const std::string& entry)
    {
        if (FailNextShape && entry.rfind("polygon", 0) == 0) {
            FailNextShape = false;
            throw std::runtime_error("canvas failed");
        }
        log_.push_back(name_ == "buffer" ? entry : name_ + ": " + entry);
    }

    std::string name_;
    CallLog& log_;
};

// The clock moves only when told: TickStep at every reading, PumpStep at
// every pumped message round.
class FakePaintHost : public LCDPaintHost {
public:
    std::int32_t W = 92;
    std::int32_t H = 34;
    TColor Background = clBlack;
    bool Designing = false;
    bool FailBuffer = false;
    std::uint32_t Now = 1000;
    std::uint32_t TickStep = 0;
    std::uint32_t PumpStep = 1;
    std::function<void()> OnPump;
    int RandomCalls = 0;
    std::int32_t NextRandom = 0;

    CallLog Log;
    RecordingCanvas Control{"control", Log};
    RecordingCanvas Buffer{"buffer", Log};

    std::int32_t Width() const override { return W; }
    std::int32_t Height() const override { return H; }
    SegmentRect ClientRect() const override { return SegmentRect{0, 0, W, H}; }
    TColor Color() const override { return Background; }
    bool IsDesigning() const override { return Designing; }
    SegmentCanvas& ControlCanvas() override { return Control; }
    SegmentCanvas& MakeBackBuffer() override
    {
        Log.push_back("make buffer");
        if (FailBuffer)
            throw std::runtime_error("no bitmap");
        return Buffer;
    }
    void FreeBackBuffer() noexcept override { Log.push_back("free buffer"); }
    std::uint32_t TickCount() override
    {
        const std::uint32_t t = Now;
        Now += TickStep;
        return t;
    }
    void ProcessMessages() override
    {
        Log.push_back("pump");
        Now += PumpStep;
        if (OnPump)
            OnPump();
    }
    std::int32_t Random(std::int32_t) override
    {
        ++RandomCalls;
        return NextRandom;
    }
};

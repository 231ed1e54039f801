// What a paint of the segment display needs from the control around it:
// its size and colour, its canvases, the clock, the message pump and the
// random generator. The control implements it over Windows; tests fake it.
#pragma once

#include <cstdint>

#include "framework/core/Color.h"
#include "lcd/SegmentCanvas.h"

class LCDPaintHost {
public:
    virtual ~LCDPaintHost() = default;

    virtual std::int32_t Width() const = 0;
    virtual std::int32_t Height() const = 0;
    virtual SegmentRect ClientRect() const = 0;
    virtual TColor Color() const = 0;
    virtual bool IsDesigning() const = 0;

    // The control's own canvas, bound to the paint DC.
    virtual SegmentCanvas& ControlCanvas() = 0;
    // Makes the off-screen bitmap if there is none and sizes it to the client
    // area, width first; raises when the system refuses.
    virtual SegmentCanvas& MakeBackBuffer() = 0;
    // The paint is done with the off-screen bitmap, if any: the host frees it
    // or keeps it for the next paint.
    virtual void FreeBackBuffer() noexcept = 0;

    // Milliseconds, wrapping at 2^32.
    virtual std::uint32_t TickCount() = 0;
    virtual void ProcessMessages() = 0;
    // A whole number from 0 to range - 1.
    virtual std::int32_t Random(std::int32_t range) = 0;
};

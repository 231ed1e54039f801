// Where the cells of the segment display lie, computed once per drawing.
#pragma once

#include <cstdint>
#include <optional>

#include "lcd/LCDTypes.h"

// Pixels, computed in 64 bits so that no property value overflows; for any
// value whose 32-bit computation does not overflow the results are the same.
struct SegmentLayout {
    std::int64_t S;   // gap before each cell
    std::int64_t CW;  // cell width
    std::int64_t CH;  // cell height
    std::int64_t OX;  // inset of the horizontal bars
    std::int64_t OY;  // inset of the vertical bars
    std::int64_t HL;  // length of a horizontal bar
    std::int64_t VL;  // length of a vertical bar
    std::int64_t E;   // size of a decimal point
    std::int64_t SS;  // bar thickness, dot diameter
    std::int64_t P;   // dot pitch
    bool Dots;

    // Left edge of cell i, counted from 1.
    std::int64_t X0(std::int64_t i) const { return (i - 1) * (S + CW) + S; }
};

// None when the layout cannot be made: fewer than one cell, or in dot mode a
// dot pitch (SegmentSize + DotSpacing) below 1.
std::optional<SegmentLayout> ComputeLayout(const LCDFields& fields, std::int32_t Width, std::int32_t Height);

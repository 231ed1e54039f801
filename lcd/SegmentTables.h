// Which segments each character lights, and which segment kind each of the
// eight drawing steps draws for each animation style.
//
// Segment kinds: 1 top, 2 upper left, 3 upper right, 4 middle, 5 lower left,
// 6 lower right, 7 bottom, 8 colon.
#pragma once

#include <cstdint>

// Rows: '0'..'9' (0-9), '-' (10), ':' (11), 'A'..'Z' (12-37); column k-1 is
// kind k.
inline constexpr std::int32_t kSegmentRows = 38;
inline constexpr std::int32_t SegmentTable[kSegmentRows][8] = {
    {1, 1, 1, 0, 1, 1, 1, 0},  // 0
    {0, 0, 1, 0, 0, 1, 0, 0},  // 1
    {1, 0, 1, 1, 1, 0, 1, 0},  // 2
    {1, 0, 1, 1, 0, 1, 1, 0},  // 3
    {0, 1, 1, 1, 0, 1, 0, 0},  // 4
    {1, 1, 0, 1, 0, 1, 1, 0},  // 5
    {1, 1, 0, 1, 1, 1, 1, 0},  // 6
    {1, 0, 1, 0, 0, 1, 0, 0},  // 7
    {1, 1, 1, 1, 1, 1, 1, 0},  // 8
    {1, 1, 1, 1, 0, 1, 1, 0},  // 9
    {0, 0, 0, 1, 0, 0, 0, 0},  // -
    {0, 0, 0, 0, 0, 0, 0, 1},  // :
    {1, 1, 1, 1, 1, 1, 0, 0},  // A
    {0, 1, 0, 1, 1, 1, 1, 0},  // B
    {1, 1, 0, 0, 1, 0, 1, 0},  // C
    {0, 0, 1, 1, 1, 1, 1, 0},  // D
    {1, 1, 0, 1, 1, 0, 1, 0},  // E
    {1, 1, 0, 1, 1, 0, 0, 0},  // F
    {1, 1, 0, 1, 1, 1, 1, 0},  // G
    {0, 1, 0, 1, 1, 1, 0, 0},  // H
    {0, 0, 1, 0, 0, 1, 0, 0},  // I
    {0, 0, 1, 0, 0, 1, 1, 0},  // J
    {0, 1, 1, 1, 1, 1, 0, 0},  // K
    {0, 1, 0, 0, 1, 0, 1, 0},  // L
    {0, 0, 0, 1, 1, 1, 0, 0},  // M
    {0, 0, 0, 1, 1, 1, 0, 0},  // N
    {0, 0, 0, 1, 1, 1, 1, 0},  // O
    {1, 1, 1, 1, 1, 0, 0, 0},  // P
    {1, 1, 1, 1, 0, 1, 0, 0},  // Q
    {0, 0, 0, 1, 1, 0, 0, 0},  // R
    {1, 1, 0, 1, 0, 1, 1, 0},  // S
    {0, 1, 0, 1, 1, 0, 0, 0},  // T
    {0, 1, 1, 0, 1, 1, 1, 0},  // U
    {0, 1, 1, 0, 1, 1, 1, 0},  // V
    {0, 1, 1, 0, 1, 1, 1, 0},  // W
    {0, 1, 1, 1, 1, 1, 0, 0},  // X
    {0, 1, 1, 1, 0, 1, 0, 0},  // Y
    {1, 0, 1, 1, 1, 0, 1, 0},  // Z
};

// Row s-1 is animation style s (anSpiral, anUp, anDown, anLeft, anRight);
// column k-1 is the kind that step k draws. Style 0 uses the anDown row.
inline constexpr std::int32_t AnimationOrder[5][8] = {
    {8, 4, 2, 1, 3, 6, 7, 5},  // anSpiral
    {7, 6, 5, 8, 4, 3, 2, 1},  // anUp
    {1, 2, 3, 8, 4, 5, 6, 7},  // anDown
    {6, 3, 7, 8, 4, 1, 5, 2},  // anLeft
    {2, 5, 1, 8, 4, 7, 3, 6},  // anRight
};

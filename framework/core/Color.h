// TColor: an RGB value laid out as 0x00BBGGRR, or a system colour whose high
// byte is 0xFF and whose low byte is the COLOR_xxx index.
#pragma once

#include <cstdint>

using TColor = std::int32_t;

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clMaroon = 0x000080;
inline constexpr TColor clGreen = 0x008000;
inline constexpr TColor clNavy = 0x800000;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clLime = 0x00FF00;
inline constexpr TColor clYellow = 0x00FFFF;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clAqua = 0xFFFF00;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clGray = 0x808080;
inline constexpr TColor clSilver = 0xC0C0C0;

inline constexpr TColor clSystemColor = static_cast<TColor>(0xFF000000u);
inline constexpr TColor clBtnFace = clSystemColor | 15;  // COLOR_BTNFACE
inline constexpr TColor clWindow = clSystemColor | 5;    // COLOR_WINDOW
inline constexpr TColor clWindowText = clSystemColor | 8;
inline constexpr TColor clBtnText = clSystemColor | 18;  // COLOR_BTNTEXT

inline constexpr bool IsSystemColor(TColor c) { return (static_cast<std::uint32_t>(c) >> 24) == 0xFF; }

// The types the segment display shares with its drawing core.
//
//   TLCDAnimation   how a change of the text is animated
//   TLCDAbout       the About pseudo-property
//   TLCDChangeProc  the change event
//   LCDFields       the control's own state that a paint reads and writes
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "framework/core/Color.h"
#include "framework/core/Component.h"

enum TLCDAnimation : std::uint8_t { anNone, anSpiral, anUp, anDown, anLeft, anRight, anRandom };
enum TLCDAbout : std::uint8_t { abNone, abAbout };

using TLCDChangeProc = std::function<void(TObject* Sender, std::string OldValue, std::string NewValue)>;

class SegmentCanvas;

// The fields of TLCD99 that its paint uses, in their order of declaration
// and with their initial values. The paint reads each one when it reaches it,
// so a handler that runs during an animation wait sees its writes take effect.
struct LCDFields {
    TLCDAnimation Animation = anNone;
    std::int32_t AnimationDelay = 0;  // ms
    std::int32_t DigitNum = 4;
    std::int32_t DigitSpacing = 5;
    bool UseBuffer = false;  // the running paint draws off-screen
    bool DotDisplay = false;
    std::int32_t DotSpacing = 2;
    bool DoubleBuffer = true;
    std::int32_t GapX = 2;
    std::int32_t GapY = 2;
    bool AnimatePending = false;
    bool IsPainting = false;
    TColor OffColor = clBlack;
    std::string LastValue;  // Value as the last completed paint left it
    TColor OnColor = clLime;
    std::uint32_t PaintDuration = 0;  // ms
    bool Preview = false;
    std::int32_t SegmentSize = 2;
    std::string Value;
    SegmentCanvas* DrawCanvas = nullptr;  // not owned; set only during a paint
};

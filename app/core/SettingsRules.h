// The timer window's stored settings and the rules they obey, apart from
// the registry that holds them.
//
//   kProgramKey          the program's key below HKEY_CURRENT_USER
//   kSettingsSection     its subkey that holds the settings
//   TSettings            the ten settings, each starting at its default
//   TSettingSlot         one setting's value name and its place in TSettings
//   kLoadOrder           the settings in the order a load reads them
//   kSaveOrder           the order a save writes them, after the probe
//   kProbeName/Text      the value a save writes first, to see that it can
//   ProbeFailureMessage  what the user is told when that write fails
//   UsableBackground     the background colour as it is used and stored
//   ApplyColorRules      the corrections a load makes to the colours
//   SnapBufferFor        the snap distance for the border shown or not
//
// No Windows header: the rules are tested on their own.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "framework/core/Color.h"

inline constexpr char kProgramKey[] = "Software\\Velmora Corporation\\Pendrel";
inline constexpr char kSettingsSection[] = "Options";

// What a start with nothing stored uses.
struct TSettings {
    bool StayOnTop = true;
    bool ShowHours = true;
    bool ShowTimer2 = true;
    bool Transparent = false;
    bool ShowButtons = true;
    bool ShowBorder = true;
    TColor ColorDigit1 = 0x00FF00;  // green
    TColor ColorDigit2 = 0x00FFFF;  // yellow
    TColor ColorBack = 0x800000;    // navy
    std::int32_t DigitSize = 15;

    bool operator==(const TSettings&) const = default;
};

// A setting is stored as a boolean ("1" or "0") or as an integer (decimal
// text), by the type of its member.
struct TSettingSlot {
    std::string_view Name;
    std::variant<bool TSettings::*, std::int32_t TSettings::*> Member;
};

extern const std::array<TSettingSlot, 10> kLoadOrder;
// The booleans in another order than the load's: "ShowTimer2" last.
extern const std::array<TSettingSlot, 10> kSaveOrder;

// Written first by every save and read by nothing: when this write fails,
// the user learns that the registry refuses the program, once.
inline constexpr char kProbeName[] = "FirstTime";
inline constexpr char kProbeText[] = "first";
std::string ProbeFailureMessage(const std::string& keyPath);

// Black would be the colour of every unlit segment and of the transparent
// key at once; 1 (red 1) stands in for it.
constexpr TColor UsableBackground(TColor color)
{
    return color == 0 ? 1 : color;
}

// Digits that match the background would never show. Each rule runs once,
// in this order: an upper digit colour equal to the background turns green
// and the background black; then a lower one equal to the background as it
// now is turns green (not its default) and the background black; then a
// black background becomes 1.
void ApplyColorRules(TSettings& settings);

// The distance at which the moving window snaps to the screen's edges: a
// borderless window keeps close to them.
constexpr int SnapBufferFor(bool borderShown)
{
    return borderShown ? 20 : 2;
}

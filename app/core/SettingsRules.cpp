#include "app/core/SettingsRules.h"

const std::array<TSettingSlot, 10> kLoadOrder = {{
    {"StayOnTop", &TSettings::StayOnTop},
    {"ShowHours", &TSettings::ShowHours},
    {"ShowTimer2", &TSettings::ShowTimer2},
    {"Transparent", &TSettings::Transparent},
    {"ShowButtons", &TSettings::ShowButtons},
    {"ShowBorder", &TSettings::ShowBorder},
    {"ColorDigit1", &TSettings::ColorDigit1},
    {"ColorDigit2", &TSettings::ColorDigit2},
    {"ColorBack", &TSettings::ColorBack},
    {"DigitSize", &TSettings::DigitSize},
}};

const std::array<TSettingSlot, 10> kSaveOrder = {{
    {"StayOnTop", &TSettings::StayOnTop},
    {"ShowHours", &TSettings::ShowHours},
    {"Transparent", &TSettings::Transparent},
    {"ShowButtons", &TSettings::ShowButtons},
    {"ShowBorder", &TSettings::ShowBorder},
    {"ShowTimer2", &TSettings::ShowTimer2},
    {"ColorDigit1", &TSettings::ColorDigit1},
    {"ColorDigit2", &TSettings::ColorDigit2},
    {"ColorBack", &TSettings::ColorBack},
    {"DigitSize", &TSettings::DigitSize},
}};

std::string ProbeFailureMessage(const std::string& keyPath)
{
    return "Ostrevant is attempting to save your settings in the registry under the key HKEY_CURRENT_USER\\" +
           keyPath + ".  Perhaps an anti-virus program is disallowing legitimate use of the windows registry?";
}

void ApplyColorRules(TSettings& s)
{
    if (s.ColorDigit1 == s.ColorBack) {
        s.ColorDigit1 = 0x00FF00;
        s.ColorBack = 0;
    }
    if (s.ColorDigit2 == s.ColorBack) {
        s.ColorDigit2 = 0x00FF00;
        s.ColorBack = 0;
    }
    s.ColorBack = UsableBackground(s.ColorBack);
}

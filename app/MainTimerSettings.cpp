// The timer window's start-up and shut-down, and its settings in the
// registry.
#include <windows.h>

#include <array>
#include <cstdint>
#include <exception>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "app/MainTimer.h"
#include "app/ProgramKey.h"
#include "app/WinPlace.h"
#include "app/core/SettingsRules.h"
#include "framework/Application.h"
#include "framework/Dispatch.h"
#include "framework/MenuItem.h"
#include "framework/MessageDialogs.h"
#include "framework/Panel.h"
#include "framework/RegIniFile.h"
#include "framework/SpeedButton.h"
#include "framework/Timer.h"
#include "lcd/LCD99.h"

namespace {

std::string& CurrentProgramKey()
{
    static std::string key = kProgramKey;
    return key;
}

// A stored value of another type than text cannot be read: the registry
// class's error, which names it, is shown, and the value counts as not
// stored (nothing here), so that the load and the start-up go on to the
// end. The next save writes it as text again.
template <class F>
auto Readable(F read) -> std::optional<decltype(read())>
{
    try {
        return read();
    } catch (const ERegistryException&) {
        HandleException(std::current_exception());
        return std::nullopt;
    }
}

bool ReadSetting(const TRegIniFile& ini, std::string_view name, bool Default)
{
    return Readable([&] { return ini.ReadBool(kSettingsSection, std::string(name), Default); }).value_or(Default);
}

std::int32_t ReadSetting(const TRegIniFile& ini, std::string_view name, std::int32_t Default)
{
    return Readable([&] { return ini.ReadInteger(kSettingsSection, std::string(name), Default); }).value_or(Default);
}

void WriteSetting(TRegIniFile& ini, std::string_view name, bool value)
{
    ini.WriteBool(kSettingsSection, std::string(name), value);
}

void WriteSetting(TRegIniFile& ini, std::string_view name, std::int32_t value)
{
    ini.WriteInteger(kSettingsSection, std::string(name), value);
}

// Each option's setting and the menu item whose check mark holds it.
std::array<std::pair<bool TSettings::*, TMenuItem*>, 6> OptionMarks(TfrmMainTimer& f)
{
    return {{{&TSettings::StayOnTop, f.StayonTop1},
             {&TSettings::ShowHours, f.Showhours1},
             {&TSettings::ShowTimer2, f.ShowTimer21},
             {&TSettings::Transparent, f.Transparent1},
             {&TSettings::ShowButtons, f.Showbuttons1},
             {&TSettings::ShowBorder, f.ShowBorder1}}};
}

}  // namespace

const std::string& ProgramKey()
{
    return CurrentProgramKey();
}

std::string SetProgramKey(std::string key)
{
    return std::exchange(CurrentProgramKey(), std::move(key));
}

// Runs once the layout is loaded, before the window first shows: brings it
// from the layout's values to its working state. The order matters: the
// key comes before anything reads it, the options are applied from the
// marks just loaded, and the background colour goes everywhere after them,
// whatever they gave the strips. "Show Both Timers" and the lower display's
// digit size are the resize handler's, when the window first shows.
void TfrmMainTimer::FormCreate(TObject*)
{
    State1 = tsReset;
    State2 = tsReset;
    // Start and pause take turns at the top of each strip.
    btPause1->SetLeft(btStart1->Left());
    btPause1->SetTop(btStart1->Top());
    btPause2->SetLeft(btStart2->Left());
    btPause2->SetTop(btStart2->Top());
    // The window's contents follow a move or a resize, for the whole session.
    SystemParametersInfoW(SPI_SETDRAGFULLWINDOWS, 1, nullptr, 0);
    WinPlace1->SetIniFileName(ProgramKey());
    // The item stays, hidden: its mark is loaded, applied and saved all the same.
    if (!TransparencySupported())
        Transparent1->SetVisible(false);

    // A first start opens in the middle of the screen.
    std::optional<std::string> placement = Readable([this] {
        const TRegIniFile ini(WinPlace1->IniFileName());
        return ini.ReadString(WinPlace1->Section(), WinPlace1->Identifier(), "");
    });
    if (!placement || placement->empty())
        SetPosition(poScreenCenter);

    LoadSettings();
    StayonTop1Click(this);
    Showhours1Click(this);
    Transparent1Click(this);
    Showbuttons1Click(this);
    ShowBorder1Click(this);

    SetTransparentColorValue(ColorBack);
    ShowBackground();
    Timer1->SetEnabled(true);

    try {
        WinPlace1->RestorePlacement();
    } catch (const ERegistryException&) {
        // An unreadable placement was shown above already; it counts as
        // none here too.
        if (placement)
            HandleException(std::current_exception());
    }
}

// Runs when the window is freed at the end of the program, its window still
// there for the placement to be read.
void TfrmMainTimer::FormDestroy(TObject*)
{
    SaveSettings();
    WinPlace1->SavePlacement();
}

bool TfrmMainTimer::TransparencySupported()
{
    return Win32Platform == VER_PLATFORM_WIN32_NT && Win32MajorVersion >= 5;
}

// Reads every setting, with its default where none is stored, into the
// option marks (no handler runs), the colours and the upper display's digit
// size; the lower display takes that size at the next resize.
void TfrmMainTimer::LoadSettings()
{
    const TRegIniFile ini(WinPlace1->IniFileName());
    TSettings s;
    for (const TSettingSlot& slot : kLoadOrder)
        std::visit([&](auto member) { s.*member = ReadSetting(ini, slot.Name, s.*member); }, slot.Member);

    for (const auto& [setting, item] : OptionMarks(*this))
        item->SetChecked(s.*setting);
    // Unchecked: a size of 0 or less reaches the display as stored.
    LCD1->SetSegmentSize(s.DigitSize);
    SetSnapBuffer(SnapBufferFor(ShowBorder1->Checked()));

    ApplyColorRules(s);
    ColorDigit1 = s.ColorDigit1;
    ColorDigit2 = s.ColorDigit2;
    ColorBack = s.ColorBack;
    LCD1->SetOnColor(ColorDigit1);
    LCD2->SetOnColor(ColorDigit2);
    LCD1->SetColor(ColorBack);
    for (TControl* c : std::initializer_list<TControl*>{Panel1, Panel2, this})
        c->SetColor(ColorBack);
}

// Writes every setting as it stands now. The first write tells whether the
// registry takes the program's writes at all; a later failure ends the save
// with the registry's error, the values before it written.
void TfrmMainTimer::SaveSettings()
{
    TSettings s;
    for (const auto& [setting, item] : OptionMarks(*this))
        s.*setting = item->Checked();
    s.ColorDigit1 = ColorDigit1;
    s.ColorDigit2 = ColorDigit2;
    s.ColorBack = ColorBack;
    s.DigitSize = LCD1->SegmentSize();

    TRegIniFile ini(WinPlace1->IniFileName());
    try {
        ini.WriteString(kSettingsSection, kProbeName, kProbeText);
    } catch (const std::exception&) {
        MessageDlg(ProbeFailureMessage(ini.FileName()), mtError, mbOK);
    }
    for (const TSettingSlot& slot : kSaveOrder)
        std::visit([&](auto member) { WriteSetting(ini, slot.Name, s.*member); }, slot.Member);
}

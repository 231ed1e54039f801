#include "app/WinPlace.h"

#include <windows.h>

#include "app/core/PlacementText.h"
#include "framework/Application.h"
#include "framework/Form.h"
#include "framework/RegIniFile.h"
#include "framework/WinControl.h"
#include "framework/rtl/SysUtils.h"

namespace {

// The stored record's length field; the text keeps the fields after it.
static_assert(sizeof(WINDOWPLACEMENT) == 44);

// The owner's window, made now if it has none yet; none for an owner that is
// no window (the system calls then fail on the null handle).
HWND OwnerWindow(TComponent* owner)
{
    auto* control = dynamic_cast<TWinControl*>(owner);
    return control ? control->Handle() : nullptr;
}

// The framework minimises the application's own window (the one with the
// taskbar button) instead of its main window, whose show state stays normal.
bool ApplicationMinimised(TComponent* owner)
{
    return Application && owner && Application->MainForm() == owner && IsIconic(Application->Handle());
}

}  // namespace

TWinPlace::TWinPlace(TComponent* AOwner)
    : TComponent(AOwner),
      iniFileName_("WinPlace.INI"),
      identifier_(AOwner ? AOwner->Name() : std::string()),
      delimiter_(" ")
{
    if (!IsDesigning())
        section_ = ExeFileName();
}

void TWinPlace::SavePlacement()
{
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    if (!GetWindowPlacement(OwnerWindow(Owner()), &placement))
        throw EAbort("TWinPlace: Unable to retrieve window placement");
    if (placement.showCmd == SW_SHOWNORMAL && ApplicationMinimised(Owner()))
        placement.showCmd = SW_SHOWMINIMIZED;

    TRegIniFile ini(IniFileName());
    std::string text;
    for (const LONG field : {static_cast<LONG>(placement.flags), static_cast<LONG>(placement.showCmd),
                             placement.ptMinPosition.x, placement.ptMinPosition.y, placement.ptMaxPosition.x,
                             placement.ptMaxPosition.y, placement.rcNormalPosition.left,
                             placement.rcNormalPosition.top, placement.rcNormalPosition.right,
                             placement.rcNormalPosition.bottom})
        text = AddPlacementNumber(text, field);
    ini.WriteString(Section(), Identifier(), text);
}

void TWinPlace::RestorePlacement()
{
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    TRegIniFile ini(IniFileName());
    std::string text = ini.ReadString(Section(), Identifier(), "");

    // Field by field in the stored order; the show state defaults to normal.
    placement.flags = static_cast<UINT>(ReadNextNumber(text, 0));
    placement.showCmd = static_cast<UINT>(ReadNextNumber(text, SW_SHOWNORMAL));
    placement.ptMinPosition.x = ReadNextNumber(text, 0);
    placement.ptMinPosition.y = ReadNextNumber(text, 0);
    placement.ptMaxPosition.x = ReadNextNumber(text, 0);
    placement.ptMaxPosition.y = ReadNextNumber(text, 0);
    placement.rcNormalPosition.left = ReadNextNumber(text, 0);
    placement.rcNormalPosition.top = ReadNextNumber(text, 0);
    placement.rcNormalPosition.right = ReadNextNumber(text, 0);
    placement.rcNormalPosition.bottom = ReadNextNumber(text, 0);

    // Nothing stored (or no width): the window keeps its place. The system's
    // answer is not looked at.
    if (placement.rcNormalPosition.right > placement.rcNormalPosition.left)
        SetWindowPlacement(OwnerWindow(Owner()), &placement);
}

std::int32_t TWinPlace::ReadNextNumber(std::string& S, std::int32_t Default) const
{
    return ::ReadNextNumber(S, Default, Delimiter());
}

std::string TWinPlace::AddPlacementNumber(const std::string& S, std::int32_t Number) const
{
    return ::AddPlacementNumber(S, Number, Delimiter());
}

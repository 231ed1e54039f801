#include "app/WinPlace.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>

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

// A stored show state that would leave the window hidden (SW_HIDE, or a number
// that is no show state at all) would run the program with nothing to click.
UINT ShownState(UINT showCmd)
{
    return showCmd == SW_HIDE || showCmd > SW_MAX ? SW_SHOWNORMAL : showCmd;
}

// One edge and the length from it along one axis. In 64 bits: stored edges
// may lie anywhere in 32 bits, so their differences and sums need more.
struct Span {
    std::int64_t start;
    std::int64_t length;
};

LONG ToLong(std::int64_t n)
{
    return static_cast<LONG>(std::clamp<std::int64_t>(n, INT32_MIN, INT32_MAX));
}

RECT RectOf(Span x, Span y)
{
    return RECT{ToLong(x.start), ToLong(y.start), ToLong(x.start + x.length), ToLong(y.start + y.length)};
}

// A length of zero or less takes `fallback`; the result lies between the
// system's smallest window and the room the work area has, and is the stored
// length itself whenever that already does.
std::int64_t UsableLength(std::int64_t length, std::int64_t fallback, std::int64_t smallest, std::int64_t room)
{
    return std::clamp(length > 0 ? length : fallback, std::min(smallest, room), room);
}

// The span moved, as little as it takes, to lie wholly between lo and hi
// (its length is at most hi - lo).
Span Inside(Span s, std::int64_t lo, std::int64_t hi)
{
    return Span{std::clamp(s.start, lo, hi - s.length), s.length};
}

// Where workspace coordinates start on the screen. A placement's coordinates
// are counted from the primary monitor's work area, not from the screen,
// except for tool windows and child windows.
POINT WorkspaceOrigin(HWND wnd)
{
    const LONG_PTR style = GetWindowLongPtrW(wnd, GWL_STYLE);
    const LONG_PTR exStyle = GetWindowLongPtrW(wnd, GWL_EXSTYLE);
    if ((style & WS_CHILD) || (exStyle & WS_EX_TOOLWINDOW))
        return POINT{0, 0};
    MONITORINFO primary{};
    primary.cbSize = sizeof primary;
    if (!GetMonitorInfoW(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &primary))
        return POINT{0, 0};
    return POINT{primary.rcWork.left - primary.rcMonitor.left, primary.rcWork.top - primary.rcMonitor.top};
}

// The stored normal rectangle (right greater than left) brought onto the
// nearest monitor's work area at a usable size: each length at least the
// system's smallest window and at most the work area, a height of zero or
// less taking the window's present one. A rectangle that already meets some
// of the work area at a usable size is kept as it is; one that had to change
// is moved, as little as it takes, to lie wholly inside the work area.
RECT OnScreen(HWND wnd, const RECT& normal)
{
    const POINT origin = WorkspaceOrigin(wnd);
    const Span x{std::int64_t{normal.left} + origin.x, std::int64_t{normal.right} - normal.left};
    const Span y{std::int64_t{normal.top} + origin.y, std::int64_t{normal.bottom} - normal.top};
    const RECT screen = RectOf(x, Span{y.start, std::max<std::int64_t>(y.length, 1)});

    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (!GetMonitorInfoW(MonitorFromRect(&screen, MONITOR_DEFAULTTONEAREST), &monitor))
        return normal;
    const RECT& work = monitor.rcWork;
    if (work.right <= work.left || work.bottom <= work.top)
        return normal;

    WINDOWPLACEMENT present{};
    present.length = sizeof present;
    const std::int64_t presentHeight = GetWindowPlacement(wnd, &present)
        ? std::int64_t{present.rcNormalPosition.bottom} - present.rcNormalPosition.top
        : 0;
    const Span usableX{x.start, UsableLength(x.length, x.length, GetSystemMetrics(SM_CXMINTRACK),
                                             std::int64_t{work.right} - work.left)};
    const Span usableY{y.start, UsableLength(y.length, presentHeight, GetSystemMetrics(SM_CYMINTRACK),
                                             std::int64_t{work.bottom} - work.top)};
    RECT meets{};
    if (usableX.length == x.length && usableY.length == y.length && IntersectRect(&meets, &screen, &work))
        return normal;

    const RECT mended = RectOf(Inside(usableX, work.left, work.right), Inside(usableY, work.top, work.bottom));
    return RECT{mended.left - origin.x, mended.top - origin.y, mended.right - origin.x, mended.bottom - origin.y};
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

    // Nothing stored (or no width): the window keeps its place. Otherwise it
    // comes back shown and on a screen, the minimised and maximised positions
    // as stored. The system's answer is not looked at.
    if (placement.rcNormalPosition.right > placement.rcNormalPosition.left) {
        const HWND wnd = OwnerWindow(Owner());
        placement.showCmd = ShownState(placement.showCmd);
        placement.rcNormalPosition = OnScreen(wnd, placement.rcNormalPosition);
        SetWindowPlacement(wnd, &placement);
    }
}

std::int32_t TWinPlace::ReadNextNumber(std::string& S, std::int32_t Default) const
{
    return ::ReadNextNumber(S, Default, Delimiter());
}

std::string TWinPlace::AddPlacementNumber(const std::string& S, std::int32_t Number) const
{
    return ::AddPlacementNumber(S, Number, Delimiter());
}

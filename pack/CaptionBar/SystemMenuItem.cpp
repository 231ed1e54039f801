/*
 * Keeps one command and up to two separator lines in a window's system menu, all addressed by ids
 * that the item draws from a process-wide pool when built and gives back when destroyed. Apply
 * runs Remove first, so that repeated calls leave no second copy, then inserts line, command and
 * line from one running index. A null or dead window is passed over.
 */
#include "pack/CaptionBar/SystemMenuItem.h"

#include <set>
#include <stdexcept>

#include "framework/WinText.h"

namespace {

// Our ids: from 0x8000 up in steps of 16, under the system's own (0xF000
// and above). Separators take ids too, so that they can be found again.
constexpr UINT kFirstCommand = 0x8000;
constexpr UINT kEndCommand = 0xF000;
constexpr UINT kStep = 0x10;

std::set<UINT>& CommandsInUse()
{
    static std::set<UINT> used;
    return used;
}

// The lowest free id goes first: a first item gets 0x8000, 0x8010 and 0x8020. The range holds 1792
// ids, enough for 597 items of three at once.
UINT TakeCommand()
{
    auto& used = CommandsInUse();
    for (UINT id = kFirstCommand; id < kEndCommand; id += kStep)
        if (used.insert(id).second)
            return id;
    throw std::runtime_error("no system menu command id left");
}

void GiveBack(UINT id)
{
    CommandsInUse().erase(id);
}

HMENU SystemMenuOf(HWND hwnd)
{
    // FALSE asks for the window's own menu, which may be changed; TRUE would reset it to the
    // system's.
    return hwnd && IsWindow(hwnd) ? GetSystemMenu(hwnd, FALSE) : nullptr;
}

void InsertAt(HMENU menu, UINT index, MENUITEMINFOW& info)
{
    info.cbSize = sizeof info;
    InsertMenuItemW(menu, index, TRUE, &info);
}

void InsertSeparator(HMENU menu, UINT index, UINT id)
{
    MENUITEMINFOW info{};
    info.fMask = MIIM_FTYPE | MIIM_ID;
    info.fType = MFT_SEPARATOR;
    info.wID = id;
    InsertAt(menu, index, info);
}

}  // namespace

TSystemMenuItem::TSystemMenuItem()
    : command_(TakeCommand()), separatorBeforeId_(TakeCommand()), separatorAfterId_(TakeCommand())
{
}

TSystemMenuItem::~TSystemMenuItem()
{
    GiveBack(command_);
    GiveBack(separatorBeforeId_);
    GiveBack(separatorAfterId_);
}

void TSystemMenuItem::Remove(HWND hwnd) const
{
    HMENU menu = SystemMenuOf(hwnd);
    if (!menu)
        return;
    for (UINT id : {command_, separatorBeforeId_, separatorAfterId_})
        DeleteMenu(menu, id, MF_BYCOMMAND);
}

void TSystemMenuItem::Apply(HWND hwnd) const
{
    HMENU menu = SystemMenuOf(hwnd);
    if (!menu)
        return;
    Remove(hwnd);
    // Counted after Remove, so the item's old entries do not shift the place. With seven entries
    // left, positions -1 and 9 both give index 7, the end.
    const int count = GetMenuItemCount(menu);
    UINT index = (position_ < 0 || position_ > count) ? static_cast<UINT>(count) : static_cast<UINT>(position_);
    if (separatorBefore_)
        InsertSeparator(menu, index++, separatorBeforeId_);
    std::wstring text = Widen(caption_);
    MENUITEMINFOW info{};
    info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_STATE | MIIM_STRING;
    info.fType = MFT_STRING;
    info.fState = checked_ ? MFS_CHECKED : MFS_UNCHECKED;
    info.wID = command_;
    info.dwTypeData = text.data();
    InsertAt(menu, index++, info);
    if (separatorAfter_)
        InsertSeparator(menu, index, separatorAfterId_);
}

void TSystemMenuItem::ApplyChecked(HWND hwnd) const
{
    if (HMENU menu = SystemMenuOf(hwnd))
        CheckMenuItem(menu, command_, MF_BYCOMMAND | (checked_ ? MF_CHECKED : MF_UNCHECKED));
}

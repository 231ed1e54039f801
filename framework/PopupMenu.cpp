#include "framework/PopupMenu.h"

#include <algorithm>
#include <string>

#include "framework/Dispatch.h"
#include "framework/ImageList.h"
#include "framework/UniqueHandle.h"
#include "framework/UtilWindow.h"
#include "framework/WinControl.h"
#include "framework/WinText.h"

namespace {

std::vector<TPopupMenu*>& LiveMenus()
{
    static std::vector<TPopupMenu*> menus;
    return menus;
}

struct MenuFree {
    void operator()(HMENU menu) const { DestroyMenu(menu); }
};
// Destroying a menu destroys its sub-menus too.
using OwnedMenu = UniqueHandle<HMENU, MenuFree>;

UINT AnimationFlags(TMenuAnimation animation)
{
    if (animation & maNone)
        return TPM_NOANIMATION;
    UINT flags = 0;
    if (animation & maLeftToRight)
        flags |= TPM_HORPOSANIMATION;
    if (animation & maRightToLeft)
        flags |= TPM_HORNEGANIMATION;
    if (animation & maTopToBottom)
        flags |= TPM_VERPOSANIMATION;
    if (animation & maBottomToTop)
        flags |= TPM_VERNEGANIMATION;
    return flags;
}

bool ThreadHasForeground()
{
    return GetWindowThreadProcessId(GetForegroundWindow(), nullptr) == GetCurrentThreadId();
}

// Whether the component, or one of its owners, is the control whose window
// this is.
bool OwnedByWindow(TComponent* component, HWND window)
{
    for (TComponent* c = component; c; c = c->Owner())
        if (auto* control = dynamic_cast<TWinControl*>(c); control && control->HandleAllocated() &&
                                                           control->Handle() == window)
            return true;
    return false;
}

TShiftState HeldModifiers()
{
    TShiftState shift = 0;
    if (GetKeyState(VK_SHIFT) < 0)
        shift |= ssShift;
    if (GetKeyState(VK_CONTROL) < 0)
        shift |= ssCtrl;
    if (GetKeyState(VK_MENU) < 0)
        shift |= ssAlt;
    return shift;
}

}  // namespace

TPopupMenu::TPopupMenu(TComponent* AOwner) : TComponent(AOwner), items_(std::make_unique<TMenuItem>(nullptr))
{
    LiveMenus().push_back(this);
}

TPopupMenu::~TPopupMenu()
{
    auto& menus = LiveMenus();
    menus.erase(std::remove(menus.begin(), menus.end(), this), menus.end());
}

const std::vector<TPopupMenu*>& TPopupMenu::Menus()
{
    return LiveMenus();
}

HMENU TPopupMenu::BuildMenu(const TMenuItem& parent, std::vector<TMenuItem*>& commands) const
{
    HMENU menu = CreatePopupMenu();
    // An image and a check mark share one column: no item has both.
    MENUINFO style{};
    style.cbSize = sizeof style;
    style.fMask = MIM_STYLE;
    style.dwStyle = MNS_CHECKORBMP;
    SetMenuInfo(menu, &style);
    for (int i = 0; i < parent.Count(); ++i) {
        TMenuItem* item = parent.Items(i);
        if (!item->Visible())
            continue;
        if (item->IsLine()) {
            AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
            continue;
        }
        std::wstring text = Widen(item->Caption());
        if (const std::string keys = ShortCutToText(item->ShortCut()); !keys.empty())
            text += L"\t" + Widen(keys);

        MENUITEMINFOW info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_STRING | MIIM_STATE | MIIM_DATA | MIIM_ID;
        info.dwTypeData = text.data();
        info.fState = item->Checked() ? MFS_CHECKED : MFS_UNCHECKED;
        info.dwItemData = reinterpret_cast<ULONG_PTR>(item);
        if (item->Count() > 0) {
            info.fMask |= MIIM_SUBMENU;
            info.hSubMenu = BuildMenu(*item, commands);
        } else {
            commands.push_back(item);
            info.wID = static_cast<UINT>(commands.size());
        }
        if (images_ && item->ImageIndex() >= 0 && item->ImageIndex() < images_->Count()) {
            // Drawn at WM_DRAWITEM: Wine would blit a plain item bitmap and
            // invert it under the highlight.
            info.fMask |= MIIM_BITMAP;
            info.hbmpItem = HBMMENU_CALLBACK;
        }
        InsertMenuItemW(menu, static_cast<UINT>(GetMenuItemCount(menu)), TRUE, &info);
    }
    return menu;
}

void TPopupMenu::Popup(int X, int Y)
{
    if (!window_)
        window_ = std::make_unique<TUtilWindow>([this](TMessage& m) { return HandleMessage(m); },
                                                TUtilWindow::TKind::TopLevel);
    std::vector<TMenuItem*> commands;
    const OwnedMenu menu(BuildMenu(*items_, commands));

    // A menu opened while another program has the foreground would not close
    // on a click elsewhere: take the foreground first, and let the menu's
    // loop end cleanly after.
    const bool takeForeground = !ThreadHasForeground();
    if (takeForeground)
        SetForegroundWindow(window_->Handle());
    const UINT flags = TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD | AnimationFlags(animation_);
    const auto chosen = static_cast<std::size_t>(TrackPopupMenu(menu.get(), flags, X, Y, 0, window_->Handle(), nullptr));
    if (takeForeground)
        PostMessageW(window_->Handle(), WM_NULL, 0, 0);

    if (chosen >= 1 && chosen <= commands.size()) {
        TMenuItem* item = commands[chosen - 1];
        GuardedCall([item] { item->Click(); });
    }
}

bool TPopupMenu::HandleMessage(TMessage& message)
{
    switch (message.Msg) {
    case WM_MEASUREITEM: {
        auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(message.LParam);
        if (measure->CtlType != ODT_MENU || !images_)
            return false;
        measure->itemWidth = static_cast<UINT>(images_->Width());
        measure->itemHeight = static_cast<UINT>(images_->Height());
        message.Result = TRUE;
        return true;
    }
    case WM_DRAWITEM: {
        const auto* draw = reinterpret_cast<const DRAWITEMSTRUCT*>(message.LParam);
        if (draw->CtlType != ODT_MENU || !images_)
            return false;
        const auto* item = reinterpret_cast<const TMenuItem*>(draw->itemData);
        const int x = draw->rcItem.left + (draw->rcItem.right - draw->rcItem.left - images_->Width()) / 2;
        const int y = draw->rcItem.top + (draw->rcItem.bottom - draw->rcItem.top - images_->Height()) / 2;
        images_->Draw(draw->hDC, x, y, item->ImageIndex());
        message.Result = TRUE;
        return true;
    }
    default:
        return false;
    }
}

bool TPopupMenu::IsShortCut(TShortCut value)
{
    TMenuItem* item = items_->FindShortCut(value);
    if (!item)
        return false;
    GuardedCall([item] { item->Click(); });
    return true;
}

bool IsShortCutMessage(const MSG& msg, HWND activeForm)
{
    if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN)
        return false;
    if (!activeForm || GetActiveWindow() != activeForm)
        return false;
    if (msg.hwnd != activeForm && !IsChild(activeForm, msg.hwnd))
        return false;
    const auto key = static_cast<std::uint16_t>(msg.wParam);
    if (key == VK_SHIFT || key == VK_CONTROL || key == VK_MENU)
        return false;
    const TShortCut value = ShortCut(key, HeldModifiers());
    for (TPopupMenu* menu : TPopupMenu::Menus())
        if (OwnedByWindow(menu, activeForm) && menu->IsShortCut(value))
            return true;  // the item may have changed the list of menus: stop here
    return false;
}

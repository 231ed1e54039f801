#include "framework/MenuItem.h"

#include <windows.h>

#include <algorithm>

#include "framework/WinText.h"

namespace {

std::string KeyName(unsigned key)
{
    if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z'))
        return std::string(1, static_cast<char>(key));
    if (key >= VK_F1 && key <= VK_F24)
        return "F" + std::to_string(key - VK_F1 + 1);
    struct Name {
        unsigned key;
        const char* name;
    };
    static constexpr Name kNames[] = {
        {VK_BACK, "BkSp"}, {VK_TAB, "Tab"}, {VK_RETURN, "Enter"}, {VK_ESCAPE, "Esc"},
        {VK_SPACE, "Space"}, {VK_PRIOR, "PgUp"}, {VK_NEXT, "PgDn"}, {VK_END, "End"},
        {VK_HOME, "Home"}, {VK_LEFT, "Left"}, {VK_UP, "Up"}, {VK_RIGHT, "Right"},
        {VK_DOWN, "Down"}, {VK_INSERT, "Ins"}, {VK_DELETE, "Del"},
    };
    for (const Name& n : kNames)
        if (n.key == key)
            return n.name;
    // Any other key by the name the keyboard layout gives it.
    const UINT scan = MapVirtualKeyW(key, MAPVK_VK_TO_VSC);
    wchar_t buffer[64] = {};
    if (scan != 0 && GetKeyNameTextW(static_cast<LONG>(scan << 16), buffer, 64) > 0)
        return Narrow(buffer);
    return {};
}

}  // namespace

TShortCut ShortCut(std::uint16_t Key, TShiftState Shift)
{
    if (Key > 0xFF)
        return 0;
    TShortCut value = Key;
    if (Shift & ssShift)
        value |= scShift;
    if (Shift & ssCtrl)
        value |= scCtrl;
    if (Shift & ssAlt)
        value |= scAlt;
    return value;
}

std::string ShortCutToText(TShortCut Value)
{
    const std::string key = KeyName(Value & 0xFF);
    if (key.empty())
        return {};
    std::string text;
    if (Value & scShift)
        text += "Shift+";
    if (Value & scCtrl)
        text += "Ctrl+";
    if (Value & scAlt)
        text += "Alt+";
    return text + key;
}

TMenuItem::TMenuItem(TComponent* AOwner) : TComponent(AOwner)
{
}

TMenuItem::~TMenuItem()
{
    if (parent_)
        parent_->Remove(this);
    // Each sub-item leaves this list as it goes.
    while (!items_.empty())
        delete items_.back();
}

void TMenuItem::Click()
{
    if (autoCheck_)
        checked_ = !checked_;
    if (OnClick)
        OnClick(this);
}

int TMenuItem::IndexOf(const TMenuItem* item) const
{
    const auto it = std::find(items_.begin(), items_.end(), item);
    return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

void TMenuItem::Add(TMenuItem* item)
{
    // An item cannot go into itself or below itself.
    for (const TMenuItem* p = this; p; p = p->parent_)
        if (p == item)
            return;
    if (!item)
        return;
    if (item->parent_)
        item->parent_->Remove(item);
    items_.push_back(item);
    item->parent_ = this;
}

void TMenuItem::Remove(TMenuItem* item)
{
    const auto it = std::find(items_.begin(), items_.end(), item);
    if (it == items_.end())
        return;
    items_.erase(it);
    item->parent_ = nullptr;
}

TMenuItem* TMenuItem::FindShortCut(TShortCut value)
{
    if (value == 0)
        return nullptr;
    for (TMenuItem* item : items_) {
        if (!item->visible_)
            continue;
        if (item->shortCut_ == value && !item->IsLine())
            return item;
        if (TMenuItem* found = item->FindShortCut(value))
            return found;
    }
    return nullptr;
}

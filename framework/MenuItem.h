// Menu items and their shortcuts.
//
//   TShortCut       a key with modifiers in 16 bits: the virtual-key code in
//                   the low byte, plus scShift, scCtrl and scAlt
//   ShortCut        makes one from a key and a shift state
//   ShortCutToText  its key names, as a menu shows them ("Ctrl+F1")
//   TMenuItem       one item of a menu, with its sub-items
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/core/Component.h"
#include "framework/ControlTypes.h"

using TShortCut = std::uint16_t;
inline constexpr TShortCut scShift = 0x2000;
inline constexpr TShortCut scCtrl = 0x4000;
inline constexpr TShortCut scAlt = 0x8000;

TShortCut ShortCut(std::uint16_t Key, TShiftState Shift);
// Empty for 0; "Shift+", "Ctrl+" and "Alt+" in this order before the key.
std::string ShortCutToText(TShortCut Value);

// An item is a command, a separator (Caption "-") or, with sub-items, a
// sub-menu. The menu is built from the items each time it opens, so every
// property shows at the next popup. A parent item frees its sub-items with
// itself; an item freed by its owner first leaves its parent.
class TMenuItem : public TComponent {
public:
    explicit TMenuItem(TComponent* AOwner);
    ~TMenuItem() override;

    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& value) { caption_ = value; }
    bool IsLine() const { return caption_ == "-"; }

    // Writing the mark from code raises nothing.
    bool Checked() const { return checked_; }
    void SetChecked(bool value) { checked_ = value; }
    // The item reverses its own mark when chosen, before OnClick.
    bool AutoCheck() const { return autoCheck_; }
    void SetAutoCheck(bool value) { autoCheck_ = value; }
    // A hidden item is left out of the menu and takes no shortcut.
    bool Visible() const { return visible_; }
    void SetVisible(bool value) { visible_ = value; }
    TShortCut ShortCut() const { return shortCut_; }
    void SetShortCut(TShortCut value) { shortCut_ = value; }
    // The image of the menu's Images drawn beside the caption; -1 for none.
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int value) { imageIndex_ = value; }

    TNotifyEvent OnClick;

    // What choosing the item does: the AutoCheck mark, then OnClick.
    virtual void Click();

    TMenuItem* Parent() const { return parent_; }
    int Count() const { return static_cast<int>(items_.size()); }
    TMenuItem* Items(int index) const { return items_.at(static_cast<std::size_t>(index)); }
    int IndexOf(const TMenuItem* item) const;
    // Appends a sub-item, taking it from its former parent.
    void Add(TMenuItem* item);
    void Remove(TMenuItem* item);

    // The visible item with this shortcut, among this item's visible
    // sub-items at any depth; nullptr when there is none.
    TMenuItem* FindShortCut(TShortCut value);

private:
    std::string caption_;
    bool checked_ = false;
    bool autoCheck_ = false;
    bool visible_ = true;
    TShortCut shortCut_ = 0;
    int imageIndex_ = -1;
    TMenuItem* parent_ = nullptr;     // not owned
    std::vector<TMenuItem*> items_;   // freed with this item
};

// TPopupMenu: a menu that opens at a point, and the dispatch of its
// shortcuts.
//
//   TMenuAnimation      how the menu unrolls (maTopToBottom...), bit flags
//   TPopupMenu          the menu: its items, images and animation
//   IsShortCutMessage   what the message loop asks of every message
#pragma once

#include <windows.h>

#include <memory>
#include <vector>

#include "framework/core/Component.h"
#include "framework/MenuItem.h"

class TImageList;
class TUtilWindow;

enum TMenuAnimationItem : unsigned {
    maLeftToRight = 1u << 0,
    maRightToLeft = 1u << 1,
    maTopToBottom = 1u << 2,
    maBottomToTop = 1u << 3,
    maNone = 1u << 4,
};
using TMenuAnimation = unsigned;

// The menu is built from its items each time it opens. Images are drawn by
// the menu itself (owner-drawn item bitmaps), so that they look the same on
// every system. A chosen item's Click runs after the menu has closed, inside
// the exception guard.
class TPopupMenu : public TComponent {
public:
    explicit TPopupMenu(TComponent* AOwner);
    ~TPopupMenu() override;

    // The root item; the menu's items are its sub-items.
    TMenuItem* Items() const { return items_.get(); }

    // Not owned; it must outlive the menu or be unset first.
    TImageList* Images() const { return images_; }
    void SetImages(TImageList* value) { images_ = value; }

    TMenuAnimation MenuAnimation() const { return animation_; }
    void SetMenuAnimation(TMenuAnimation value) { animation_ = value; }

    // Opens the menu with its top-left corner at the screen point and
    // returns when it has closed (and the chosen item has run).
    void Popup(int X, int Y);

    // Clicks the visible item with this shortcut; false when there is none.
    bool IsShortCut(TShortCut value);

    // The menus that live now, in the order they were made.
    static const std::vector<TPopupMenu*>& Menus();

private:
    HMENU BuildMenu(const TMenuItem& parent, std::vector<TMenuItem*>& commands) const;
    bool HandleMessage(TMessage& message);

    std::unique_ptr<TMenuItem> items_;
    TImageList* images_ = nullptr;  // not owned
    TMenuAnimation animation_ = 0;
    std::unique_ptr<TUtilWindow> window_;  // owner of the open menu; made on first popup
};

// A key press (WM_KEYDOWN or WM_SYSKEYDOWN) while activeForm is the active
// window runs the item whose shortcut it is, of a menu owned by that form
// (or by a control on it), and returns true: the message is used up and
// must not be translated or dispatched. Anything else returns false.
bool IsShortCutMessage(const MSG& msg, HWND activeForm);

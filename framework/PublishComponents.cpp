// The published properties of the framework's non-visual components.
#include "framework/PublishFramework.h"

#include "framework/ColorDialog.h"
#include "framework/ImageList.h"
#include "framework/MenuItem.h"
#include "framework/PopupMenu.h"
#include "framework/Timer.h"
#include "framework/XPManifest.h"

namespace {

const TIdentMap kMenuAnimations("TMenuAnimation", {
    {"maLeftToRight", maLeftToRight},
    {"maRightToLeft", maRightToLeft},
    {"maTopToBottom", maTopToBottom},
    {"maBottomToTop", maBottomToTop},
    {"maNone", maNone},
});

}  // namespace

void RegisterComponentClasses()
{
    TPublish<TTimer, TComponent>("TTimer")
        .Boolean("Enabled", &TTimer::SetEnabled)
        .Integer("Interval", &TTimer::SetInterval)
        .Event("OnTimer", &TTimer::OnTimer);

    // Width and Height come before Bitmap: a change of size empties the list.
    TPublish<TImageList, TComponent>("TImageList")
        .Integer("Width", &TImageList::SetWidth)
        .Integer("Height", &TImageList::SetHeight)
        .Image("Bitmap", &TImageList::SetBitmap);

    TPublish<TColorDialog, TComponent>("TColorDialog")
        .Integer("Color", &TColorDialog::SetColor, &ColorIdents());

    TPublish<TPopupMenu, TComponent>("TPopupMenu")
        .Component("Images", &TPopupMenu::SetImages)
        .Set("MenuAnimation", &TPopupMenu::SetMenuAnimation, kMenuAnimations);

    TPublish<TXPManifest, TComponent>("TXPManifest");

    // An item read inside a menu's or an item's block is its last sub-item.
    TPublish<TMenuItem, TComponent>("TMenuItem")
        .Boolean("AutoCheck", &TMenuItem::SetAutoCheck)
        .Text("Caption", &TMenuItem::SetCaption)
        .Boolean("Checked", &TMenuItem::SetChecked)
        .Integer("ImageIndex", &TMenuItem::SetImageIndex)
        .Integer("ShortCut", &TMenuItem::SetShortCut)
        .Boolean("Visible", &TMenuItem::SetVisible)
        .Event("OnClick", &TMenuItem::OnClick)
        .Parent([](TMenuItem& item, TComponent& parent) {
            if (auto* menu = dynamic_cast<TPopupMenu*>(&parent))
                menu->Items()->Add(&item);
            else if (auto* parentItem = dynamic_cast<TMenuItem*>(&parent))
                parentItem->Add(&item);
            else
                return false;
            return true;
        });
}

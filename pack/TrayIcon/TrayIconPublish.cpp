/*
 * Ties the names a layout may use for the tray icon and its balloon to the setters that take the
 * values. The caption bar's classes are registered first, then the two maps from identifiers to
 * option bits and balloon signs are built, then the balloon is published and last the icon that
 * contains it.
 */
#include "pack/TrayIcon/TrayIconPublish.h"

#include "framework/PopupMenu.h"
#include "framework/core/PublishBuilder.h"
#include "pack/CaptionBar/CaptionBarPublish.h"
#include "pack/TrayIcon/TrayIcon.h"

void RegisterTrayIconClasses()
{
    // The lambda runs as the initialiser of a function static, which C++ performs once, even with
    // several threads calling; a later call finds the value set and registers nothing.
    [[maybe_unused]] static const bool registered = [] {
        RegisterCaptionBarClasses();
        static const TIdentMap options("TacTrayIconOptions", {
            {"oOneClickRestore", oOneClickRestore},
            {"oDblClickRestore", oDblClickRestore},
            {"oHideOnRestore", oHideOnRestore},
            {"oMinimizeToTray", oMinimizeToTray},
            {"oShowMenuOnLeftClick", oShowMenuOnLeftClick},
        });
        static const TIdentMap balloonIcons("TacBalloonIcon", {
            {"iiNone", iiNone},
            {"iiInfo", iiInfo},
            {"iiWarning", iiWarning},
            {"iiError", iiError},
        });

        TPublish<TacWin2kInfoBalloon>("TacWin2kInfoBalloon")
            .Boolean("Enabled", &TacWin2kInfoBalloon::SetEnabled)
            .Enum("Icon", &TacWin2kInfoBalloon::SetIcon, balloonIcons)
            .Text("Title", &TacWin2kInfoBalloon::SetTitle)
            .Text("Text", &TacWin2kInfoBalloon::SetText)
            .Integer("Timeout", &TacWin2kInfoBalloon::SetTimeout);

        // The balloon and the caption button are published through accessors instead of setters,
        // so a dotted name such as Win2kInfoBalloon.Timeout ends at the part's own setter.
        TPublish<TacTrayIcon, TComponent>("TacTrayIcon")
            .Boolean("Visible", &TacTrayIcon::SetVisible)
            .Component("ImageList", &TacTrayIcon::SetImageList)
            .Integer("ImageIndex", &TacTrayIcon::SetImageIndex)
            .Boolean("Animate", &TacTrayIcon::SetAnimate)
            .Integer("AnimateInterval", &TacTrayIcon::SetAnimateInterval)
            .Text("Hint", &TacTrayIcon::SetHint)
            .Set("Options", &TacTrayIcon::SetOptions, options)
            .Component("PopupMenu", &TacTrayIcon::SetPopupMenu)
            .Object("Win2kInfoBalloon", &TacTrayIcon::Win2kInfoBalloon)
            .Boolean("PlaySysActionSounds", &TacTrayIcon::SetPlaySysActionSounds)
            .Object("CaptionButton", &TacTrayIcon::CaptionButton);
        return true;
    }();
}

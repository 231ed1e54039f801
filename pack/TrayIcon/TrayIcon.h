// TacTrayIcon: the form's icon in the notification area of the taskbar.
//
//   TacTrayIconOption    what clicks on the icon and minimising do (bit flags)
//   TacBalloonIcon       the sign of the information balloon
//   TacWin2kInfoBalloon  the balloon shown when the icon is put into the tray
//   TacTrayIcon          the icon
//
// The component belongs to a form (its Owner), whose messages it sees
// through a message hook from its construction on, and puts a button into
// its caption bar (CaptionButton) whose click sends the form to the tray.
// Sending the form to the tray hides it and, for the main form, the
// application's window with the taskbar button, and shows the icon; a click or double click on the icon
// (as Options say) brings both back. The icon stays from the first sending
// on, unless oHideOnRestore takes it away each time the form comes back.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "framework/ControlTypes.h"
#include "framework/ImageList.h"
#include "framework/MessageHook.h"
#include "framework/core/Component.h"
#include "pack/CaptionBar/CaptionBarButton.h"

class TForm;
class TPopupMenu;
class TUtilWindow;

enum TacTrayIconOption : unsigned {
    oOneClickRestore = 1u << 0,
    oDblClickRestore = 1u << 1,
    oHideOnRestore = 1u << 2,        // the icon goes when the form comes back
    oMinimizeToTray = 1u << 3,       // minimising the form sends it to the tray
    oShowMenuOnLeftClick = 1u << 4,  // a left click opens the menu, too
};
using TacTrayIconOptions = unsigned;

enum TacBalloonIcon : unsigned char { iiNone, iiInfo, iiWarning, iiError };

class TacWin2kInfoBalloon : public TObject {
public:
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool value) { enabled_ = value; }
    TacBalloonIcon Icon() const { return icon_; }
    void SetIcon(TacBalloonIcon value) { icon_ = value; }
    const std::string& Title() const { return title_; }
    void SetTitle(const std::string& value) { title_ = value; }
    const std::string& Text() const { return text_; }
    void SetText(const std::string& value) { text_ = value; }
    // How long the balloon shows, in milliseconds; the system may shorten or
    // lengthen it.
    int Timeout() const { return timeout_; }
    void SetTimeout(int value) { timeout_ = value; }

private:
    bool enabled_ = false;
    TacBalloonIcon icon_ = iiNone;
    std::string title_;
    std::string text_;
    int timeout_ = 10000;
};

class TacTrayIcon : public TComponent {
public:
    explicit TacTrayIcon(TComponent* AOwner);
    // Takes the icon out of the tray.
    ~TacTrayIcon() override;

    // Whether the icon is in the tray; writing true puts it there at once.
    bool Visible() const { return visible_; }
    void SetVisible(bool value);

    // Not owned; it must outlive the icon or be unset first.
    TImageList* ImageList() const { return imageList_; }
    void SetImageList(TImageList* value);
    // The image shown while not animating.
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int value);

    // While on, the icon steps through the image list's images, one every
    // AnimateInterval milliseconds, from the first each time it is switched
    // on. Raises Exception, and stays off, when the system has no timer to
    // give.
    bool Animate() const { return animate_; }
    void SetAnimate(bool value);
    int AnimateInterval() const { return animateInterval_; }
    void SetAnimateInterval(int value);

    // The icon's tooltip, cut to what the shell holds.
    const std::string& Hint() const { return hint_; }
    void SetHint(const std::string& value);

    TacTrayIconOptions Options() const { return options_; }
    void SetOptions(TacTrayIconOptions value) { options_ = value; }

    // Opened at the pointer by a right click on the icon. Not owned; it must
    // outlive the icon or be unset first.
    TPopupMenu* PopupMenu() const { return popupMenu_; }
    void SetPopupMenu(TPopupMenu* value) { popupMenu_ = value; }

    TacWin2kInfoBalloon* Win2kInfoBalloon() { return &balloon_; }

    // The system's "Minimize" and "RestoreUp" sounds on the way to the tray
    // and back.
    bool PlaySysActionSounds() const { return playSysActionSounds_; }
    void SetPlaySysActionSounds(bool value) { playSysActionSounds_ = value; }

    // The caption-bar button, and with SystemMenu.ApplyToMenu its
    // system-menu item, that send the form to the tray.
    TacCaptionBarButton* CaptionButton() { return &button_; }

    // Hides the form and its taskbar button and puts the icon into the tray.
    void SendToTray();
    // Shows the form and its taskbar button again and activates the form.
    void RestoreFromTray();
    // Whether the form is in the tray now.
    bool InTray() const { return inTray_; }

    // The window that owns the icon and gets its messages, and the icon's
    // number there (null until the icon or its animation first needs it).
    HWND NotifyWindow() const;
    static constexpr UINT kIconId = 1;

    void Loaded() override;

private:
    TForm* OwnerForm() const;
    // The form's messages, before its own handling: true when the icon took
    // the message (minimising, with oMinimizeToTray).
    bool FormMessage(TMessage& Message);
    TUtilWindow& Window();
    bool HandleMessage(TMessage& Message);
    // Called when the shell reports a mouse message over the icon.
    void IconMouse(UINT mouseMessage);
    void ShowMenu();
    void ShellRestarted();
    void AnimationStep();

    // NIM_ADD, with the balloon when asked and enabled; NIM_DELETE; NIM_MODIFY
    // of the image or the tip. Each does nothing in the wrong state.
    void AddIcon(bool withBalloon);
    void RemoveIcon();
    void ModifyIcon(UINT flags);
    // A new icon of the image to show now, or null for none.
    OwnedIcon CurrentImage() const;
    void SetAnimationTimer();
    void PaintButtonGlyph(HDC dc, const RECT& rect) const;

    bool visible_ = false;
    TImageList* imageList_ = nullptr;  // not owned
    int imageIndex_ = 0;
    bool animate_ = false;
    int animateInterval_ = 1000;
    int frame_ = 0;  // the image shown while animating
    std::string hint_;
    TacTrayIconOptions options_ = 0;
    TPopupMenu* popupMenu_ = nullptr;  // not owned
    TacWin2kInfoBalloon balloon_;
    bool playSysActionSounds_ = true;

    bool inTray_ = false;
    const UINT taskbarCreated_;  // the shell's restart notice
    bool shown_ = false;  // NIM_ADD done, NIM_DELETE not yet
    OwnedIcon icon_;      // owned: what the shell shows while shown_
    std::unique_ptr<TUtilWindow> window_;  // owned: made when first needed
    THookHandle formHook_;  // on the owner form
    // Last: it leaves the caption bar first.
    TacCaptionBarButton button_;
};

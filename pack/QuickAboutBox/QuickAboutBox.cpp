/*
 * Gathers the component's settings into a TAboutContent, turning the texts into markup, and shows
 * them in a modal TAboutForm. executing_ turns away a second Execute while the first one waits.
 * alive_, which the destructor sets to false, tells Execute after the modal loop whether the
 * component is still there to be written to.
 */
#include "pack/QuickAboutBox/QuickAboutBox.h"

#include <windows.h>

#include "framework/Form.h"
#include "framework/WinText.h"
#include "framework/rtl/SysUtils.h"
#include "pack/QuickAboutBox/AboutForm.h"

TacQuickAboutBox::TacQuickAboutBox(TComponent* AOwner) : TComponent(AOwner) {}

TacQuickAboutBox::~TacQuickAboutBox()
{
    *alive_ = false;
}

void TacQuickAboutBox::SetIcon(const std::string& value)
{
    // The icon is loaded just to prove that it exists and is destroyed at once, as only its name
    // is kept. When the load fails, the throw comes before the assignment and icon_ keeps its old
    // value.
    if (!value.empty()) {
        const HANDLE icon = LoadImageW(GetModuleHandleW(nullptr), Widen(value).c_str(), IMAGE_ICON, 32, 32, 0);
        if (!icon)
            throw Exception("Icon resource " + value + " not found");
        DestroyIcon(static_cast<HICON>(icon));
    }
    icon_ = value;
}

std::string TacQuickAboutBox::WindowCaption() const
{
    return localization_.stAbout + " " + caption_ + ". . .";
}

void TacQuickAboutBox::Execute()
{
    if (executing_)
        return;
    TAboutContent content;
    content.Caption = WindowCaption();
    content.Title = caption_;
    content.IconName = icon_;
    content.Copyright = ParseMarkup(copyright_);
    content.Description = ParseMarkup(description_);
    content.EMail = LinkMarkup(email_, "mailto:" + email_);
    content.WebSite = LinkMarkup(webSite_, webSite_);
    content.ShowFrames = showFrames_;
    content.DescriptionColor = descriptionColor_;
    content.Background = TAboutGradient{gradient_.Color1, gradient_.Color2, gradient_.Direction == gdVertical};
    content.OkText = localization_.stOK;
    content.Width = width_;

    auto* form = dynamic_cast<TForm*>(Owner());
    const HWND owner = form && form->HandleAllocated() ? form->Handle() : GetActiveWindow();
    TAboutForm window(content, owner);
    // The component may be freed with its owner while the window shows;
    // then nothing of it is left to touch.
    struct Done {
        TacQuickAboutBox* box;
        // A shared copy, so the flag can still be read after the component has been destroyed.
        std::shared_ptr<bool> alive;
        ~Done()
        {
            if (*alive)
                box->executing_ = false;
        }
    } done{this, alive_};
    // Set after done exists, so the flag is cleared even when ShowModal throws.
    executing_ = true;
    window.ShowModal();
}

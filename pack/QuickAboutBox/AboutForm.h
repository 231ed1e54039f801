// TAboutForm: the about box's window.
//
//   [icon]  Title (bold, larger)
//           Copyright
//   +-----------------------------------+
//   | Description (framed)              |
//   +-----------------------------------+
//   e-mail address
//   web site
//                                  [ OK ]
//
// on the gradient background. A part without text is left out. The window
// takes everything it shows at its construction (TAboutContent) and
// depends on nothing else while it shows, so that whatever made it may go
// meanwhile.
//
// It is shown with ShowModal. Escape, the close box and the button end it;
// Enter opens the link that has the focus, and otherwise ends it too. Tab
// goes through the links and the button.
#pragma once

#include <windows.h>

#include <string>

#include "framework/Form.h"
#include "framework/UniqueHandle.h"
#include "pack/QuickAboutBox/AboutMarkup.h"
#include "pack/QuickAboutBox/AboutText.h"

struct TAboutContent {
    std::string Caption;   // of the window
    std::string Title;
    std::string IconName;  // an icon resource of the program; empty for none
    TMarkup Copyright;
    TMarkup Description;
    TMarkup EMail;
    TMarkup WebSite;
    bool ShowFrames = true;
    TColor DescriptionColor = clWindow;
    TAboutGradient Background;
    std::string OkText;
    int Width = 400;  // outer
};

class TAboutForm : public TForm {
public:
    // The window is centred on owner, or on the screen without one.
    TAboutForm(const TAboutContent& content, HWND owner);
    ~TAboutForm() override;

protected:
    void CreateParams(TCreateParams& Params) override;
    void CreateWnd() override;
    void WndProc(TMessage& Message) override;

private:
    TAboutText* AddText(const TMarkup& markup, TAboutFonts& fonts);
    void Arrange();
    void PlaceOnOwner();
    void PaintBackground(HDC dc);
    void WMCommand(TMessage& Message);
    void WMActivate(TMessage& Message);

    struct IconFree {
        void operator()(HICON icon) const { DestroyIcon(icon); }
    };

    TAboutContent content_;
    HWND owner_;  // not owned: the window it is centred on
    TAboutFonts bodyFonts_;
    TAboutFonts titleFonts_;
    UniqueHandle<HICON, IconFree> icon_;  // owned
    RECT iconRect_{};
    // Owned by the form as its components, freed after its window.
    TAboutText* title_ = nullptr;
    TAboutText* copyright_ = nullptr;
    TAboutText* description_ = nullptr;
    TAboutText* email_ = nullptr;
    TAboutText* website_ = nullptr;
    RECT okRect_{};
    HWND ok_ = nullptr;         // a child window: it goes with the form's
    HWND lastFocus_ = nullptr;  // the child that had the focus when the window was left
};

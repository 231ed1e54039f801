// TacQuickAboutBox: an about box, shown on demand.
//
//   TacGradientDirection   gdHorizontal (left to right), gdVertical (top to bottom)
//   TacGradientBackground  the window's background: Color1 to Color2
//   TacAboutLocalization   the box's own words: stAbout, stOK
//   TacQuickAboutBox       the component
//
// Execute shows a modal window, Width pixels wide, whose caption is
// stAbout, a blank, Caption and ". . ." ("About Pendrel v 1.1. . ."). It
// shows Caption as its title beside the icon, then Copyright, Description
// (in a frame of DescriptionColor while ShowFrames is on, on the background
// otherwise), the EMail address and the WebSite address as links, and a
// button stOK. Enter, Escape, the button and the close box close it.
//
// Copyright and Description are written in the markup of AboutMarkup.h:
// "[b]Pendrel[/b] [[1.1]", "[url=https://...]our site[/url]",
// "[mail=name@host]write to us[/mail]". EMail ("name@host") and WebSite
// ("https://...") are addresses and show as they are written. Only https:
// and mailto: addresses are links (AboutLink.h opens them); any other shows
// as plain text. A text left empty leaves its part out.
//
// The window is modal (TForm::ShowModal: the program's other windows are
// disabled while it shows) and centred on the form that owns the
// component; without a form owner on the active window, or on the screen.
#pragma once

#include <memory>
#include <string>

#include "framework/core/Color.h"
#include "framework/core/Component.h"

enum TacGradientDirection : unsigned char { gdHorizontal, gdVertical };

class TacGradientBackground : public TObject {
public:
    TColor Color1 = clWhite;  // top, or left
    TColor Color2 = clBtnFace;  // bottom, or right
    TacGradientDirection Direction = gdVertical;
};

class TacAboutLocalization : public TObject {
public:
    std::string stAbout = "About";
    std::string stOK = "OK";
};

class TacQuickAboutBox : public TComponent {
public:
    explicit TacQuickAboutBox(TComponent* AOwner);
    ~TacQuickAboutBox() override;

    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& value) { caption_ = value; }

    // The window's outer width; under 240 it is 240.
    int Width() const { return width_; }
    void SetWidth(int value) { width_ = value; }

    // The name of one of the program's icon resources, shown at 32 x 32;
    // empty for no icon. Raises when the program has no such icon.
    const std::string& Icon() const { return icon_; }
    void SetIcon(const std::string& value);

    bool ShowFrames() const { return showFrames_; }
    void SetShowFrames(bool value) { showFrames_ = value; }
    TColor DescriptionColor() const { return descriptionColor_; }
    void SetDescriptionColor(TColor value) { descriptionColor_ = value; }

    const std::string& Copyright() const { return copyright_; }
    void SetCopyright(const std::string& value) { copyright_ = value; }
    const std::string& Description() const { return description_; }
    void SetDescription(const std::string& value) { description_ = value; }
    const std::string& EMail() const { return email_; }
    void SetEMail(const std::string& value) { email_ = value; }
    const std::string& WebSite() const { return webSite_; }
    void SetWebSite(const std::string& value) { webSite_ = value; }

    TacGradientBackground* GradientBackground() { return &gradient_; }
    TacAboutLocalization* Localization() { return &localization_; }

    // "About Pendrel v 1.1. . ."
    std::string WindowCaption() const;

    // Shows the about window and returns when it has closed. While it
    // shows, another Execute does nothing.
    void Execute();

private:
    std::string caption_;
    int width_ = 400;
    std::string icon_;
    bool showFrames_ = true;
    TColor descriptionColor_ = clWindow;
    std::string copyright_;
    std::string description_;
    std::string email_;
    std::string webSite_;
    TacGradientBackground gradient_;
    TacAboutLocalization localization_;
    bool executing_ = false;
    // False once the component is freed: it may go with its owner while
    // Execute waits for the window.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

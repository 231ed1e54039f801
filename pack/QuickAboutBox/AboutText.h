// The about window's parts that draw text.
//
//   TAboutGradient  the window's background: a gradient between two colours
//   PaintGradient   draws it (GradientFill)
//   TAboutFonts     one face in its plain, bold, italic and underlined cuts
//   TAboutText      a block of marked-up text with its links
//   FocusNextTabStop  Tab's step from one of the window's parts to the next
#pragma once

#include <windows.h>

#include <string>

#include "framework/Canvas.h"
#include "framework/CustomControl.h"
#include "framework/core/Color.h"
#include "pack/QuickAboutBox/AboutMarkup.h"
#include "pack/QuickAboutBox/AboutTextLayout.h"

struct TAboutGradient {
    TColor From = clWhite;  // top, or left
    TColor To = clWhite;    // bottom, or right
    bool Vertical = true;
};

// Fills rect with the gradient, from its top (or left) edge to its bottom
// (or right) edge.
void PaintGradient(HDC dc, const RECT& rect, const TAboutGradient& gradient);

// The cuts are made when first asked for and live as long as the set.
class TAboutFonts {
public:
    explicit TAboutFonts(const LOGFONTW& base);
    TAboutFonts(const TAboutFonts&) = delete;
    TAboutFonts& operator=(const TAboutFonts&) = delete;

    // Bold is the base's weight when the base is bold already.
    HFONT Get(bool bold, bool italic, bool underline);
    // The distance from one line to the next.
    int LineHeight() const { return lineHeight_; }
    // The width of a line of text in the plain cut.
    int TextWidth(const std::string& text);

private:
    LOGFONTW base_;
    GdiObject<HFONT> cuts_[8];  // owned, by bold, italic and underline
    int lineHeight_ = 0;
};

// Moves the focus from a child of a window to the window's next (or, back,
// its previous) child that takes Tab, round the end.
void FocusNextTabStop(HWND from, bool back);

// The text shows its runs in their styles, its links underlined in the
// system's link colour. A link is clicked, or reached with Tab (each link
// in turn, then on to the window's next part) and opened by the window's
// Enter (OpenFocusedLink); the opener is OpenAboutLink. The window text is
// the plain text, so that it reads as a static's does.
//
// The block paints its parent's gradient behind itself, so that it sits on
// the window's background seamlessly; a framed block (the description) is
// a box of its own fill colour with a border instead.
class TAboutText : public TCustomControl {
public:
    explicit TAboutText(TComponent* AOwner);

    // fonts and gradient are borrowed: they outlive the control's window.
    void SetContent(TMarkup markup, TAboutFonts* fonts, const TAboutGradient* gradient);
    void SetFrame(bool framed, TColor fill);

    const TMarkup& Markup() const { return markup_; }
    // Opens the link that has the focus; false when none has it.
    bool OpenFocusedLink();
    // Sets the bounds so that the text starts at x, y and wraps in width;
    // returns the bottom of what it shows. Measures on the screen.
    int Place(int x, int y, int width);

protected:
    void CreateParams(TCreateParams& Params) override;
    void WndProc(TMessage& Message) override;
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;

private:
    SIZE Padding() const;
    void Layout(HDC dc, int width);
    RECT PieceRect(const TPlacedPiece& piece) const;
    // The link under the point (client coordinates), or -1.
    int LinkAt(int x, int y) const;
    int LinkCount() const { return static_cast<int>(markup_.Links.size()); }
    void OpenLink(int link);

    void WMKeyDown(TMessage& Message);
    void WMSetFocus(TMessage& Message);
    // The hand over a link.
    void WMSetCursor(TMessage& Message) override;

    TMarkup markup_;
    TAboutFonts* fonts_ = nullptr;               // not owned
    const TAboutGradient* gradient_ = nullptr;   // not owned
    bool framed_ = false;
    TColor fill_ = clWindow;
    TTextLayout layout_;
    int layoutWidth_ = -1;  // the width layout_ was made for
    int focusLink_ = -1;    // the link that Enter opens while the text has the focus
    int pressedLink_ = -1;  // the link the left button went down on
};

// Extra buttons in a form's caption bar, left of the system's own buttons.
//
//   TacCaptionButtonSystemMenu  SystemMenu.ApplyToMenu of a button
//   TCaptionButtonLook          how a button is drawn at the moment
//   TacCaptionBarButton         one button: its owner's to keep
//
// A component that shows a button holds a TacCaptionBarButton, gives it its
// form (SetForm), draws its glyph (OnPaintGlyph) and acts on its click
// (OnClick). The buttons of one form share that form's caption bar, which
// exists while any of them is attached to the form; each button may go at
// any time, also while its form is being freed.
//
// The buttons stand in the order of BtnOrder, counted from the system's
// buttons leftwards (0 next to them); equal orders keep the order in which
// the buttons were attached. They are shown while the form has a caption
// bar: never for bsNone, and again when it has one.
//
// A click is a release of the left button over the button it was pressed
// on. With SystemMenu.ApplyToMenu on, the form's system menu carries an
// item with the button's hint (or MenuCaption) that does what a click does.
// A toggle (SetDown) shows pressed while it is down, and its menu item is
// checked then.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>

#include "framework/Form.h"
#include "framework/core/Component.h"
#include "pack/CaptionBar/SystemMenuItem.h"

class TCaptionBar;

class TacCaptionButtonSystemMenu : public TObject {
public:
    bool ApplyToMenu() const { return applyToMenu_; }
    void SetApplyToMenu(bool value);

private:
    friend class TacCaptionBarButton;
    explicit TacCaptionButtonSystemMenu(std::function<void()> changed) : changed_(std::move(changed)) {}

    bool applyToMenu_ = false;
    std::function<void()> changed_;
};

struct TCaptionButtonLook {
    bool Pushed = false;  // pressed by the mouse, or a toggle that is down
    bool Hot = false;     // under the mouse pointer
};

class TacCaptionBarButton : public TObject {
public:
    // Draws the glyph into rect (the face inside its edges, already shifted
    // while pushed) on a window DC.
    using TPaintGlyph = std::function<void(HDC dc, const RECT& rect, const TCaptionButtonLook& look)>;

    TacCaptionBarButton();
    ~TacCaptionBarButton() override;

    // Puts the button into that form's caption bar; nullptr takes it out.
    void SetForm(TForm* form);

    int BtnOrder() const { return btnOrder_; }
    void SetBtnOrder(int value);
    // Shown as the button's tooltip.
    const std::string& Hint() const { return hint_; }
    void SetHint(const std::string& value);
    bool Visible() const { return visible_; }
    void SetVisible(bool value);
    TacCaptionButtonSystemMenu* SystemMenu() { return &systemMenu_; }

    // The text of the system-menu item when it should not be the hint.
    void SetMenuCaption(const std::string& value);

    // A toggle's state.
    bool Down() const { return down_; }
    void SetDown(bool value);

    // Asks for the glyph to be drawn again.
    void Repaint();

    // Where the button is on the screen; false while it is not shown.
    bool ScreenRect(RECT& rect) const;

    TPaintGlyph OnPaintGlyph;
    std::function<void()> OnClick;

private:
    friend class TCaptionBar;

    void Changed();
    // Brings this button's system-menu item in line with its settings.
    void UpdateMenu(HWND hwnd);
    void Click();

    std::shared_ptr<TCaptionBar> bar_;  // shared with the form's other buttons
    int btnOrder_ = 0;
    std::string hint_;
    std::string menuCaption_;
    bool visible_ = true;
    bool down_ = false;
    TacCaptionButtonSystemMenu systemMenu_;
    TSystemMenuItem menuItem_;
};

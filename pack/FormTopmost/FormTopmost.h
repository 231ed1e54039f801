// TacFormTopmost: keeps its form on top of other windows, or not, with a
// toggle in the caption bar and an item in the system menu.
//
//   TacMenuSeparator, TacMenuSeparators  seBefore, seAfter: separator lines
//                                        around the system-menu item
//   TacFormTopmostChangedEvent           OnTopmostChanged(Sender, Topmost)
//   TacFormTopmostSystemMenu             the item: ApplyToMenu, Caption,
//                                        Position, Separators
//   TacFormTopmost                       the component; its form is its owner
//
// Topmost is the form's actual state. Writing it the state the form has
// does nothing; another value puts the form on top or takes it off, shows
// the new state on the caption button (pressed while on top) and the menu
// item (checked while on top) and raises OnTopmostChanged inside the write.
// A click on either switches the state the same way. Before the form has a
// window, a write is kept and applied when the window is made, and the
// last state written is put back whenever the window is made anew. While a
// layout is being read, a write raises no notice.
#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <string>

#include "framework/Form.h"
#include "framework/MessageHook.h"
#include "framework/core/Component.h"
#include "pack/CaptionBar/CaptionBarButton.h"
#include "pack/CaptionBar/SystemMenuItem.h"

enum TacMenuSeparator : unsigned { seBefore = 1u << 0, seAfter = 1u << 1 };
using TacMenuSeparators = unsigned;

using TacFormTopmostChangedEvent = std::function<void(TObject* Sender, bool Topmost)>;

class TacFormTopmostSystemMenu : public TObject {
public:
    bool ApplyToMenu() const { return applyToMenu_; }
    void SetApplyToMenu(bool value);
    // "&" marks the access key.
    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& value);
    // The index in the system menu at which the item goes (after its
    // separator line before); beyond the end, or negative, it goes last.
    int Position() const { return position_; }
    void SetPosition(int value);
    TacMenuSeparators Separators() const { return separators_; }
    void SetSeparators(TacMenuSeparators value);

private:
    friend class TacFormTopmost;
    explicit TacFormTopmostSystemMenu(std::function<void()> changed) : changed_(std::move(changed)) {}
    void Changed();

    bool applyToMenu_ = false;
    std::string caption_ = "Always on &top";
    int position_ = -1;
    TacMenuSeparators separators_ = 0;
    std::function<void()> changed_;
};

class TacFormTopmost : public TComponent {
public:
    explicit TacFormTopmost(TComponent* AOwner);
    ~TacFormTopmost() override;

    bool Topmost() const;
    void SetTopmost(bool value);

    TacCaptionBarButton* CaptionButton() { return &button_; }
    TacFormTopmostSystemMenu* SystemMenu() { return &systemMenu_; }

    TacFormTopmostChangedEvent OnTopmostChanged;

private:
    // The form's window while it exists; once the hook is off, the form is
    // gone or going and is not touched.
    HWND Window() const { return hook_.Active() && form_->HandleAllocated() ? form_->Handle() : nullptr; }
    bool HandleFormMessage(TMessage& Message);
    // The form's window exists: made just now, or found when the switch was.
    void WindowCreated(HWND hwnd, bool made);
    void UpdateMenu(HWND hwnd);
    // The button and the menu item show the state.
    void ShowState();
    void PaintPin(HDC dc, const RECT& rect) const;

    TForm* form_;  // not owned: the owner
    std::optional<bool> written_;  // the last state written
    TacFormTopmostSystemMenu systemMenu_;
    TSystemMenuItem menuItem_;
    THookHandle hook_;
    // Last: it leaves the caption bar first.
    TacCaptionBarButton button_;
};

// TacCaptionButton: an extra button in its form's caption bar that shows a
// sign, a short text such as "*", and raises OnButtonClick when clicked.
//
//   TacSignFont       the sign's font: Name and Color (its size follows the
//                     caption bar: the sign fills its button)
//   TacCaptionButton  the component; its form is its owner
//
// With SystemMenu.ApplyToMenu on, the form's system menu has an item with
// the hint (the sign when there is no hint) that raises OnButtonClick too.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "framework/core/Color.h"
#include "framework/core/Component.h"
#include "pack/CaptionBar/CaptionBarButton.h"

class TacSignFont : public TObject {
public:
    const std::string& Name() const { return name_; }
    void SetName(const std::string& value);
    TColor Color() const { return color_; }
    void SetColor(TColor value);

private:
    friend class TacCaptionButton;
    explicit TacSignFont(std::function<void()> changed) : changed_(std::move(changed)) {}

    std::string name_ = "Tahoma";
    TColor color_ = clBtnText;
    std::function<void()> changed_;
};

class TacCaptionButton : public TComponent {
public:
    explicit TacCaptionButton(TComponent* AOwner);
    ~TacCaptionButton() override;

    int BtnOrder() const { return button_.BtnOrder(); }
    void SetBtnOrder(int value) { button_.SetBtnOrder(value); }
    const std::string& Sign() const { return sign_; }
    void SetSign(const std::string& value);
    TacSignFont* SignFont() { return &signFont_; }
    const std::string& Hint() const { return button_.Hint(); }
    void SetHint(const std::string& value);
    TacCaptionButtonSystemMenu* SystemMenu() { return button_.SystemMenu(); }

    // Where the button is on the screen; false while it is not shown.
    bool ScreenRect(RECT& rect) const { return button_.ScreenRect(rect); }

    TNotifyEvent OnButtonClick;

private:
    void PaintSign(HDC dc, const RECT& rect) const;
    void UpdateMenuCaption();

    std::string sign_;
    TacSignFont signFont_;
    // Last: it leaves the caption bar first, before what it draws with.
    TacCaptionBarButton button_;
};

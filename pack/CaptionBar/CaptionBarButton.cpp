#include "pack/CaptionBar/CaptionBarButton.h"

#include "pack/CaptionBar/CaptionBar.h"

void TacCaptionButtonSystemMenu::SetApplyToMenu(bool value)
{
    if (value == applyToMenu_)
        return;
    applyToMenu_ = value;
    if (changed_)
        changed_();
}

TacCaptionBarButton::TacCaptionBarButton()
    : systemMenu_([this] {
          if (bar_)
              UpdateMenu(bar_->Window());
      })
{
}

TacCaptionBarButton::~TacCaptionBarButton()
{
    SetForm(nullptr);
}

void TacCaptionBarButton::SetForm(TForm* form)
{
    if (bar_) {
        bar_->Remove(this);
        bar_.reset();
    }
    if (form) {
        bar_ = TCaptionBar::Of(*form);
        bar_->Add(this);
    }
}

void TacCaptionBarButton::SetBtnOrder(int value)
{
    if (value == btnOrder_)
        return;
    btnOrder_ = value;
    Changed();
}

void TacCaptionBarButton::SetHint(const std::string& value)
{
    if (value == hint_)
        return;
    hint_ = value;
    if (bar_) {
        bar_->HintChanged(this);
        UpdateMenu(bar_->Window());
    }
}

void TacCaptionBarButton::SetVisible(bool value)
{
    if (value == visible_)
        return;
    visible_ = value;
    Changed();
    if (bar_)
        UpdateMenu(bar_->Window());
}

void TacCaptionBarButton::SetMenuCaption(const std::string& value)
{
    if (value == menuCaption_)
        return;
    menuCaption_ = value;
    if (bar_)
        UpdateMenu(bar_->Window());
}

void TacCaptionBarButton::SetDown(bool value)
{
    if (value == down_)
        return;
    down_ = value;
    menuItem_.SetChecked(value);
    if (bar_) {
        menuItem_.ApplyChecked(bar_->Window());
        bar_->Repaint();
    }
}

void TacCaptionBarButton::Repaint()
{
    if (bar_)
        bar_->Repaint();
}

bool TacCaptionBarButton::ScreenRect(RECT& rect) const
{
    return bar_ && bar_->ScreenRect(this, rect);
}

void TacCaptionBarButton::Changed()
{
    if (bar_)
        bar_->LayoutChanged();
}

void TacCaptionBarButton::UpdateMenu(HWND hwnd)
{
    if (!hwnd)
        return;
    if (!systemMenu_.ApplyToMenu() || !visible_) {
        menuItem_.Remove(hwnd);
        return;
    }
    menuItem_.SetCaption(menuCaption_.empty() ? hint_ : menuCaption_);
    menuItem_.SetChecked(down_);
    menuItem_.Apply(hwnd);
}

void TacCaptionBarButton::Click()
{
    if (OnClick)
        OnClick();
}

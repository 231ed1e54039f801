#include "pack/CaptionButton/CaptionButtonPublish.h"

#include "framework/core/PublishBuilder.h"
#include "pack/CaptionBar/CaptionBarPublish.h"
#include "pack/CaptionButton/CaptionButton.h"

void RegisterCaptionButtonClasses()
{
    [[maybe_unused]] static const bool registered = [] {
        RegisterCaptionBarClasses();
        TPublish<TacSignFont>("TacSignFont")
            .Integer("Color", &TacSignFont::SetColor, &ColorIdents())
            .Text("Name", &TacSignFont::SetName);
        TPublish<TacCaptionButton, TComponent>("TacCaptionButton")
            .Integer("BtnOrder", &TacCaptionButton::SetBtnOrder)
            .Text("Hint", &TacCaptionButton::SetHint)
            .Text("Sign", &TacCaptionButton::SetSign)
            .Object("SignFont", &TacCaptionButton::SignFont)
            .Object("SystemMenu", &TacCaptionButton::SystemMenu)
            .Event("OnButtonClick", &TacCaptionButton::OnButtonClick);
        return true;
    }();
}

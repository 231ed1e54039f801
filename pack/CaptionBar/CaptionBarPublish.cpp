/*
 * Maps the property names a layout may use to the setters of the caption-bar button and its
 * system-menu object, once per process.
 */
#include "pack/CaptionBar/CaptionBarPublish.h"

#include "framework/LayoutLoader.h"
#include "framework/core/PublishBuilder.h"
#include "pack/CaptionBar/CaptionBarButton.h"

void RegisterCaptionBarClasses()
{
    // The static's initialiser runs the lambda on the first call only; its value is never read.
    [[maybe_unused]] static const bool registered = [] {
        RegisterFrameworkClasses();
        TPublish<TacCaptionButtonSystemMenu>("TacCaptionButtonSystemMenu")
            .Boolean("ApplyToMenu", &TacCaptionButtonSystemMenu::SetApplyToMenu);
        TPublish<TacCaptionBarButton>("TacCaptionBarButton")
            .Integer("BtnOrder", &TacCaptionBarButton::SetBtnOrder)
            .Text("Hint", &TacCaptionBarButton::SetHint)
            .Object("SystemMenu", &TacCaptionBarButton::SystemMenu)
            .Boolean("Visible", &TacCaptionBarButton::SetVisible);
        return true;
    }();
}

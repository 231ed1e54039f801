#include "pack/FormTopmost/FormTopmostPublish.h"

#include "framework/core/PublishBuilder.h"
#include "pack/CaptionBar/CaptionBarPublish.h"
#include "pack/FormTopmost/FormTopmost.h"

void RegisterFormTopmostClasses()
{
    [[maybe_unused]] static const bool registered = [] {
        RegisterCaptionBarClasses();
        RegisterEventType<TacFormTopmostChangedEvent>("TacFormTopmostChangedEvent");
        static const TIdentMap separators("TacMenuSeparators", {{"seBefore", seBefore}, {"seAfter", seAfter}});
        TPublish<TacFormTopmostSystemMenu>("TacFormTopmostSystemMenu")
            .Boolean("ApplyToMenu", &TacFormTopmostSystemMenu::SetApplyToMenu)
            .Text("Caption", &TacFormTopmostSystemMenu::SetCaption)
            .Integer("Position", &TacFormTopmostSystemMenu::SetPosition)
            .Set("Separators", &TacFormTopmostSystemMenu::SetSeparators, separators);
        TPublish<TacFormTopmost, TComponent>("TacFormTopmost")
            .Object("CaptionButton", &TacFormTopmost::CaptionButton)
            .Object("SystemMenu", &TacFormTopmost::SystemMenu)
            .Boolean("Topmost", &TacFormTopmost::SetTopmost)
            .Event("OnTopmostChanged", &TacFormTopmost::OnTopmostChanged);
        return true;
    }();
}

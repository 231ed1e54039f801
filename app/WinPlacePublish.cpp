#include "app/WinPlacePublish.h"

#include "app/WinPlace.h"
#include "framework/LayoutLoader.h"
#include "framework/core/PublishBuilder.h"

void RegisterWinPlaceClasses()
{
    [[maybe_unused]] static const bool registered = [] {
        RegisterFrameworkClasses();
        TPublish<TWinPlace, TComponent>("TWinPlace")
            .Text("Delimiter", &TWinPlace::SetDelimiter)
            .Text("Identifier", &TWinPlace::SetIdentifier)
            .Text("IniFileName", &TWinPlace::SetIniFileName)
            .Text("Section", &TWinPlace::SetSection);
        return true;
    }();
}

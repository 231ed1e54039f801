// The published properties of the framework's non-visual components.
#include "framework/PublishFramework.h"

#include "framework/ImageList.h"
#include "framework/Timer.h"

void RegisterComponentClasses()
{
    TPublish<TTimer, TComponent>("TTimer")
        .Boolean("Enabled", &TTimer::SetEnabled)
        .Integer("Interval", &TTimer::SetInterval)
        .Event("OnTimer", &TTimer::OnTimer);

    // Width and Height come before Bitmap: a change of size empties the list.
    TPublish<TImageList, TComponent>("TImageList")
        .Integer("Width", &TImageList::SetWidth)
        .Integer("Height", &TImageList::SetHeight)
        .Image("Bitmap", &TImageList::SetBitmap);
}

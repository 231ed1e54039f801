#include "pack/Pack.h"

#include "pack/CaptionButton/CaptionButtonPublish.h"
#include "pack/FormTopmost/FormTopmostPublish.h"
#include "pack/QuickAboutBox/QuickAboutBoxPublish.h"
#include "pack/TrayIcon/TrayIconPublish.h"

void RegisterPackClasses()
{
    RegisterCaptionButtonClasses();
    RegisterFormTopmostClasses();
    RegisterQuickAboutBoxClasses();
    RegisterTrayIconClasses();
}

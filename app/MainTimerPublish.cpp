#include "app/MainTimerPublish.h"

#include "app/MainTimer.h"
#include "app/WinPlace.h"
#include "app/WinPlacePublish.h"
#include "framework/ColorDialog.h"
#include "framework/ImageList.h"
#include "framework/MenuItem.h"
#include "framework/Panel.h"
#include "framework/PopupMenu.h"
#include "framework/SpeedButton.h"
#include "framework/Timer.h"
#include "framework/XPManifest.h"
#include "framework/core/PublishBuilder.h"
#include "lcd/LCD99.h"
#include "lcd/LCD99Publish.h"
#include "pack/CaptionButton/CaptionButton.h"
#include "pack/FormTopmost/FormTopmost.h"
#include "pack/Pack.h"
#include "pack/QuickAboutBox/QuickAboutBox.h"
#include "pack/TrayIcon/TrayIcon.h"

void RegisterMainTimerClasses()
{
    [[maybe_unused]] static const bool registered = [] {
        RegisterLCD99Classes();
        RegisterPackClasses();
        RegisterWinPlaceClasses();

        // The layout's components by name, then the handlers it binds.
        TPublish<TfrmMainTimer, TForm>("TfrmMainTimer")
            .Field("pnlTop", &TfrmMainTimer::pnlTop)
            .Field("LCD1", &TfrmMainTimer::LCD1)
            .Field("Panel1", &TfrmMainTimer::Panel1)
            .Field("btStart1", &TfrmMainTimer::btStart1)
            .Field("btRestart1", &TfrmMainTimer::btRestart1)
            .Field("btPause1", &TfrmMainTimer::btPause1)
            .Field("pnlBottom", &TfrmMainTimer::pnlBottom)
            .Field("LCD2", &TfrmMainTimer::LCD2)
            .Field("Panel2", &TfrmMainTimer::Panel2)
            .Field("btStart2", &TfrmMainTimer::btStart2)
            .Field("btRestart2", &TfrmMainTimer::btRestart2)
            .Field("btPause2", &TfrmMainTimer::btPause2)
            .Field("Timer1", &TfrmMainTimer::Timer1)
            .Field("ColorDialog1", &TfrmMainTimer::ColorDialog1)
            .Field("ImageList1", &TfrmMainTimer::ImageList1)
            .Field("ImageList2", &TfrmMainTimer::ImageList2)
            .Field("WinPlace1", &TfrmMainTimer::WinPlace1)
            .Field("XPManifest1", &TfrmMainTimer::XPManifest1)
            .Field("PopupMenu1", &TfrmMainTimer::PopupMenu1)
            .Field("StartTimer1", &TfrmMainTimer::StartTimer1)
            .Field("Timer11", &TfrmMainTimer::Timer11)
            .Field("Timer21", &TfrmMainTimer::Timer21)
            .Field("PauseTimer1", &TfrmMainTimer::PauseTimer1)
            .Field("imer12", &TfrmMainTimer::imer12)
            .Field("imer22", &TfrmMainTimer::imer22)
            .Field("N2", &TfrmMainTimer::N2)
            .Field("ShowTimer21", &TfrmMainTimer::ShowTimer21)
            .Field("StayonTop1", &TfrmMainTimer::StayonTop1)
            .Field("Showhours1", &TfrmMainTimer::Showhours1)
            .Field("Transparent1", &TfrmMainTimer::Transparent1)
            .Field("Showbuttons1", &TfrmMainTimer::Showbuttons1)
            .Field("ShowBorder1", &TfrmMainTimer::ShowBorder1)
            .Field("N3", &TfrmMainTimer::N3)
            .Field("Colors", &TfrmMainTimer::Colors)
            .Field("DigitColors1", &TfrmMainTimer::DigitColors1)
            .Field("imer14", &TfrmMainTimer::imer14)
            .Field("imer24", &TfrmMainTimer::imer24)
            .Field("BackgroundColor1", &TfrmMainTimer::BackgroundColor1)
            .Field("Increasedigitsize1", &TfrmMainTimer::Increasedigitsize1)
            .Field("Decreasedigitsize1", &TfrmMainTimer::Decreasedigitsize1)
            .Field("N5", &TfrmMainTimer::N5)
            .Field("RestartTimer1", &TfrmMainTimer::RestartTimer1)
            .Field("imer13", &TfrmMainTimer::imer13)
            .Field("imer23", &TfrmMainTimer::imer23)
            .Field("N4", &TfrmMainTimer::N4)
            .Field("About1", &TfrmMainTimer::About1)
            .Field("Signupfornewsandupdates1", &TfrmMainTimer::Signupfornewsandupdates1)
            .Field("Exit1", &TfrmMainTimer::Exit1)
            .Field("acCaptionButton1", &TfrmMainTimer::acCaptionButton1)
            .Field("acTrayIcon1", &TfrmMainTimer::acTrayIcon1)
            .Field("acFormTopmost1", &TfrmMainTimer::acFormTopmost1)
            .Field("acQuickAboutBox1", &TfrmMainTimer::acQuickAboutBox1)
            .Handler("FormCreate", &TfrmMainTimer::FormCreate)
            .Handler("FormDestroy", &TfrmMainTimer::FormDestroy)
            .Handler("FormResize", &TfrmMainTimer::FormResize)
            .Handler("btStart1Click", &TfrmMainTimer::btStart1Click)
            .Handler("btStart2Click", &TfrmMainTimer::btStart2Click)
            .Handler("btPause1Click", &TfrmMainTimer::btPause1Click)
            .Handler("btPause2Click", &TfrmMainTimer::btPause2Click)
            .Handler("RestartTimer1Click", &TfrmMainTimer::RestartTimer1Click)
            .Handler("btRestart2Click", &TfrmMainTimer::btRestart2Click)
            .Handler("Timer1Timer", &TfrmMainTimer::Timer1Timer)
            .Handler("ShowTimer21Click", &TfrmMainTimer::ShowTimer21Click)
            .Handler("StayonTop1Click", &TfrmMainTimer::StayonTop1Click)
            .Handler("Showhours1Click", &TfrmMainTimer::Showhours1Click)
            .Handler("Transparent1Click", &TfrmMainTimer::Transparent1Click)
            .Handler("Showbuttons1Click", &TfrmMainTimer::Showbuttons1Click)
            .Handler("ShowBorder1Click", &TfrmMainTimer::ShowBorder1Click)
            .Handler("imer14Click", &TfrmMainTimer::imer14Click)
            .Handler("imer24Click", &TfrmMainTimer::imer24Click)
            .Handler("BackgroundColor1Click", &TfrmMainTimer::BackgroundColor1Click)
            .Handler("Increasedigitsize1Click", &TfrmMainTimer::Increasedigitsize1Click)
            .Handler("Decreasedigitsize1Click", &TfrmMainTimer::Decreasedigitsize1Click)
            .Handler("About1Click", &TfrmMainTimer::About1Click)
            .Handler("Signupfornewsandupdates1Click", &TfrmMainTimer::Signupfornewsandupdates1Click)
            .Handler("Exit1Click", &TfrmMainTimer::Exit1Click)
            .Handler("LCD1MouseDown", &TfrmMainTimer::LCD1MouseDown)
            .Handler("acCaptionButton1ButtonClick", &TfrmMainTimer::acCaptionButton1ButtonClick)
            .Handler("acFormTopmost1TopmostChanged", &TfrmMainTimer::acFormTopmost1TopmostChanged);
        return true;
    }();
}

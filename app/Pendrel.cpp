// The program entry: makes the application and its one window, the timer
// window, from its layout, and runs the message loop until the window
// closes. The program takes nothing on its command line.
#include <windows.h>

#include <exception>

#include "app/MainTimer.h"
#include "app/MainTimerPublish.h"
#include "framework/Application.h"
#include "framework/MessageDialogs.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    // An error before the message loop runs (the loop shows its own) still
    // reaches the user.
    try {
        RegisterMainTimerClasses();
        // Freed at the end, and with it the window, which saves its state.
        TApplication application(nullptr);
        application.Initialize();
        application.CreateForm(frmMainTimer, "TFRMMAINTIMER");
        application.Run();
    } catch (const std::exception& e) {
        MessageDlg(e.what(), mtError, mbOK);
        return 1;
    } catch (...) {
        MessageDlg("Unknown error", mtError, mbOK);
        return 1;
    }
    return 0;
}

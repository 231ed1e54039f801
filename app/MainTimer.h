// TfrmMainTimer: the program's one window, with two read-outs that time two
// events independently.
//
//   TimerState       a read-out's state: running, paused or reset
//   TfrmMainTimer    the window; its layout (resources/MainTimer.layout)
//                    makes its components and binds its handlers by name
//   frmMainTimer     the one instance, made by the program entry
//   SetShellExecute  how the window hands a web page to the system
//
// Each read-out is a display (LCD1 above, LCD2 below) with a strip of start,
// pause and reset buttons beside it. A read-out's time is never counted: each
// tick derives it afresh from the clock, the start instant of its current
// run and the time held from earlier runs, all in whole seconds.
#pragma once

#include <cstdint>
#include <functional>

#include "app/core/CalendarDiff.h"
#include "framework/Form.h"
#include "framework/rtl/DateTime.h"

class TacCaptionButton;
class TacFormTopmost;
class TacQuickAboutBox;
class TacTrayIcon;
class TColorDialog;
class TImageList;
class TLCD99;
class TMenuItem;
class TPanel;
class TPopupMenu;
class TSpeedButton;
class TTimer;
class TWinPlace;
class TXPManifest;

enum TimerState : std::int32_t { tsRunning = 1, tsPaused = 2, tsReset = 3 };

class TfrmMainTimer : public TForm {
public:
    explicit TfrmMainTimer(TComponent* AOwner);
    ~TfrmMainTimer() override;

    // The layout's components, by name; the window owns them all.
    TPanel* pnlTop = nullptr;
    TLCD99* LCD1 = nullptr;
    TPanel* Panel1 = nullptr;
    TSpeedButton* btStart1 = nullptr;
    TSpeedButton* btRestart1 = nullptr;
    TSpeedButton* btPause1 = nullptr;
    TPanel* pnlBottom = nullptr;
    TLCD99* LCD2 = nullptr;
    TPanel* Panel2 = nullptr;
    TSpeedButton* btStart2 = nullptr;
    TSpeedButton* btRestart2 = nullptr;
    TSpeedButton* btPause2 = nullptr;
    TTimer* Timer1 = nullptr;
    TColorDialog* ColorDialog1 = nullptr;
    TImageList* ImageList1 = nullptr;
    TImageList* ImageList2 = nullptr;
    TWinPlace* WinPlace1 = nullptr;
    TXPManifest* XPManifest1 = nullptr;
    TPopupMenu* PopupMenu1 = nullptr;
    TMenuItem* StartTimer1 = nullptr;
    TMenuItem* Timer11 = nullptr;
    TMenuItem* Timer21 = nullptr;
    TMenuItem* PauseTimer1 = nullptr;
    TMenuItem* imer12 = nullptr;
    TMenuItem* imer22 = nullptr;
    TMenuItem* N2 = nullptr;
    TMenuItem* ShowTimer21 = nullptr;
    TMenuItem* StayonTop1 = nullptr;
    TMenuItem* Showhours1 = nullptr;
    TMenuItem* Transparent1 = nullptr;
    TMenuItem* Showbuttons1 = nullptr;
    TMenuItem* ShowBorder1 = nullptr;
    TMenuItem* N3 = nullptr;
    TMenuItem* Colors = nullptr;
    TMenuItem* DigitColors1 = nullptr;
    TMenuItem* imer14 = nullptr;
    TMenuItem* imer24 = nullptr;
    TMenuItem* BackgroundColor1 = nullptr;
    TMenuItem* Increasedigitsize1 = nullptr;
    TMenuItem* Decreasedigitsize1 = nullptr;
    TMenuItem* N5 = nullptr;
    TMenuItem* RestartTimer1 = nullptr;
    TMenuItem* imer13 = nullptr;
    TMenuItem* imer23 = nullptr;
    TMenuItem* N4 = nullptr;
    TMenuItem* About1 = nullptr;
    TMenuItem* Signupfornewsandupdates1 = nullptr;
    TMenuItem* Exit1 = nullptr;
    TacCaptionButton* acCaptionButton1 = nullptr;
    TacTrayIcon* acTrayIcon1 = nullptr;
    TacFormTopmost* acFormTopmost1 = nullptr;
    TacQuickAboutBox* acQuickAboutBox1 = nullptr;

    // Runs once the layout is loaded, before the window first shows.
    void FormCreate(TObject* Sender);
    // Runs when the window is freed at the end of the program.
    void FormDestroy(TObject* Sender);
    // Runs whenever the client area changes size, and when first shown.
    void FormResize(TObject* Sender);

    // The settings in the registry, under the placement store's key: read
    // once by start-up, written at shut-down and by the colour commands.
    void LoadSettings();
    void SaveSettings();

    // Start, pause and reset of the upper and the lower read-out: buttons
    // and menu items.
    void btStart1Click(TObject* Sender);
    void btStart2Click(TObject* Sender);
    void btPause1Click(TObject* Sender);
    void btPause2Click(TObject* Sender);
    void RestartTimer1Click(TObject* Sender);
    void btRestart2Click(TObject* Sender);
    // Runs about once a second: shows each running read-out's time.
    void Timer1Timer(TObject* Sender);

    // The display options of the menu.
    void ShowTimer21Click(TObject* Sender);
    void StayonTop1Click(TObject* Sender);
    void Showhours1Click(TObject* Sender);
    void Transparent1Click(TObject* Sender);
    void Showbuttons1Click(TObject* Sender);
    void ShowBorder1Click(TObject* Sender);
    // The menu's commands.
    void imer14Click(TObject* Sender);
    void imer24Click(TObject* Sender);
    void BackgroundColor1Click(TObject* Sender);
    void Increasedigitsize1Click(TObject* Sender);
    void Decreasedigitsize1Click(TObject* Sender);
    void About1Click(TObject* Sender);
    void Signupfornewsandupdates1Click(TObject* Sender);
    void Exit1Click(TObject* Sender);
    // A mouse button pressed over either display.
    void LCD1MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    // The caption bar's menu button.
    void acCaptionButton1ButtonClick(TObject* Sender);
    // The topmost switch changed state, by whatever means.
    void acFormTopmost1TopmostChanged(TObject* Sender, bool Topmost);

    TDateTime ChopOffMillisec(TDateTime Value);
    void computedatediff(TDateDiff& Diff, TDateTime First, TDateTime Second);

protected:
    void WndProc(TMessage& Message) override;

private:
    struct Readout;
    Readout Readout1();
    Readout Readout2();
    void StartReadout(const Readout& r);
    void PauseReadout(const Readout& r);
    void ResetReadout(const Readout& r);
    void ShowReadoutTime(const Readout& r);
    // A digit-colour command for one display and its stored colour.
    void ChooseDigitColor(TLCD99& Display, TColor& ColorDigit);
    // Gives the background colour to the displays, the window and its panels.
    void ShowBackground();

    // The client area is dragged like the caption.
    void WMNCHitTest(TMessage& Message);

    // Whether the system has layered windows (Windows 2000 and later).
    bool TransparencySupported();

    double LastElapsed = 0;
    TDateTime StartTime1 = 0;
    TDateTime StartTime2 = 0;
    double Accumulated1 = 0;
    double Accumulated2 = 0;
    TColor ColorDigit1 = 0;
    TColor ColorDigit2 = 0;
    TColor ColorBack = 0;
    TimerState State1{};
    TimerState State2{};
};

extern TfrmMainTimer* frmMainTimer;

// What the sign-up command calls to open its page, with ShellExecuteW's
// arguments; ShellExecuteW itself unless replaced. Returns the one it
// replaces.
using TShellExecute = std::function<HINSTANCE(HWND Owner, const wchar_t* Operation, const wchar_t* File,
                                              const wchar_t* Parameters, const wchar_t* Directory, int ShowCmd)>;
TShellExecute SetShellExecute(TShellExecute value);

#include "app/MainTimer.h"

#include <windows.h>

#include "framework/Application.h"
#include "framework/MenuItem.h"
#include "framework/Panel.h"
#include "framework/SpeedButton.h"
#include "framework/Timer.h"
#include "framework/rtl/Format.h"
#include "framework/rtl/System.h"
#include "lcd/LCD99.h"
#include "pack/TrayIcon/TrayIcon.h"

TfrmMainTimer* frmMainTimer = nullptr;

namespace {

// What a paused read-out's digits are lit in.
constexpr TColor kPausedColor = 0xFFFFFF;

}  // namespace

// One read-out's parts: its display, buttons and fields, and the state of
// the other read-out, which decides whether the tray icon goes on
// animating.
struct TfrmMainTimer::Readout {
    TLCD99& Display;
    TSpeedButton& Start;
    TSpeedButton& Pause;
    TSpeedButton& Restart;
    TDateTime& StartTime;
    double& Accumulated;
    TimerState& State;
    const TColor& ColorDigit;
    const TimerState& OtherState;
};

TfrmMainTimer::TfrmMainTimer(TComponent* AOwner) : TForm(AOwner)
{
}

TfrmMainTimer::~TfrmMainTimer()
{
    // The handlers use this window's members, which go before the base's
    // destructor runs.
    DoDestroy();
    OnResize = nullptr;
}

TfrmMainTimer::Readout TfrmMainTimer::Readout1()
{
    return {*LCD1, *btStart1, *btPause1, *btRestart1, StartTime1, Accumulated1, State1, ColorDigit1, State2};
}

TfrmMainTimer::Readout TfrmMainTimer::Readout2()
{
    return {*LCD2, *btStart2, *btPause2, *btRestart2, StartTime2, Accumulated2, State2, ColorDigit2, State1};
}

// Runs whenever the client size changes, and when the window first shows.
// A minimised window has no client area to lay out: its halves and the
// user's digit size stay as they are for when it comes back.
void TfrmMainTimer::FormResize(TObject*)
{
    if (HandleAllocated() && IsIconic(Handle()))
        return;
    const int w = ClientWidth();
    const int h = ClientHeight();
    // Narrow windows get thinner digits; from 500 on the size is the user's.
    if (w < 100)
        LCD1->SetSegmentSize(2);
    else if (w < 200)
        LCD1->SetSegmentSize(4);
    else if (w < 300)
        LCD1->SetSegmentSize(6);
    else if (w < 500)
        LCD1->SetSegmentSize(8);
    LCD2->SetSegmentSize(LCD1->SegmentSize());

    pnlBottom->SetVisible(ShowTimer21->Checked());
    if (pnlBottom->Visible()) {
        pnlBottom->SetHeight(h / 2);
        pnlTop->SetHeight(pnlBottom->Height());
        pnlBottom->SetTop(pnlTop->Height());
        pnlBottom->SetWidth(w);
        pnlTop->SetWidth(w);
    } else {
        pnlTop->SetHeight(h);
        pnlTop->SetWidth(w);
    }
}

void TfrmMainTimer::StartReadout(const Readout& r)
{
    r.Start.Hide();
    r.Pause.Show();
    r.Restart.Hide();
    // A read-out that runs already keeps its start instant.
    if (r.State != tsRunning)
        r.StartTime = ChopOffMillisec(Now());
    r.State = tsRunning;
    r.Display.SetOnColor(r.ColorDigit);
    acTrayIcon1->SetAnimate(true);
}

void TfrmMainTimer::PauseReadout(const Readout& r)
{
    if (r.State != tsRunning)
        return;
    r.Pause.Hide();
    r.Start.Show();
    r.Restart.Show();
    r.State = tsPaused;
    r.Accumulated = (ChopOffMillisec(Now()) + r.Accumulated) - r.StartTime;
    r.Display.SetOnColor(kPausedColor);
    // The display keeps the text the last tick gave it.
    Application->SetTitle("PAUSED");
    acTrayIcon1->SetHint(Application->Title());
    acTrayIcon1->SetAnimate(r.OtherState == tsRunning);
}

void TfrmMainTimer::ResetReadout(const Readout& r)
{
    r.Start.Show();
    r.Pause.Hide();
    r.Restart.Hide();
    r.Accumulated = 0;
    r.Display.SetValue(Showhours1->Checked() ? "00:00:00" : "00:00");
    SetWindowState(wsNormal);
    r.Display.SetOnColor(r.ColorDigit);
    r.State = tsReset;
    r.Display.SetDigitNum(Showhours1->Checked() ? 8 : 5);
    acTrayIcon1->SetAnimate(r.OtherState == tsRunning);
}

void TfrmMainTimer::ShowReadoutTime(const Readout& r)
{
    if (r.State != tsRunning)
        return;
    const TDateTime T = ChopOffMillisec(Now());
    TDateDiff diff;
    computedatediff(diff, T + r.Accumulated, r.StartTime);
    LastElapsed = (T - r.StartTime) + r.Accumulated;
    // The clock was set back past the start: the display keeps its text.
    if (LastElapsed < 0)
        return;

    // The whole hours of the whole span. The calendar difference's days
    // stop at a month, so they cannot count the hours of a longer time.
    const std::int64_t hours = Trunc(diff.TotalHours);
    const std::string hourText = Format("%.2d", {hours});
    std::int32_t cells = 5;
    if (hours > 99)
        cells = static_cast<std::int32_t>(hourText.size()) + 6;  // the hours, then ":mm:ss"
    else if (Showhours1->Checked() || hours > 0)
        cells = 8;
    r.Display.SetDigitNum(cells);

    const std::string minutesAndSeconds = Format("%.2d:%.2d", {diff.Minutes, diff.Seconds});
    r.Display.SetValue(cells > 5 ? hourText + ":" + minutesAndSeconds : minutesAndSeconds);
}

void TfrmMainTimer::btStart1Click(TObject*)
{
    StartReadout(Readout1());
}

void TfrmMainTimer::btStart2Click(TObject*)
{
    StartReadout(Readout2());
}

void TfrmMainTimer::btPause1Click(TObject*)
{
    PauseReadout(Readout1());
}

void TfrmMainTimer::btPause2Click(TObject*)
{
    PauseReadout(Readout2());
}

void TfrmMainTimer::RestartTimer1Click(TObject*)
{
    ResetReadout(Readout1());
}

void TfrmMainTimer::btRestart2Click(TObject*)
{
    ResetReadout(Readout2());
}

void TfrmMainTimer::Timer1Timer(TObject*)
{
    ShowReadoutTime(Readout1());
    ShowReadoutTime(Readout2());
    // The running texts, upper first; while none runs the title stays.
    std::string title;
    if (State1 == tsRunning && State2 == tsRunning)
        title = LCD1->Value() + " " + LCD2->Value();
    else if (State1 == tsRunning)
        title = LCD1->Value();
    else if (State2 == tsRunning)
        title = LCD2->Value();
    else
        return;
    Application->SetTitle(title);
    acTrayIcon1->SetHint(Application->Title());
}

void TfrmMainTimer::Exit1Click(TObject*)
{
    Close();
}

TDateTime TfrmMainTimer::ChopOffMillisec(TDateTime Value)
{
    return ::ChopOffMillisec(Value);
}

void TfrmMainTimer::computedatediff(TDateDiff& Diff, TDateTime First, TDateTime Second)
{
    ::computedatediff(Diff, First, Second);
}

void TfrmMainTimer::WndProc(TMessage& Message)
{
    switch (Message.Msg) {
    case WM_NCHITTEST: WMNCHitTest(Message); return;
    }
    TForm::WndProc(Message);
}

void TfrmMainTimer::WMNCHitTest(TMessage& Message)
{
    TForm::WndProc(Message);
    if (Message.Result == HTCLIENT)
        Message.Result = HTCAPTION;
}

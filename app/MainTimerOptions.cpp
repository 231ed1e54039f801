// The timer window's display options and menu commands, the drag by a
// display, the caption bar's menu button and the topmost switch's notice.
//
// Each option handler but "Show Both Timers" applies the mark it finds and
// does not toggle it: the item reverses its own mark before the click, and
// start-up calls the handlers to apply the marks it loaded. The lower
// display copies the upper one: LCD1 is written first, then LCD2 gets what
// LCD1 now holds.
#include "app/MainTimer.h"

#include <windows.h>
#include <shellapi.h>

#include <initializer_list>
#include <utility>

#include "app/core/SettingsRules.h"
#include "framework/ColorDialog.h"
#include "framework/MenuItem.h"
#include "framework/Panel.h"
#include "framework/PopupMenu.h"
#include "framework/SystemLibrary.h"
#include "lcd/LCD99.h"
#include "pack/FormTopmost/FormTopmost.h"
#include "pack/QuickAboutBox/QuickAboutBox.h"

namespace {

// The maker's page for signing up to news and updates.
constexpr wchar_t kSignUpAddress[] = L"https://www.velmora.example/pendrel/news";

// The digit-size step, and the smallest size a decrease starts from.
constexpr std::int32_t kDigitSizeStep = 2;
constexpr std::int32_t kSmallestDecreasable = 6;

// A move by the mouse from the caption: the system's own move loop.
constexpr WPARAM kDragMove = SC_MOVE | HTCAPTION;

TShellExecute& ShellExecuteSeam()
{
    // The shell is loaded at the first call, not imported (SystemLibrary.h).
    static TShellExecute seam = [](HWND owner, const wchar_t* operation, const wchar_t* file,
                                   const wchar_t* parameters, const wchar_t* directory, int showCmd) {
        static const auto shellExecute = SystemProc<decltype(&ShellExecuteW)>(L"shell32.dll", "ShellExecuteW");
        return shellExecute ? shellExecute(owner, operation, file, parameters, directory, showCmd)
                            : reinterpret_cast<HINSTANCE>(static_cast<INT_PTR>(SE_ERR_DLLNOTFOUND));
    };
    return seam;
}

}  // namespace

TShellExecute SetShellExecute(TShellExecute value)
{
    return std::exchange(ShellExecuteSeam(), std::move(value));
}

// Menu "Show Both Timers": shows or hides the lower half.
void TfrmMainTimer::ShowTimer21Click(TObject* Sender)
{
    ShowTimer21->SetChecked(!ShowTimer21->Checked());
    pnlBottom->SetVisible(ShowTimer21->Checked());
    FormResize(Sender);
}

// Menu "Stay on Top", and start-up. Going off the top first and on again
// also mends a window that the system draws under others although it is on
// top.
void TfrmMainTimer::StayonTop1Click(TObject*)
{
    if (StayonTop1->Checked()) {
        acFormTopmost1->SetTopmost(false);
        acFormTopmost1->SetTopmost(true);
    } else {
        acFormTopmost1->SetTopmost(false);
    }
}

// The topmost switch changed state: by the menu, its caption button or its
// system-menu item.
void TfrmMainTimer::acFormTopmost1TopmostChanged(TObject*, bool Topmost)
{
    StayonTop1->SetChecked(Topmost);
}

// Menu "Show Hours", and start-up. The texts wait for a tick or a reset.
void TfrmMainTimer::Showhours1Click(TObject*)
{
    LCD1->SetDigitNum(Showhours1->Checked() ? 8 : 5);
    LCD2->SetDigitNum(LCD1->DigitNum());
}

// Menu "Transparent", and start-up. Off, the button strips take the
// system's button colour until the next background colour.
void TfrmMainTimer::Transparent1Click(TObject*)
{
    if (Transparent1->Checked() && !TransparentColor()) {
        SetColor(ColorBack);
        Panel1->SetColor(ColorBack);
        SetTransparentColor(true);
    } else if (!Transparent1->Checked() && TransparentColor()) {
        SetTransparentColor(false);
        Panel1->SetColor(clBtnFace);
    }
    Panel2->SetColor(Panel1->Color());
}

// Menu "Show Buttons", and start-up.
void TfrmMainTimer::Showbuttons1Click(TObject*)
{
    Panel1->SetVisible(Showbuttons1->Checked());
    Panel2->SetVisible(Panel1->Visible());
}

// Menu "Show Border", and start-up. The frame comes and goes at the top
// and the left: the client area keeps its size and the right and bottom
// edges their place.
void TfrmMainTimer::ShowBorder1Click(TObject*)
{
    SetSnapBuffer(SnapBufferFor(ShowBorder1->Checked()));
    if (ShowBorder1->Checked()) {
        if (BorderStyle() == bsSizeToolWin)
            return;
        const int T0 = Top();
        const int L0 = Left();
        const int H0 = Height();
        const int W0 = Width();
        SetBorderStyle(bsSizeToolWin);
        SetClientHeight(H0);
        SetClientWidth(W0);
        SetTop(T0 - (Height() - ClientHeight()));
        SetLeft(L0 - (Width() - ClientWidth()));
    } else {
        if (BorderStyle() == bsNone)
            return;
        const int T1 = Top() + Height() - ClientHeight();
        const int L1 = Left() + Width() - ClientWidth();
        const int CH = ClientHeight();
        const int CW = ClientWidth();
        SetBorderStyle(bsNone);
        SetWidth(CW);
        SetHeight(CH);
        SetTop(T1);
        SetLeft(L1);
    }
}

// The colour dialog starts from the display's lit colour, white while its
// read-out is paused. Saved whether confirmed or not.
void TfrmMainTimer::ChooseDigitColor(TLCD99& Display, TColor& ColorDigit)
{
    ColorDialog1->SetColor(Display.OnColor());
    if (ColorDialog1->Execute()) {
        Display.SetOnColor(ColorDialog1->Color());
        ColorDigit = ColorDialog1->Color();
    }
    SaveSettings();
}

// Menu "Colors" > "Digit Colors" > "Timer1".
void TfrmMainTimer::imer14Click(TObject*)
{
    ChooseDigitColor(*LCD1, ColorDigit1);
}

// Menu "Colors" > "Digit Colors" > "Timer2".
void TfrmMainTimer::imer24Click(TObject*)
{
    ChooseDigitColor(*LCD2, ColorDigit2);
}

// Menu "Colors" > "Background Color". Cancelled, the colour it had is
// given to everything again, the button strips included.
void TfrmMainTimer::BackgroundColor1Click(TObject*)
{
    ColorDialog1->SetColor(ColorBack);
    if (ColorDialog1->Execute())
        ColorBack = ColorDialog1->Color();
    ColorBack = UsableBackground(ColorBack);
    ShowBackground();
    SetTransparentColorValue(ColorBack);
    SaveSettings();
}

// The background colour for both displays, their unlit segments included,
// the window and its four panels.
void TfrmMainTimer::ShowBackground()
{
    LCD1->SetColor(ColorBack);
    LCD1->SetOffColor(ColorBack);
    LCD2->SetColor(LCD1->Color());
    LCD2->SetOffColor(LCD1->OffColor());
    for (TControl* c : std::initializer_list<TControl*>{this, pnlTop, pnlBottom, Panel1, Panel2})
        c->SetColor(ColorBack);
}

// Menu "Increase digit size", Ctrl+F1. No upper bound; a window under 500
// pixels wide sets the size again at its next resize.
void TfrmMainTimer::Increasedigitsize1Click(TObject*)
{
    LCD1->SetSegmentSize(LCD1->SegmentSize() + kDigitSizeStep);
    LCD2->SetSegmentSize(LCD1->SegmentSize());
}

// Menu "Decrease digit size", Ctrl+F2. A size of 5 or less stays.
void TfrmMainTimer::Decreasedigitsize1Click(TObject*)
{
    if (LCD1->SegmentSize() >= kSmallestDecreasable)
        LCD1->SetSegmentSize(LCD1->SegmentSize() - kDigitSizeStep);
    LCD2->SetSegmentSize(LCD1->SegmentSize());
}

// Menu "About": returns when the about window has closed.
void TfrmMainTimer::About1Click(TObject*)
{
    acQuickAboutBox1->Execute();
}

// Menu "Sign up for news and updates": the default browser opens the page;
// whether it could is not reported.
void TfrmMainTimer::Signupfornewsandupdates1Click(TObject*)
{
    ShellExecuteSeam()(Handle(), L"open", kSignUpAddress, nullptr, nullptr, SW_SHOW);
}

// Any mouse button pressed over either display drags the window, as its
// caption does; returns when the move ends.
void TfrmMainTimer::LCD1MouseDown(TObject*, TMouseButton, TShiftState, int, int)
{
    ReleaseCapture();
    SendMessageW(Handle(), WM_SYSCOMMAND, kDragMove, 0);
}

// The caption bar's menu button: the menu opens from the middle of the
// window's top edge, rounded to the right.
void TfrmMainTimer::acCaptionButton1ButtonClick(TObject*)
{
    PopupMenu1->Popup(Left() + Width() - Width() / 2, Top());
}

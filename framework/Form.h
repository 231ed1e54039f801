// TForm: a top-level window with its frame, placement and life events.
//
//   TFormBorderStyle   the frame (bsSizeToolWin, bsNone...)
//   TFormStyle         fsNormal or fsStayOnTop
//   TPosition          where the form first shows (poScreenCenter)
//   TWindowState       wsNormal, wsMinimized, wsMaximized
//   TControlScrollBar  a form's scroll bar switch (HorzScrollBar.Visible)
//   TForm              the form
//
// Left, Top, Width and Height are the outer bounds in screen pixels. Every
// form is owned by the application's window (FormOwnerWindow), which
// carries the taskbar button. OnCreate runs once the layout is loaded
// (TApplication::CreateForm), OnDestroy when the form is freed, both inside
// the exception guard.
//
// ShowModal shows the form as a modal window, as a dialog box is:
// - while it shows, it is owned by the window that was active when it was
//   called (so it stays above it), and that window and the thread's other
//   windows are disabled;
// - its loop handles messages as the application does (HandleMessage: menu
//   shortcuts, exception guard), and ends when ModalResult is set to
//   anything but mrNone, from a handler or by the form's WM_COMMAND IDOK
//   (mrOk) or IDCANCEL (mrCancel);
// - Escape sends the form WM_COMMAND IDCANCEL and Enter WM_COMMAND IDOK
//   (the framework has no default button: a form or a hook that has one
//   takes IDOK and clicks it); closing the form (Close, the close button)
//   gives mrCancel, and so does hiding it;
// - it also ends, with mrCancel, when the application is ending (WM_QUIT,
//   which it posts again for the loop outside), when its window is
//   destroyed (with its owner), or when the form itself is freed;
// - the windows are enabled again before the form hides, so that the
//   activation returns to the window it was modal to.
#pragma once

#include <string>

#include "framework/WinControl.h"

enum TFormBorderStyle : unsigned char { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
enum TFormStyle : unsigned char { fsNormal, fsStayOnTop };
enum TPosition : unsigned char { poDesigned, poScreenCenter };
enum TWindowState : unsigned char { wsNormal, wsMinimized, wsMaximized };

// The form never scrolls; the switch is kept for the layout.
class TControlScrollBar : public TObject {
public:
    bool Visible() const { return visible_; }
    void SetVisible(bool value) { visible_ = value; }

private:
    bool visible_ = true;
};

class TForm : public TWinControl {
public:
    explicit TForm(TComponent* AOwner);
    ~TForm() override;

    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& value);

    // A change gives the window its new frame in place; the outer bounds
    // stay, so the client area changes.
    TFormBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TFormBorderStyle value);

    TFormStyle FormStyle() const { return formStyle_; }
    void SetFormStyle(TFormStyle value);

    // While TransparentColor is on, the window is a layered window whose
    // pixels of TransparentColorValue are see-through.
    bool TransparentColor() const { return transparentColor_; }
    void SetTransparentColor(bool value);
    TColor TransparentColorValue() const { return transparentColorValue_; }
    void SetTransparentColorValue(TColor value);

    // While moved, an edge closer than SnapBuffer pixels to the same edge of
    // its monitor's work area snaps onto it.
    bool ScreenSnap() const { return screenSnap_; }
    void SetScreenSnap(bool value) { screenSnap_ = value; }
    int SnapBuffer() const { return snapBuffer_; }
    void SetSnapBuffer(int value) { snapBuffer_ = value; }

    // Kept for the layout: the program is not DPI-aware and never scales.
    bool Scaled() const { return scaled_; }
    void SetScaled(bool value) { scaled_ = value; }

    TControlScrollBar* HorzScrollBar() { return &horzScrollBar_; }
    TControlScrollBar* VertScrollBar() { return &vertScrollBar_; }

    // poScreenCenter centres the form on the screen when it is first shown.
    TPosition Position() const { return position_; }
    void SetPosition(TPosition value) { position_ = value; }

    TWindowState WindowState() const { return windowState_; }
    void SetWindowState(TWindowState value);

    // Closes the form: sends it WM_CLOSE (through its hooks: the
    // application's on the main form ends the program), which hides it, or
    // ends it with mrCancel while it is modal.
    void Close();

    // Shows the form modal and returns its ModalResult once it has ended.
    // A form that is visible or modal already cannot be shown modal.
    TModalResult ShowModal();
    TModalResult ModalResult() const { return modalResult_; }
    // Anything but mrNone ends the modal loop.
    void SetModalResult(TModalResult value);

    // Raises OnCreate inside the guard; the application calls it once the
    // form's layout is loaded.
    void DoCreate();
    // Hides the form and raises OnDestroy, once. The destructor does it when
    // nobody did before; a derived form whose handlers use its own members
    // is freed by its owner, which calls this first.
    void DoDestroy();

    TNotifyEvent OnCreate;
    TNotifyEvent OnDestroy;
    TNotifyEvent OnResize;

protected:
    void CreateParams(TCreateParams& Params) override;
    void CreateWnd() override;
    void WndProc(TMessage& Message) override;
    void VisibleChanged() override;
    void Resize() override;

    void WMWindowPosChanging(TMessage& Message);
    void WMMoving(TMessage& Message);
    void WMClose(TMessage& Message);
    void WMCommand(TMessage& Message);

private:
    class TModalScope;

    // Escape and Enter in the modal loop, as a dialog box takes them.
    bool DialogKey(const MSG& msg);
    void ApplyFrame();
    void ApplyTransparency();
    void SnapToWorkArea(RECT& rect) const;

    std::string caption_;
    TFormBorderStyle borderStyle_ = bsSizeable;
    TFormStyle formStyle_ = fsNormal;
    bool transparentColor_ = false;
    TColor transparentColorValue_ = clBlack;
    bool screenSnap_ = false;
    int snapBuffer_ = 10;
    bool scaled_ = true;
    TControlScrollBar horzScrollBar_;
    TControlScrollBar vertScrollBar_;
    TPosition position_ = poDesigned;
    TWindowState windowState_ = wsNormal;
    bool shown_ = false;      // has been shown once
    bool destroyed_ = false;  // OnDestroy has run
    SIZE lastClientSize_{-1, -1};
    TModalResult modalResult_ = mrNone;
    TModalScope* modal_ = nullptr;  // not owned: the running ShowModal's state
};

// TCaptionBar: the extra buttons of one form's caption bar (see
// CaptionBarButton.h). One exists per form while any button is attached to
// it: Of finds it or makes it, and the buttons share it; it goes with the
// last of them, wiping its buttons off the caption.
//
// It hooks the form's window: it draws the buttons after the system has
// drawn the caption (WM_NCPAINT, and WM_NCACTIVATE and WM_SETTEXT, whose
// default handling repaints the caption without one), answers the hit
// test over them with a code of its own, tracks a press under capture to
// its release, shows a button's hint as a tooltip when the pointer rests
// on it, and runs the buttons' system-menu items. On systems with desktop
// composition it keeps the classic frame, so that what it draws shows.
#pragma once

#include <windows.h>

#include <memory>
#include <vector>

#include "framework/Form.h"
#include "framework/MessageHook.h"
#include "framework/OwnedWindow.h"

class TacCaptionBarButton;

class TCaptionBar : public std::enable_shared_from_this<TCaptionBar> {
public:
    static std::shared_ptr<TCaptionBar> Of(TForm& form);
    TCaptionBar(const TCaptionBar&) = delete;
    TCaptionBar& operator=(const TCaptionBar&) = delete;
    ~TCaptionBar();

    // The form's window while it exists.
    HWND Window() const;

    void Add(TacCaptionBarButton* button);
    void Remove(TacCaptionBarButton* button);
    // A button's order or visibility changed: the caption is drawn again.
    void LayoutChanged();
    // Only the buttons' looks changed.
    void Repaint();
    void HintChanged(TacCaptionBarButton* button);
    // The button's place on the screen; false while it is not shown.
    bool ScreenRect(const TacCaptionBarButton* button, RECT& rect) const;

private:
    // Where the buttons go, measured for one size and style of the window
    // (window coordinates).
    struct TFrame {
        bool valid = false;
        SIZE windowSize{};
        DWORD style = 0;
        DWORD exStyle = 0;
        bool shown = false;  // the window has a caption bar to put buttons in
        RECT caption{};
        int right = 0;       // right edge of the first button
        int top = 0;
        int width = 0;
        int height = 0;
    };
    struct TPlaced {
        TacCaptionBarButton* button;
        RECT rect;  // window coordinates
    };

    explicit TCaptionBar(TForm& form);

    bool HandleMessage(TMessage& Message, const TMessageChain& Next);
    void WindowCreated(HWND hwnd);
    void WindowGone();

    const TFrame& Frame(HWND hwnd) const;
    TFrame MeasureFrame(HWND hwnd) const;
    std::vector<TPlaced> Placed(HWND hwnd) const;
    // The button at a point in screen coordinates, or null.
    TacCaptionBarButton* ButtonAt(HWND hwnd, POINT screenPoint) const;
    void Paint(HWND hwnd) const;
    void RedrawCaption(HWND hwnd) const;

    bool Press(HWND hwnd, WPARAM hit, POINT screenPoint);
    bool TrackPress(HWND hwnd, POINT clientPoint);
    bool Release(HWND hwnd, POINT clientPoint);
    void CancelPress(HWND hwnd);
    void SetHot(HWND hwnd, TacCaptionBarButton* button);
    void ShowTip(HWND hwnd);
    void HideTip();

    TForm& form_;  // not owned
    std::vector<TacCaptionBarButton*> buttons_;  // not owned: their components'
    TacCaptionBarButton* pressed_ = nullptr;
    bool pressedOver_ = false;  // the pointer is over the pressed button
    TacCaptionBarButton* hot_ = nullptr;
    TacCaptionBarButton* tipFor_ = nullptr;
    mutable TFrame frame_;
    OwnedWindow tip_;  // owned: the tooltip window
    THookHandle hook_;  // last: goes first, before what its handler uses
};

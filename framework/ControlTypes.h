// The small types that controls and their users share.
//
//   TMessage        one window message as a control's WndProc sees it
//   TMouseButton    which button a mouse event is about
//   TShiftState     modifier keys and buttons held (bit flags)
//   TMouseEvent     OnMouseDown / OnMouseUp; TMouseMoveEvent for OnMouseMove
//   TAlign          how a control fills its parent
//   TAnchors        which parent edges a control keeps its distance to
//   TCursor         the pointer over a control (crDefault, crHandPoint...)
//   TControlStyle   what a control does by itself (csOpaque...)
//   TCreateParams   what a windowed control's window is created with
//   TModalResult    how a modal form or a message box ended (mrOk...)
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "framework/core/Component.h"

struct TMessage {
    UINT Msg = 0;
    WPARAM WParam = 0;
    LPARAM LParam = 0;
    LRESULT Result = 0;
};

enum TMouseButton : unsigned char { mbLeft, mbRight, mbMiddle };

enum TShiftStateItem : unsigned {
    ssShift = 1u << 0,
    ssAlt = 1u << 1,
    ssCtrl = 1u << 2,
    ssLeft = 1u << 3,
    ssRight = 1u << 4,
    ssMiddle = 1u << 5,
    ssDouble = 1u << 6,
};
using TShiftState = unsigned;

using TMouseEvent = std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;

enum TAlign : unsigned char { alNone, alTop, alBottom, alLeft, alRight, alClient };

enum TAnchorKind : unsigned {
    akLeft = 1u << 0,
    akTop = 1u << 1,
    akRight = 1u << 2,
    akBottom = 1u << 3,
};
using TAnchors = unsigned;

// Cursor identifiers as the class library numbers them; crDefault leaves the
// pointer to the window class (or the parent).
using TCursor = int;
inline constexpr TCursor crDefault = 0;
inline constexpr TCursor crNone = -1;
inline constexpr TCursor crArrow = -2;
inline constexpr TCursor crCross = -3;
inline constexpr TCursor crIBeam = -4;
inline constexpr TCursor crSizeNESW = -6;
inline constexpr TCursor crSizeNS = -7;
inline constexpr TCursor crSizeNWSE = -8;
inline constexpr TCursor crSizeWE = -9;
inline constexpr TCursor crHourGlass = -11;
inline constexpr TCursor crNo = -18;
inline constexpr TCursor crHandPoint = -21;
inline constexpr TCursor crSizeAll = -22;

enum TControlStyleItem : unsigned {
    csAcceptsControls = 1u << 0,  // may be the parent of other controls
    csCaptureMouse = 1u << 1,     // captures the mouse while the left button is down
    csClickEvents = 1u << 2,      // a left press and release over it is a click
    csOpaque = 1u << 3,           // fills its whole client area: no background erase
    csDoubleClicks = 1u << 4,     // gets double clicks as such
};
using TControlStyle = unsigned;

struct TCreateParams {
    std::wstring Caption;
    DWORD Style = 0;
    DWORD ExStyle = 0;
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;
    HWND WndParent = nullptr;
    // The window class: registered under WinClassName on first use.
    std::wstring WinClassName;
    UINT ClassStyle = 0;
    HCURSOR ClassCursor = nullptr;
};

// How a modal form or a message box ended: the button chosen, as the system
// numbers its dialog buttons (IDOK...); mrNone while it is still open.
using TModalResult = int;
inline constexpr TModalResult mrNone = 0;
inline constexpr TModalResult mrOk = 1;
inline constexpr TModalResult mrCancel = 2;
inline constexpr TModalResult mrAbort = 3;
inline constexpr TModalResult mrRetry = 4;
inline constexpr TModalResult mrIgnore = 5;
inline constexpr TModalResult mrYes = 6;
inline constexpr TModalResult mrNo = 7;

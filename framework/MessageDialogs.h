// The framework's message boxes.
//
//   MessageDlg          a box of a given type: caption and icon by type
//   ShowMessage         a plain box with the application's title
//
// The application's title comes from ApplicationTitle
// (framework/AppServices.h): the application's own while one lives, else
// the one it would have.
//   TMessageBoxHook     takes the place of the system's box (tests)
#pragma once

#include <functional>
#include <string>

#include "framework/ControlTypes.h"

enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

enum TMsgDlgBtn : unsigned { mbYes = 1u << 0, mbNo = 1u << 1, mbOK = 1u << 2, mbCancel = 1u << 3 };
using TMsgDlgButtons = unsigned;

// A modal box, owned by the active window (or, without one, modal to every
// window of the thread). The caption is the type's: "Warning", "Error",
// "Information", "Confirm", or the application's title for mtCustom; the
// icon is the system's of that type. Buttons: mbOK, mbOK | mbCancel,
// mbYes | mbNo or mbYes | mbNo | mbCancel; any other set shows one OK.
// Returns the button chosen (mrOk...).
TModalResult MessageDlg(const std::string& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons);
// A box with the text, the application's title as caption, no icon, one OK.
void ShowMessage(const std::string& Msg);

// What a box would show: caption, text, and the MessageBox style (buttons
// and icon, MB_xxx flags).
struct TMessageBoxRecord {
    std::string Caption;
    std::string Text;
    unsigned Type = 0;
};
// While a hook is set, every box goes to it instead of the screen, and it
// returns the button chosen. An empty hook puts the system's box back.
using TMessageBoxHook = std::function<int(const TMessageBoxRecord& Box)>;
TMessageBoxHook SetMessageBoxHook(TMessageBoxHook hook);

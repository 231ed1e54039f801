#include "framework/MessageDialogs.h"

#include <windows.h>

#include "framework/AppServices.h"
#include "framework/WinText.h"

namespace {

TMessageBoxHook& CurrentHook()
{
    static TMessageBoxHook hook;
    return hook;
}

unsigned ButtonStyle(TMsgDlgButtons buttons)
{
    switch (buttons) {
    case mbOK | mbCancel:
        return MB_OKCANCEL;
    case mbYes | mbNo:
        return MB_YESNO;
    case mbYes | mbNo | mbCancel:
        return MB_YESNOCANCEL;
    default:
        return MB_OK;
    }
}

int Show(const std::string& caption, const std::string& text, unsigned type)
{
    if (CurrentHook())
        return CurrentHook()(TMessageBoxRecord{caption, text, type});
    HWND owner = GetActiveWindow();
    if (!owner)
        type |= MB_TASKMODAL;
    return MessageBoxW(owner, Widen(text).c_str(), Widen(caption).c_str(), type);
}

}  // namespace

TModalResult MessageDlg(const std::string& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons)
{
    struct Kind {
        const char* caption;
        unsigned icon;
    };
    static constexpr Kind kKinds[] = {
        {"Warning", MB_ICONWARNING},
        {"Error", MB_ICONERROR},
        {"Information", MB_ICONINFORMATION},
        {"Confirm", MB_ICONQUESTION},
        {nullptr, 0},
    };
    const Kind& kind = kKinds[DlgType >= mtWarning && DlgType <= mtCustom ? DlgType : mtCustom];
    return Show(kind.caption ? kind.caption : ApplicationTitle(), Msg, ButtonStyle(Buttons) | kind.icon);
}

void ShowMessage(const std::string& Msg)
{
    Show(ApplicationTitle(), Msg, MB_OK);
}

TMessageBoxHook SetMessageBoxHook(TMessageBoxHook hook)
{
    TMessageBoxHook previous = std::move(CurrentHook());
    CurrentHook() = std::move(hook);
    return previous;
}

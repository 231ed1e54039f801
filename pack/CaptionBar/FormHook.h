// TFormHook: sees every message of a form's window before the form's own
// WndProc and may take one (handled, with its result) or pass it on. It
// lives as long as its owner wants, whatever happens to the window: it
// knows the window while it exists (Window()), also across a re-creation.
//
// Until the framework carries message hooks of its own, a form hands its
// messages to Dispatch first (pack/CaptionBar/tests/HookedForm.h is such a
// form); that is the one place to change when it does.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>

#include "framework/Form.h"

class TFormHook {
public:
    // True when the handler took the message; its Result is then the answer.
    using THandler = std::function<bool(TMessage& Message)>;

    TFormHook(TForm& form, THandler handler);
    TFormHook(const TFormHook&) = delete;
    TFormHook& operator=(const TFormHook&) = delete;
    ~TFormHook();

    TForm& Form() const { return form_; }
    // The form's window from its WM_CREATE to its WM_NCDESTROY, else null.
    HWND Window() const { return window_; }

    // Runs the form's hooks, first installed first, until one takes the
    // message. A hook may remove itself or another one meanwhile.
    static bool Dispatch(TForm& form, TMessage& Message);

private:
    bool Run(TMessage& Message);

    TForm& form_;
    THandler handler_;
    HWND window_ = nullptr;  // not owned: the form's
    unsigned long long serial_;
    // Cleared when the hook goes, so that a handler may free its own hook.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// A form that hands its messages to the pack's form hooks before its own
// handling, as the framework's forms are to do by themselves. Its window
// goes before the form does, while the hooks still see it.
#pragma once

#include "framework/Form.h"
#include "pack/CaptionBar/FormHook.h"

class THookedForm : public TForm {
public:
    using TForm::TForm;
    ~THookedForm() override { DestroyHandle(); }

protected:
    void WndProc(TMessage& Message) override
    {
        if (!TFormHook::Dispatch(*this, Message))
            TForm::WndProc(Message);
    }
};

#include "framework/Dispatch.h"

#include "framework/MessageDialogs.h"
#include "framework/rtl/SysUtils.h"

namespace {

TExceptionHandler& CurrentHandler()
{
    static TExceptionHandler handler;
    return handler;
}

void ShowErrorBox(const std::exception& e)
{
    MessageDlg(e.what(), mtError, mbOK);
}

}  // namespace

void SetExceptionHandler(TExceptionHandler handler)
{
    CurrentHandler() = std::move(handler);
}

void HandleException(std::exception_ptr e) noexcept
{
    try {
        std::rethrow_exception(e);
    } catch (const EAbort&) {
        // Silent by design.
    } catch (const std::exception& ex) {
        try {
            if (CurrentHandler())
                CurrentHandler()(ex);
            else
                ShowErrorBox(ex);
        } catch (...) {
            // A failing handler must not take the message loop down with it.
        }
    } catch (...) {
        try {
            const std::runtime_error unknown("Unknown exception");
            if (CurrentHandler())
                CurrentHandler()(unknown);
            else
                ShowErrorBox(unknown);
        } catch (...) {
        }
    }
}

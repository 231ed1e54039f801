#include "framework/Dispatch.h"

#include "framework/MessageDialogs.h"
#include "framework/rtl/SysUtils.h"

namespace {

TExceptionHandler& CurrentHandler()
{
    static TExceptionHandler handler;
    return handler;
}

void Show(const std::exception& e)
{
    if (CurrentHandler())
        CurrentHandler()(e);
    else
        MessageDlg(e.what(), mtError, mbOK);
}

}  // namespace

void SetExceptionHandler(TExceptionHandler handler)
{
    CurrentHandler() = std::move(handler);
}

void HandleException(std::exception_ptr e) noexcept
{
    // A failing handler must not take the message loop down with it.
    try {
        try {
            std::rethrow_exception(e);
        } catch (const EAbort&) {
            // Silent by design.
        } catch (const std::exception& ex) {
            Show(ex);
        } catch (...) {
            Show(std::runtime_error("Unknown exception"));
        }
    } catch (...) {
    }
}

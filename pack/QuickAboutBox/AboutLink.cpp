#include "pack/QuickAboutBox/AboutLink.h"

#include <shellapi.h>

#include <utility>

#include "framework/SystemLibrary.h"
#include "framework/WinText.h"
#include "pack/QuickAboutBox/AboutMarkup.h"

namespace {

TAboutLinkOpener& CurrentOpener()
{
    static TAboutLinkOpener opener;
    return opener;
}

}  // namespace

TAboutLinkOpener SetAboutLinkOpener(TAboutLinkOpener opener)
{
    TAboutLinkOpener previous = std::move(CurrentOpener());
    CurrentOpener() = std::move(opener);
    return previous;
}

bool OpenAboutLink(HWND owner, const std::string& address)
{
    if (!IsOpenableAddress(address))
        return false;
    if (CurrentOpener()) {
        CurrentOpener()(owner, address);
        return true;
    }
    // The system reports a failure in its own way; there is nothing to add.
    static const auto shellExecute = SystemProc<decltype(&ShellExecuteW)>(L"shell32.dll", "ShellExecuteW");
    if (shellExecute)
        shellExecute(owner, L"open", Widen(address).c_str(), nullptr, nullptr, SW_SHOW);
    return true;
}

// Opening the about box's links.
//
// An address goes to the system (ShellExecute "open") only when it is an
// https: or a mailto: one (IsOpenableAddress); any other is never handed
// on. A test puts an opener of its own in the system's place, to see the
// address without starting a browser.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

using TAboutLinkOpener = std::function<void(HWND Owner, const std::string& Address)>;

// Sets the opener (an empty one puts the system's back); returns the
// previous one.
TAboutLinkOpener SetAboutLinkOpener(TAboutLinkOpener opener);

// Hands the address to the opener when it is openable; false otherwise.
bool OpenAboutLink(HWND owner, const std::string& address);

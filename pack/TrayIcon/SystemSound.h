// The system's event sounds ("Minimize", "RestoreUp"), played without
// waiting and never the default beep in place of a sound the user has none
// for.
#pragma once

#include <functional>
#include <string>

void PlaySystemSound(const std::wstring& alias);

// Takes the place of the real player (tests); an empty one puts it back.
// Returns the one it replaces.
using TSystemSoundPlayer = std::function<void(const std::wstring& alias)>;
TSystemSoundPlayer SetSystemSoundPlayer(TSystemSoundPlayer player);

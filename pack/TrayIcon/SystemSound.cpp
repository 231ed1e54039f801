#include "pack/TrayIcon/SystemSound.h"

#include <windows.h>
#include <mmsystem.h>

#include <utility>

#include "framework/SystemLibrary.h"

namespace {

TSystemSoundPlayer& Player()
{
    static TSystemSoundPlayer player;
    return player;
}

}  // namespace

void PlaySystemSound(const std::wstring& alias)
{
    if (const TSystemSoundPlayer& player = Player()) {
        player(alias);
        return;
    }
    static const auto playSound = SystemProc<decltype(&PlaySoundW)>(L"winmm.dll", "PlaySoundW");
    if (playSound)
        playSound(alias.c_str(), nullptr, SND_ALIAS | SND_ASYNC | SND_NODEFAULT);
}

TSystemSoundPlayer SetSystemSoundPlayer(TSystemSoundPlayer player)
{
    return std::exchange(Player(), std::move(player));
}

#include "framework/AppServices.h"

#include "framework/Dispatch.h"
#include "framework/WinText.h"

namespace {

TAppServices& Current()
{
    static TAppServices services;
    return services;
}

std::wstring ModuleFileName()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (n < path.size()) {
            path.resize(n);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

void Handle(MSG& msg, const TMessageFilter& filter)
{
    bool usedUp = false;
    GuardedCall([&] {
        const TAppServices& services = Current();
        usedUp = (services.PreTranslate && services.PreTranslate(msg)) || (filter && filter(msg));
    });
    if (usedUp)
        return;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
}

}  // namespace

TAppServices SetAppServices(TAppServices services)
{
    TAppServices previous = std::move(Current());
    Current() = std::move(services);
    return previous;
}

std::string ApplicationTitle()
{
    if (Current().Title)
        return Current().Title();
    return DefaultTitle(ExeFileName());
}

bool ProcessMessages()
{
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            return false;
        }
        Handle(msg, {});
    }
    return true;
}

bool HandleMessage(const TMessageFilter& filter)
{
    MSG msg;
    const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    if (got == -1)
        return false;
    if (got == 0) {
        PostQuitMessage(static_cast<int>(msg.wParam));
        return false;
    }
    Handle(msg, filter);
    return true;
}

HWND FormOwnerWindow()
{
    return Current().FormOwner ? Current().FormOwner() : nullptr;
}

std::string ExeFileName()
{
    return Narrow(ModuleFileName());
}

std::string DefaultTitle(const std::string& programFile)
{
    std::wstring name = Widen(programFile);
    const auto slash = name.find_last_of(L"\\/");
    if (slash != std::wstring::npos)
        name.erase(0, slash + 1);
    const auto dot = name.find(L'.');
    if (dot != std::wstring::npos)
        name.erase(dot);
    if (name.size() > 1)
        CharLowerBuffW(name.data() + 1, static_cast<DWORD>(name.size() - 1));
    return Narrow(name);
}

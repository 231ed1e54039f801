#include "framework/SystemLibrary.h"

#include <commctrl.h>

#include <string>

FARPROC SystemProcAddress(const wchar_t* dll, const char* name)
{
    // From the system folder by its full path: never a file of that name
    // that lies beside the program or in the current folder.
    std::wstring path(MAX_PATH, L'\0');
    const UINT n = GetSystemDirectoryW(path.data(), MAX_PATH);
    if (n == 0 || n >= MAX_PATH)
        return nullptr;
    path.resize(n);
    path += L'\\';
    path += dll;
    // Loaded for the rest of the program's life: the functions stay usable.
    const HMODULE module = LoadLibraryW(path.c_str());
    return module ? GetProcAddress(module, name) : nullptr;
}

bool LoadCommonControls()
{
    static const bool loaded = [] {
        // By name, as an import is found: the manifest's side-by-side
        // version 6 then, not the system folder's version 5.
        const HMODULE module = LoadLibraryW(L"comctl32.dll");
        using InitProc = BOOL(WINAPI*)(const INITCOMMONCONTROLSEX*);
        const auto init =
            module ? reinterpret_cast<InitProc>(reinterpret_cast<void*>(GetProcAddress(module, "InitCommonControlsEx")))
                   : nullptr;
        INITCOMMONCONTROLSEX classes{sizeof classes, ICC_WIN95_CLASSES};
        return init && init(&classes);
    }();
    return loaded;
}

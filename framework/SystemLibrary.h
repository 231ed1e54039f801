// Functions of the system DLLs that the program needs only now and then: the
// shell's (the notification-area icon, opening a web page), the colour
// dialog's and the event sounds'. Each DLL is loaded, from the system
// folder, at the first call that needs it and stays loaded; an import would
// load it, with every DLL it pulls in, at each start of the program.
//
//   SystemProc<F>(dll, name)   the function, or nullptr when the system has
//                              no such DLL or function
//
// Declare the pointer once where it is used, so that the lookup runs once:
//
//   static const auto playSound = SystemProc<decltype(&PlaySoundW)>(L"winmm.dll", "PlaySoundW");
#pragma once

#include <windows.h>

FARPROC SystemProcAddress(const wchar_t* dll, const char* name);

template <class F>
F SystemProc(const wchar_t* dll, const char* name)
{
    return reinterpret_cast<F>(reinterpret_cast<void*>(SystemProcAddress(dll, name)));
}

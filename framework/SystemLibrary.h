// Functions of the system DLLs that the program needs only now and then: the
// shell's (the notification-area icon, opening a web page), the colour
// dialog's, the event sounds' and the common controls' (tooltips). Each DLL
// is loaded at the first call that needs it and stays loaded; an import
// would load it, with every DLL it pulls in, at each start of the program
// (the common controls alone cost about 20 ms and 2 MB under Wine).
//
//   SystemProc<F>(dll, name)   the function, or nullptr when the system has
//                              no such DLL or function; the DLL comes from
//                              the system folder
//   LoadCommonControls()       loads the common controls in the version the
//                              program's manifest asks for and registers
//                              their window classes (tooltips_class32);
//                              false when the system has none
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

bool LoadCommonControls();

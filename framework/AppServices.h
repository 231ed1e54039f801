// What the framework's lower parts need from the application object, which
// stands above them: its title, its handling of queued messages and its
// window. The application sets them while it lives (SetAppServices, as it
// sets the exception handler); without one the defaults serve, so that a
// control, a form or a message box works on its own (in a test).
//
//   TAppServices        the application's part
//   SetAppServices      puts it in place, or the defaults back
//   ApplicationTitle    the title message boxes show
//   ProcessMessages     handles every message waiting now
//   HandleMessage       waits for the next message and handles it
//   FormOwnerWindow     the window every form is owned by
//   ExeFileName         the program file's full path
//   DefaultTitle        the title an application gets by default
//
// A message taken from the queue goes to the application's PreTranslate
// (its menu shortcuts), then to the caller's filter, inside the exception
// guard, and then, unless one of them used it up, through TranslateMessage
// to its window. WM_QUIT ends the pumping: it is posted again, so that the
// loop outside (the application's Run) still sees it, and the call returns
// false.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

struct TAppServices {
    // The application's title; by default DefaultTitle(ExeFileName()).
    std::function<std::string()> Title{};
    // Looks at a message before it is dispatched; true when it used it up.
    // None by default.
    std::function<bool(const MSG& Msg)> PreTranslate{};
    // The window that carries the taskbar button and owns every form; none
    // by default.
    std::function<HWND()> FormOwner{};
};

// Puts the services in place (an empty member keeps that default) and
// returns the ones there were.
TAppServices SetAppServices(TAppServices services);

std::string ApplicationTitle();

// A caller's look at a message before it is dispatched; true when it used
// it up.
using TMessageFilter = std::function<bool(const MSG& Msg)>;

// Handles every message waiting now; false when WM_QUIT came.
bool ProcessMessages();
// Waits for a message and handles it; false when it was WM_QUIT.
bool HandleMessage(const TMessageFilter& filter = {});

HWND FormOwnerWindow();

std::string ExeFileName();
// The name of the program file (given by its path) up to its first dot,
// every character after the first in lower case.
std::string DefaultTitle(const std::string& programFile);

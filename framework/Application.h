// TApplication: the program's forms, its message loop and its title.
//
// The application has a window of its own, hidden (visible but of no size),
// that carries the taskbar button and whose text is the title; every form
// is owned by it. Minimising the application minimises that window, which
// hides the forms; restoring it shows them again.
//
// While a TApplication lives, the global Application points at it, it shows
// every exception that leaves an event handler (HandleException), and it
// gives the framework below it its title, its menu shortcuts and its window
// (framework/AppServices.h). It watches its main form through a message
// hook: the form's close ends the program, its minimise minimises the
// application, and its showing shows the taskbar button.
//
// Win32Platform and Win32MajorVersion are the system's platform identifier
// (2 for the NT family) and major version, read once at start-up.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "framework/AppServices.h"
#include "framework/MessageHook.h"
#include "framework/WindowThunk.h"
#include "framework/core/Component.h"

class TForm;

class TApplication : public TComponent {
public:
    explicit TApplication(TComponent* AOwner);
    ~TApplication() override;

    HWND Handle() const { return handle_; }
    // Null once the main form is freed.
    TForm* MainForm() const { return mainFormHook_.Active() ? mainForm_ : nullptr; }
    // The full path of the program file.
    std::string ExeName() const;

    // Read back as written; by default the program file's name up to its
    // first dot, every character after the first in lower case.
    const std::string& Title() const { return title_; }
    void SetTitle(const std::string& value);

    void Initialize();

    // Makes a form owned by the application: constructs it, loads its layout
    // resource (none when the name is empty), then raises OnCreate inside
    // the exception guard. The first form made becomes the main form. A
    // layout that cannot be loaded is shown as an error and leaves ref null.
    template <class T>
    void CreateForm(T*& ref, const std::string& layoutResource = {})
    {
        T* form = new T(this);
        ref = form;
        if (!FormCreated(form, layoutResource))
            ref = nullptr;
    }

    // Shows the main form and runs the message loop until it closes.
    void Run();
    // Handles every message waiting now; WM_QUIT among them ends the
    // application.
    void ProcessMessages();
    void Terminate();
    bool Terminated() const { return terminated_; }

    void Minimize();
    void Restore();

    // Shows an exception in the error box; nothing for EAbort.
    void HandleException(const std::exception& e);

private:
    friend class TWindowThunk<TApplication>;
    void WindowAttached(HWND hwnd) { handle_ = hwnd; }
    void WindowMessage(TMessage& Message);
    void WindowDestroyed() { handle_ = nullptr; }

    // Loads the layout and raises OnCreate; false when the form could not be
    // made (it is freed then).
    bool FormCreated(TForm* form, const std::string& layoutResource);
    // The main form's messages that are the application's business.
    bool MainFormMessage(TMessage& Message);
    // Makes the taskbar button appear, with the main form.
    void ShowAppWindow();
    void ActivateMainForm();
    // Hides the windows the application's window owns, as the system does
    // (not every system) when their owner is minimised, and shows them again.
    void HideOwnedWindows();
    void ShowOwnedWindows();

    HWND handle_ = nullptr;  // owned
    TForm* mainForm_ = nullptr;  // owned as a component
    THookHandle mainFormHook_;  // on mainForm_
    std::string title_;
    bool terminated_ = false;
    std::vector<HWND> hiddenWindows_;  // not owned: hidden by Minimize
};

extern TApplication* Application;

extern int Win32Platform;
extern int Win32MajorVersion;

#include "framework/Application.h"

#include "framework/Dispatch.h"
#include "framework/Form.h"
#include "framework/LayoutLoader.h"
#include "framework/MessageDialogs.h"
#include "framework/PopupMenu.h"
#include "framework/WinText.h"
#include "framework/rtl/SysUtils.h"

TApplication* Application = nullptr;

namespace {

OSVERSIONINFOW ReadVersion()
{
    OSVERSIONINFOW info{};
    info.dwOSVersionInfoSize = sizeof info;
    GetVersionExW(&info);
    return info;
}

const OSVERSIONINFOW kVersion = ReadVersion();

constexpr wchar_t kWindowClass[] = L"TApplication";
// Posted to the application's window to hand the focus on to the main form.
constexpr UINT kActivateMainForm = WM_APP + 1;

}  // namespace

int Win32Platform = static_cast<int>(kVersion.dwPlatformId);
int Win32MajorVersion = static_cast<int>(kVersion.dwMajorVersion);

TApplication::TApplication(TComponent* AOwner) : TComponent(AOwner), title_(DefaultTitle(ExeFileName()))
{
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW wc{};
    wc.hIcon = LoadIconW(instance, L"MAINICON");
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = kWindowClass;
    // A class the system refuses shows as the window that cannot be made.
    TWindowThunk<TApplication>::Register(wc);
    // Of no size, at the middle of the screen; shown with the main form.
    CreateWindowExW(0, kWindowClass, Widen(title_).c_str(),
                    WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX,
                    GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 0, 0, nullptr, nullptr,
                    instance, this);
    if (!handle_)
        throw Exception("Cannot create the application window");
    Application = this;
    SetExceptionHandler([this](const std::exception& e) { HandleException(e); });
    SetAppServices({
        .Title = [this] { return title_; },
        // A menu shortcut of the active form is used up as its item's click.
        .PreTranslate = [](const MSG& msg) { return IsShortCutMessage(msg, GetActiveWindow()); },
        .FormOwner = [this] { return handle_; },
    });
}

TApplication::~TApplication()
{
    // The forms go first, last made first, each raising OnDestroy while it
    // is still whole and the application's window still exists.
    while (ComponentCount() > 0) {
        TComponent* last = Components(ComponentCount() - 1);
        if (auto* form = dynamic_cast<TForm*>(last))
            form->DoDestroy();
        delete last;
    }
    SetAppServices({});
    SetExceptionHandler(nullptr);
    if (Application == this)
        Application = nullptr;
    DestroyWindow(handle_);
    // A quit request nobody ran the loop for must not end the next loop.
    MSG msg;
    PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
}

std::string TApplication::ExeName() const
{
    return ExeFileName();
}

void TApplication::SetTitle(const std::string& value)
{
    if (value == title_)
        return;
    title_ = value;
    SetWindowTextW(handle_, Widen(value).c_str());
}

void TApplication::Initialize()
{
}

bool TApplication::FormCreated(TForm* form, const std::string& layoutResource)
{
    try {
        if (!layoutResource.empty())
            LoadLayoutResource(*form, layoutResource);
    } catch (...) {
        // A half-loaded form is freed without its OnDestroy.
        form->OnDestroy = nullptr;
        delete form;
        ::HandleException(std::current_exception());
        return false;
    }
    form->DoCreate();
    if (!MainForm()) {
        mainForm_ = form;
        mainFormHook_ = form->AddMessageHook({.OnMessage = [this](TMessage& m, const TMessageChain&) {
            return MainFormMessage(m);
        }});
        GuardedCall([&] { form->HandleNeeded(); });
    }
    return true;
}

void TApplication::Run()
{
    if (!MainForm())
        return;
    GuardedCall([&] { mainForm_->Show(); });
    while (!terminated_ && MainForm()) {
        if (!HandleMessage()) {
            // The outermost loop: the quit request ends here.
            terminated_ = true;
            break;
        }
    }
    // Terminate's quit request is still pending when the loop stopped on the
    // flag. Left there, it would end every message box that the shut-down
    // (the forms' OnDestroy) shows at once, before anyone could read it.
    MSG msg;
    PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
}

void TApplication::ProcessMessages()
{
    if (!::ProcessMessages())
        terminated_ = true;
}

void TApplication::Terminate()
{
    terminated_ = true;
    PostQuitMessage(0);
}

void TApplication::Minimize()
{
    if (IsIconic(handle_))
        return;
    HideOwnedWindows();
    ShowWindow(handle_, SW_MINIMIZE);
}

void TApplication::Restore()
{
    if (IsIconic(handle_))
        ShowWindow(handle_, SW_RESTORE);
    ShowOwnedWindows();
    // A main form minimised on its own (a stored placement can leave it so)
    // comes back with the application too.
    if (MainForm() && mainForm_->HandleAllocated() && IsIconic(mainForm_->Handle()))
        ShowWindow(mainForm_->Handle(), SW_RESTORE);
    ActivateMainForm();
}

void TApplication::HideOwnedWindows()
{
    for (HWND hwnd : ThreadWindows())
        if (GetWindow(hwnd, GW_OWNER) == handle_ && IsWindowVisible(hwnd))
            hiddenWindows_.push_back(hwnd);
    for (HWND hwnd : hiddenWindows_)
        ShowWindow(hwnd, SW_HIDE);
}

void TApplication::ShowOwnedWindows()
{
    const std::vector<HWND> windows = std::move(hiddenWindows_);
    hiddenWindows_.clear();
    for (HWND hwnd : windows)
        if (IsWindow(hwnd))
            ShowWindow(hwnd, SW_SHOWNA);
}

void TApplication::ShowAppWindow()
{
    SetWindowPos(handle_, nullptr, 0, 0, 0, 0,
                 SWP_SHOWWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TApplication::ActivateMainForm()
{
    if (MainForm() && mainForm_->HandleAllocated() && IsWindowVisible(mainForm_->Handle()) &&
        IsWindowEnabled(mainForm_->Handle()))
        SetActiveWindow(mainForm_->Handle());
}

void TApplication::HandleException(const std::exception& e)
{
    if (dynamic_cast<const EAbort*>(&e))
        return;
    MessageDlg(e.what(), mtError, mbOK);
}

bool TApplication::MainFormMessage(TMessage& Message)
{
    switch (Message.Msg) {
    // Closing the main form ends the program.
    case WM_CLOSE:
        Terminate();
        Message.Result = 0;
        return true;
    // The main form minimises the application as a whole: its window
    // carries the taskbar button.
    case WM_SYSCOMMAND:
        if ((Message.WParam & 0xFFF0) != SC_MINIMIZE)
            return false;
        Minimize();
        Message.Result = 0;
        return true;
    // The taskbar button comes with the main form.
    case WM_SHOWWINDOW:
        if (Message.WParam)
            ShowAppWindow();
        return false;
    }
    return false;
}

void TApplication::WindowMessage(TMessage& Message)
{
    const WPARAM wParam = Message.WParam;
    switch (Message.Msg) {
    case WM_SYSCOMMAND:
        switch (wParam & 0xFFF0) {
        case SC_MINIMIZE: Minimize(); return;
        case SC_RESTORE: Restore(); return;
        }
        break;
    case WM_SIZE:
        // Restored by any way: the forms come back.
        if (wParam != SIZE_MINIMIZED)
            ShowOwnedWindows();
        break;
    case WM_CLOSE:
        if (MainForm())
            mainForm_->Close();
        return;
    case WM_SETFOCUS:
        PostMessageW(handle_, kActivateMainForm, 0, 0);
        break;
    case kActivateMainForm:
        if (!IsIconic(handle_) && GetFocus() == handle_)
            ActivateMainForm();
        return;
    }
    Message.Result = DefWindowProcW(handle_, Message.Msg, wParam, Message.LParam);
}

#include "framework/Application.h"

#include "framework/Dispatch.h"
#include "framework/Form.h"
#include "framework/LayoutLoader.h"
#include "framework/MessageDialogs.h"
#include "framework/PopupMenu.h"
#include "framework/UtilWindow.h"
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

struct OwnedWindows {
    HWND owner;
    std::vector<HWND>* shown;
};

BOOL CALLBACK CollectOwnedWindow(HWND hwnd, LPARAM context)
{
    const auto* owned = reinterpret_cast<const OwnedWindows*>(context);
    // No exception may leave a callback of the system.
    try {
        if (GetWindow(hwnd, GW_OWNER) == owned->owner && IsWindowVisible(hwnd))
            owned->shown->push_back(hwnd);
        return TRUE;
    } catch (...) {
        return FALSE;
    }
}

}  // namespace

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

int Win32Platform = static_cast<int>(kVersion.dwPlatformId);
int Win32MajorVersion = static_cast<int>(kVersion.dwMajorVersion);

TApplication::TApplication(TComponent* AOwner) : TComponent(AOwner), title_(DefaultTitle(ExeFileName()))
{
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW wc{};
    wc.lpfnWndProc = &TApplication::WindowProc;
    wc.hIcon = LoadIconW(instance, L"MAINICON");
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = kWindowClass;
    // A class the system refuses shows as the window that cannot be made.
    RegisterWindowClass(wc);
    // Of no size, at the middle of the screen; shown with the main form.
    CreateWindowExW(0, kWindowClass, Widen(title_).c_str(),
                    WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX,
                    GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 0, 0, nullptr, nullptr,
                    instance, this);
    if (!handle_)
        throw Exception("Cannot create the application window");
    Application = this;
    SetExceptionHandler([this](const std::exception& e) { HandleException(e); });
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
        form->destroyed_ = true;
        delete form;
        ::HandleException(std::current_exception());
        return false;
    }
    form->DoCreate();
    if (!mainForm_) {
        mainForm_ = form;
        GuardedCall([&] { form->HandleNeeded(); });
    }
    return true;
}

void TApplication::Run()
{
    if (!mainForm_)
        return;
    GuardedCall([&] { mainForm_->Show(); });
    MSG msg;
    while (!terminated_ && mainForm_) {
        const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        if (got == 0 || got == -1) {
            terminated_ = true;
            break;
        }
        ProcessMessage(msg);
    }
}

void TApplication::ProcessMessages()
{
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
        if (!ProcessMessage(msg))
            break;
}

bool TApplication::ProcessMessage(MSG& msg)
{
    if (msg.message == WM_QUIT) {
        terminated_ = true;
        return false;
    }
    // A menu shortcut of the active form is used up as its item's click.
    if (!IsShortCutMessage(msg, GetActiveWindow())) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return true;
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
    ActivateMainForm();
}

void TApplication::HideOwnedWindows()
{
    OwnedWindows owned{handle_, &hiddenWindows_};
    EnumThreadWindows(GetCurrentThreadId(), &CollectOwnedWindow, reinterpret_cast<LPARAM>(&owned));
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
    if (mainForm_ && mainForm_->HandleAllocated() && IsWindowVisible(mainForm_->Handle()) &&
        IsWindowEnabled(mainForm_->Handle()))
        SetActiveWindow(mainForm_->Handle());
}

void TApplication::HandleException(const std::exception& e)
{
    if (dynamic_cast<const EAbort*>(&e))
        return;
    MessageDlg(e.what(), mtError, mbOK);
}

LRESULT CALLBACK TApplication::WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    TApplication* self = nullptr;
    if (msg == WM_NCCREATE) {
        self = static_cast<TApplication*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        self->handle_ = hwnd;
    } else {
        self = reinterpret_cast<TApplication*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    }
    if (!self)
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    LRESULT result = 0;
    GuardedCall([&] { result = self->AppWndProc(msg, wParam, lParam); });
    if (msg == WM_NCDESTROY) {
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        self->handle_ = nullptr;
    }
    return result;
}

LRESULT TApplication::AppWndProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_SYSCOMMAND:
        switch (wParam & 0xFFF0) {
        case SC_MINIMIZE: Minimize(); return 0;
        case SC_RESTORE: Restore(); return 0;
        }
        break;
    case WM_SIZE:
        // Restored by any way: the forms come back.
        if (wParam != SIZE_MINIMIZED)
            ShowOwnedWindows();
        break;
    case WM_CLOSE:
        if (mainForm_)
            mainForm_->Close();
        return 0;
    case WM_SETFOCUS:
        PostMessageW(handle_, kActivateMainForm, 0, 0);
        break;
    case kActivateMainForm:
        if (!IsIconic(handle_) && GetFocus() == handle_)
            ActivateMainForm();
        return 0;
    }
    return DefWindowProcW(handle_, msg, wParam, lParam);
}

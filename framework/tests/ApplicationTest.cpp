#include "framework/Application.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "framework/Form.h"
#include "framework/LayoutLoader.h"
#include "framework/MessageDialogs.h"
#include "framework/Panel.h"
#include "framework/PopupMenu.h"
#include "framework/core/PublishBuilder.h"
#include "framework/SpeedButton.h"
#include "framework/Timer.h"
#include "framework/WinText.h"
#include "framework/rtl/SysUtils.h"
#include "framework/tests/SendKeys.h"

namespace {

std::wstring WindowText(HWND hwnd)
{
    wchar_t buffer[256] = {};
    GetWindowTextW(hwnd, buffer, 256);
    return buffer;
}

// Watches this thread for message boxes from another thread: reads each
// box's caption and text, then presses its OK, so that the code under test
// goes on as if a user had read it.
class BoxWatcher {
public:
    BoxWatcher() : thread_(GetCurrentThreadId()), watcher_([this] { Watch(); }) {}
    BoxWatcher(const BoxWatcher&) = delete;
    BoxWatcher& operator=(const BoxWatcher&) = delete;
    ~BoxWatcher()
    {
        stop_ = true;
        watcher_.join();
    }

    // Every box seen so far, as "caption: text" lines.
    std::string Seen()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return seen_;
    }

private:
    void Watch()
    {
        while (!stop_) {
            EnumThreadWindows(thread_, &BoxWatcher::Visit, reinterpret_cast<LPARAM>(this));
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

    static BOOL CALLBACK Visit(HWND hwnd, LPARAM self)
    {
        wchar_t cls[32] = {};
        GetClassNameW(hwnd, cls, 32);
        if (IsWindowVisible(hwnd) && std::wstring(cls) == L"#32770") {
            auto* watcher = reinterpret_cast<BoxWatcher*>(self);
            wchar_t text[256] = {};
            GetDlgItemTextW(hwnd, 0xFFFF, text, 256);
            {
                std::lock_guard<std::mutex> lock(watcher->mutex_);
                watcher->seen_ += Narrow(WindowText(hwnd)) + ": " + Narrow(text) + "\n";
            }
            PostMessageW(hwnd, WM_COMMAND, IDOK, 0);
            // Wait for the box to go before looking again.
            for (int i = 0; i < 200 && IsWindow(hwnd) && IsWindowVisible(hwnd); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return TRUE;
    }

    DWORD thread_;
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::string seen_;
    std::thread watcher_;
};

class ApplicationFixture : public testing::Test {
protected:
    ApplicationFixture() : app(std::make_unique<TApplication>(nullptr)) {}

    std::unique_ptr<TApplication> app;
};

TEST_F(ApplicationFixture, DefaultTitleIsTheProgramNameUpToItsFirstDot)
{
    EXPECT_EQ(Application, app.get());
    EXPECT_EQ(app->Title(), "framework_application_tests");
    EXPECT_EQ(WindowText(app->Handle()), L"framework_application_tests");
    EXPECT_NE(app->ExeName().find("framework_application_tests.exe"), std::string::npos);
}

TEST_F(ApplicationFixture, TitleIsReadBackAsWrittenAndShownByTheAppWindow)
{
    for (const std::string title : {"00:01:02 00:00:07", "PAUSED", "Pendrel \xC3\xA9t\xC3\xA9", ""}) {
        app->SetTitle(title);
        EXPECT_EQ(app->Title(), title);
        EXPECT_EQ(WindowText(app->Handle()), Widen(title));
        EXPECT_EQ(ApplicationTitle(), title);  // what the message boxes show
    }
}

TEST_F(ApplicationFixture, FirstFormIsTheMainFormOwnedByTheAppWindow)
{
    TForm* first = nullptr;
    TForm* second = nullptr;
    app->CreateForm(first);
    app->CreateForm(second);
    EXPECT_EQ(app->MainForm(), first);
    EXPECT_EQ(first->Owner(), app.get());
    ASSERT_TRUE(first->HandleAllocated());
    EXPECT_EQ(GetWindow(first->Handle(), GW_OWNER), app->Handle());
    EXPECT_EQ(GetWindow(second->Handle(), GW_OWNER), app->Handle());
}

TEST_F(ApplicationFixture, MinimisingTheMainFormMinimisesTheApplication)
{
    TForm* form = nullptr;
    app->CreateForm(form);
    form->SetBounds(100, 100, 300, 200);
    form->Show();
    EXPECT_TRUE(IsWindowVisible(app->Handle()));
    RECT r;
    GetWindowRect(app->Handle(), &r);
    EXPECT_EQ(r.right - r.left, 0);
    EXPECT_EQ(r.bottom - r.top, 0);

    SendMessageW(form->Handle(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
    app->ProcessMessages();
    EXPECT_TRUE(IsIconic(app->Handle()));
    EXPECT_FALSE(IsIconic(form->Handle()));
    EXPECT_FALSE(IsWindowVisible(form->Handle()));
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    ASSERT_TRUE(GetWindowPlacement(form->Handle(), &placement));
    EXPECT_EQ(placement.showCmd, static_cast<UINT>(SW_SHOWNORMAL));
    EXPECT_EQ(form->WindowState(), wsNormal);

    app->Restore();
    app->ProcessMessages();
    EXPECT_FALSE(IsIconic(app->Handle()));
    EXPECT_TRUE(IsWindowVisible(form->Handle()));
    EXPECT_EQ(form->Left(), 100);
    EXPECT_EQ(form->Width(), 300);
}

// A main form minimised by itself, as SetWindowPlacement leaves it, comes
// back as the application is restored (by its taskbar button).
TEST_F(ApplicationFixture, RestoringTheApplicationRestoresAMainFormMinimisedOnItsOwn)
{
    TForm* form = nullptr;
    app->CreateForm(form);
    form->SetBounds(100, 100, 300, 200);
    form->Show();
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    ASSERT_TRUE(GetWindowPlacement(form->Handle(), &placement));
    placement.showCmd = SW_SHOWMINIMIZED;
    SetWindowPlacement(form->Handle(), &placement);
    ASSERT_TRUE(IsIconic(form->Handle()));
    EXPECT_FALSE(IsIconic(app->Handle()));

    SendMessageW(app->Handle(), WM_SYSCOMMAND, SC_RESTORE, 0);
    app->ProcessMessages();
    EXPECT_FALSE(IsIconic(form->Handle()));
    EXPECT_TRUE(IsWindowVisible(form->Handle()));
    EXPECT_EQ(form->Left(), 100);
    EXPECT_EQ(form->Width(), 300);
}

// By code as by the button: the application's hook on its main form takes
// the request; a form that is not the main one minimises itself.
TEST_F(ApplicationFixture, MinimisedWindowStateOfTheMainFormMinimisesTheApplication)
{
    TForm* form = nullptr;
    TForm* other = nullptr;
    app->CreateForm(form);
    app->CreateForm(other);
    form->Show();
    other->Show();
    other->SetWindowState(wsMinimized);
    EXPECT_TRUE(IsIconic(other->Handle()));
    EXPECT_FALSE(IsIconic(app->Handle()));
    form->SetWindowState(wsMinimized);
    app->ProcessMessages();
    EXPECT_TRUE(IsIconic(app->Handle()));
    EXPECT_FALSE(IsIconic(form->Handle()));
    EXPECT_FALSE(IsWindowVisible(form->Handle()));
}

TEST_F(ApplicationFixture, FreeingTheMainFormLeavesNoMainForm)
{
    TForm* form = nullptr;
    app->CreateForm(form);
    form->Show();
    delete form;
    EXPECT_EQ(app->MainForm(), nullptr);
    app->Run();  // nothing to run
    EXPECT_FALSE(app->Terminated());
}

TEST_F(ApplicationFixture, HandlerExceptionShowsTheErrorBoxAndEAbortNothing)
{
    TForm* form = nullptr;
    app->CreateForm(form);
    form->SetBounds(100, 100, 300, 200);
    auto* panel = new TPanel(form);
    panel->SetParent(form);
    panel->SetAlign(alClient);
    form->Show();
    int clicks = 0;
    panel->OnClick = [&](TObject*) {
        ++clicks;
        if (clicks == 1)
            throw Exception("Registry key not writable");
        throw EAbort("quiet");
    };
    BoxWatcher watcher;
    for (int i = 0; i < 2; ++i) {
        SendMessageW(panel->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
        SendMessageW(panel->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(watcher.Seen(), "Error: Registry key not writable\n");
}

// A form whose creation handler fails half way.
class FailingForm : public TForm {
public:
    explicit FailingForm(TComponent* owner) : TForm(owner)
    {
        SetBounds(100, 100, 300, 200);
        OnCreate = [this](TObject*) {
            steps = 1;
            throw Exception("Cannot read the settings");
        };
        OnResize = [this](TObject*) {
            if (IsWindowVisible(Handle()))
                shownAndResized = true;
        };
    }
    int steps = 0;
    bool shownAndResized = false;
};

TEST_F(ApplicationFixture, CreateHandlerExceptionIsShownAndTheFormShowsAllTheSame)
{
    FailingForm* form = nullptr;
    {
        BoxWatcher watcher;
        app->CreateForm(form);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        EXPECT_EQ(watcher.Seen(), "Error: Cannot read the settings\n");
    }
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->steps, 1);
    EXPECT_EQ(app->MainForm(), form);
    EXPECT_TRUE(form->HandleAllocated());
    // Run shows the main form, then the close ends the loop.
    PostMessageW(form->Handle(), WM_CLOSE, 0, 0);
    app->Run();
    EXPECT_TRUE(app->Terminated());
    EXPECT_TRUE(form->shownAndResized);
}

// The form of the test layout (layouts/ApplicationForm.layout).
class TLayoutTestForm : public TForm {
public:
    explicit TLayoutTestForm(TComponent* owner) : TForm(owner) {}

    TPanel* pnlTop = nullptr;
    TPanel* Display1 = nullptr;
    TPanel* Panel1 = nullptr;
    TSpeedButton* btStart1 = nullptr;

    void FormCreate(TObject*)
    {
        createdWith = Caption() + " " + std::to_string(Width()) + " " + (btStart1 ? btStart1->Hint() : "-");
    }
    void FormResize(TObject*) { ++resizes; }

    std::string createdWith;
    int resizes = 0;
};

void RegisterLayoutTestForm()
{
    static std::once_flag once;
    std::call_once(once, [] {
        RegisterFrameworkClasses();
        TPublish<TLayoutTestForm, TForm>("TLayoutTestForm")
            .Field("pnlTop", &TLayoutTestForm::pnlTop)
            .Field("Display1", &TLayoutTestForm::Display1)
            .Field("Panel1", &TLayoutTestForm::Panel1)
            .Field("btStart1", &TLayoutTestForm::btStart1)
            .Handler("FormCreate", &TLayoutTestForm::FormCreate)
            .Handler("FormResize", &TLayoutTestForm::FormResize);
    });
}

TEST_F(ApplicationFixture, CreateFormLoadsTheLayoutBeforeOnCreate)
{
    RegisterLayoutTestForm();
    TLayoutTestForm* form = nullptr;
    app->CreateForm(form, "APPLAYOUT");
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(app->MainForm(), form);
    EXPECT_EQ(form->Name(), "frmLayoutTest");
    EXPECT_EQ(form->createdWith, "Layout test 420 Start");
    form->Show();
    EXPECT_GE(form->resizes, 1);
    EXPECT_EQ(form->Display1->BoundsRect().left, 2);
    EXPECT_EQ(form->Display1->Width(), 400 - 2 - 22 - 2);
    EXPECT_EQ(form->Panel1->Left(), 400 - 2 - 22);
    EXPECT_TRUE(IsWindowVisible(form->btStart1->Handle()));
    EXPECT_EQ(WindowText(form->Handle()), L"Layout test");
}

TEST_F(ApplicationFixture, LayoutErrorIsShownAndLeavesNoForm)
{
    RegisterLayoutTestForm();
    TLayoutTestForm* form = nullptr;
    BoxWatcher watcher;
    app->CreateForm(form, "APPBROKEN");
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(form, nullptr);
    EXPECT_EQ(app->MainForm(), nullptr);
    EXPECT_EQ(app->ComponentCount(), 0);
    const std::string seen = watcher.Seen();
    EXPECT_EQ(seen.rfind("Error: ", 0), 0u) << seen;
    EXPECT_NE(seen.find("3"), std::string::npos) << seen;
    EXPECT_NE(seen.find("Colour"), std::string::npos) << seen;
}

TEST_F(ApplicationFixture, FreeingTheApplicationFreesItsFormsRaisingOnDestroy)
{
    TForm* form = nullptr;
    app->CreateForm(form);
    form->Show();
    HWND appWindow = app->Handle();
    bool appWindowThere = false;
    form->OnDestroy = [&](TObject*) { appWindowThere = IsWindow(appWindow) && IsWindow(form->Handle()); };
    app.reset();
    EXPECT_TRUE(appWindowThere);
    EXPECT_EQ(Application, nullptr);
    EXPECT_FALSE(IsWindow(appWindow));
}

// Closing the main form ends the loop; the shut-down after it may still
// tell the user something (a save that failed): its box waits for an answer.
TEST_F(ApplicationFixture, BoxShownByOnDestroyAfterTheLoopWaitsForItsAnswer)
{
    TForm* form = nullptr;
    app->CreateForm(form);
    form->Show();
    TModalResult answer = mrNone;
    form->OnDestroy = [&](TObject*) { answer = MessageDlg("Settings not saved", mtError, mbOK); };
    PostMessageW(form->Handle(), WM_CLOSE, 0, 0);
    app->Run();
    EXPECT_TRUE(app->Terminated());
    {
        BoxWatcher watcher;
        app.reset();
        EXPECT_EQ(watcher.Seen(), "Error: Settings not saved\n");
    }
    EXPECT_EQ(answer, mrOk);
}

// The loop hands key presses to the menus first: a shortcut of the active
// form's menu runs its item and goes no further.
TEST_F(ApplicationFixture, MessageLoopDispatchesMenuShortcutsOfTheActiveForm)
{
    TForm* form = nullptr;
    app->CreateForm(form);
    form->SetBounds(100, 100, 300, 200);
    auto* menu = new TPopupMenu(form);
    auto* item = new TMenuItem(form);
    item->SetShortCut(scAlt | '1');
    menu->Items()->Add(item);
    int clicks = 0;
    item->OnClick = [&](TObject*) { ++clicks; };
    form->Show();
    SetForegroundWindow(form->Handle());
    app->ProcessMessages();
    ASSERT_EQ(GetActiveWindow(), form->Handle());

    SendKeys({VK_MENU, '1'});
    for (int i = 0; i < 30; ++i) {
        app->ProcessMessages();
        Sleep(10);
    }
    EXPECT_EQ(clicks, 1);
    SendKeys({VK_MENU, '2'});
    for (int i = 0; i < 30; ++i) {
        app->ProcessMessages();
        Sleep(10);
    }
    EXPECT_EQ(clicks, 1);
}

// The about box is up when the program is told to end (the tray menu's
// Exit closes the main form): the modal loop ends, the main form is enabled
// again, and the quit request still reaches the application's loop.
TEST_F(ApplicationFixture, ClosingTheMainFormEndsAModalFormOverIt)
{
    TForm* form = nullptr;
    app->CreateForm(form);
    form->SetBounds(100, 100, 300, 200);
    form->Show();
    SetForegroundWindow(form->Handle());
    app->ProcessMessages();
    auto* about = new TForm(form);
    about->SetBounds(150, 150, 200, 100);
    bool disabled = false;
    TTimer closer(nullptr);
    closer.SetInterval(20);
    closer.OnTimer = [&](TObject*) {
        if (!IsWindowVisible(about->Handle()))
            return;
        closer.SetEnabled(false);
        disabled = !IsWindowEnabled(form->Handle()) && !IsWindowEnabled(app->Handle());
        form->Close();
    };
    EXPECT_EQ(about->ShowModal(), mrCancel);
    EXPECT_TRUE(disabled);
    EXPECT_TRUE(app->Terminated());
    EXPECT_TRUE(IsWindowEnabled(form->Handle()));
    EXPECT_TRUE(IsWindowEnabled(app->Handle()));
    EXPECT_EQ(GetWindow(about->Handle(), GW_OWNER), app->Handle());
    MSG msg;
    EXPECT_TRUE(PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE));
    app->Run();  // returns at once
}

TEST(ApplicationVersion, PlatformAndMajorVersionAreTheSystemsOwn)
{
    OSVERSIONINFOW info{};
    info.dwOSVersionInfoSize = sizeof info;
    ASSERT_TRUE(GetVersionExW(&info));
    EXPECT_EQ(Win32Platform, static_cast<int>(info.dwPlatformId));
    EXPECT_EQ(Win32MajorVersion, static_cast<int>(info.dwMajorVersion));
    EXPECT_EQ(Win32Platform, VER_PLATFORM_WIN32_NT);
}

}  // namespace

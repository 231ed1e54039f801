// The about box on the real desktop: opened from its owner form, read back,
// driven with the keyboard and the mouse, sampled, and closed.
#include "pack/QuickAboutBox/QuickAboutBox.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/Form.h"
#include "framework/tests/SendKeys.h"
#include "pack/QuickAboutBox/AboutLink.h"

namespace {

constexpr const wchar_t* kCaption = L"About Pendrel v 1.1. . .";
constexpr const char* kWebSite = "https://www.velmora.example/pendrel";
constexpr const char* kEMail = "support@velmora.example";
constexpr TColor kColor1 = 0xEEF5F7;
constexpr TColor kColor2 = 0xC9E0E4;

std::wstring TextOf(HWND hwnd)
{
    wchar_t buffer[1024] = {};
    GetWindowTextW(hwnd, buffer, 1024);
    return buffer;
}

std::wstring ClassOf(HWND hwnd)
{
    wchar_t buffer[64] = {};
    GetClassNameW(hwnd, buffer, 64);
    return buffer;
}

// The children of a window in their order, which is the order of Tab.
std::vector<HWND> Children(HWND parent)
{
    std::vector<HWND> list;
    for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
        list.push_back(c);
    return list;
}

std::vector<std::wstring> VisibleTexts(HWND parent)
{
    std::vector<std::wstring> texts;
    for (HWND c : Children(parent))
        if (IsWindowVisible(c))
            texts.push_back(TextOf(c));
    return texts;
}

HWND ChildWithText(HWND parent, const std::wstring& text)
{
    for (HWND c : Children(parent))
        if (TextOf(c) == text)
            return c;
    return nullptr;
}

RECT ScreenRect(HWND hwnd)
{
    RECT r;
    GetWindowRect(hwnd, &r);
    return r;
}

// A client pixel as the screen shows it.
COLORREF ClientPixel(HWND hwnd, int x, int y)
{
    POINT pt{x, y};
    ClientToScreen(hwnd, &pt);
    const HDC screen = GetDC(nullptr);
    const COLORREF c = GetPixel(screen, pt.x, pt.y);
    ReleaseDC(nullptr, screen);
    return c;
}

void ExpectColorNear(COLORREF actual, TColor expected, const char* where)
{
    const auto e = static_cast<COLORREF>(expected);
    const bool close = std::abs(int(GetRValue(actual)) - int(GetRValue(e))) <= 2 &&
                      std::abs(int(GetGValue(actual)) - int(GetGValue(e))) <= 2 &&
                      std::abs(int(GetBValue(actual)) - int(GetBValue(e))) <= 2;
    EXPECT_TRUE(close) << where << ": " << std::hex << actual << " for " << e;
}

void Click(POINT screen)
{
    SetCursorPos(screen.x, screen.y);
    INPUT in[2] = {};
    in[0].type = in[1].type = INPUT_MOUSE;
    in[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    in[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(2, in, sizeof(INPUT));
}

// A point a little inside a child's text, where its first word stands.
POINT TextStart(HWND child)
{
    const RECT r = ScreenRect(child);
    return POINT{r.left + 6, (r.top + r.bottom) / 2};
}

// Runs steps on the about window from inside its modal loop: a thread timer
// waits for the window to show, then runs one step a tick. A window that
// outlives its steps by long is closed, so that a broken test still ends.
class AboutDriver {
public:
    using TStep = std::function<void(HWND about)>;

    explicit AboutDriver(std::vector<TStep> steps, std::wstring caption = kCaption)
    {
        Current() = this;
        steps_ = std::move(steps);
        caption_ = std::move(caption);
        timer_ = SetTimer(nullptr, 0, 60, &AboutDriver::Tick);
    }
    AboutDriver(const AboutDriver&) = delete;
    AboutDriver& operator=(const AboutDriver&) = delete;
    ~AboutDriver()
    {
        KillTimer(nullptr, timer_);
        Current() = nullptr;
    }

    bool Found() const { return found_; }
    bool RanAllSteps() const { return next_ == steps_.size(); }
    bool TimedOut() const { return timedOut_; }

private:
    static AboutDriver*& Current()
    {
        static AboutDriver* current = nullptr;
        return current;
    }

    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD)
    {
        if (AboutDriver* d = Current())
            d->Step();
    }

    void Step()
    {
        const HWND about = FindWindowW(nullptr, caption_.c_str());
        if (!about || !IsWindowVisible(about))
            return;
        found_ = true;
        if (next_ < steps_.size()) {
            steps_[next_++](about);
        } else if (++idle_ > 50) {
            timedOut_ = true;
            PostMessageW(about, WM_CLOSE, 0, 0);
        }
    }

    std::vector<TStep> steps_;
    std::wstring caption_;
    std::size_t next_ = 0;
    int idle_ = 0;
    bool found_ = false;
    bool timedOut_ = false;
    UINT_PTR timer_ = 0;
};

class QuickAboutBoxFixture : public testing::Test {
protected:
    QuickAboutBoxFixture() : owner(std::make_unique<TForm>(nullptr))
    {
        owner->SetCaption("Pendrel");
        owner->SetBounds(300, 200, 500, 400);
        owner->Show();
        SetForegroundWindow(owner->Handle());
        box = new TacQuickAboutBox(owner.get());
        box->SetCaption("Pendrel v 1.1");
        box->SetIcon("MAINICON");
        box->SetCopyright("Copyright [b]\xC2\xA9[/b] 2024 Velmora Corporation");
        box->SetDescription("Pendrel times two events at once, each with its own start, pause and reset.");
        box->SetEMail(kEMail);
        box->SetWebSite(kWebSite);
        box->GradientBackground()->Color1 = kColor1;
        box->GradientBackground()->Color2 = kColor2;
        previousOpener = SetAboutLinkOpener([this](HWND, const std::string& address) { opened.push_back(address); });
    }
    ~QuickAboutBoxFixture() override { SetAboutLinkOpener(previousOpener); }

    // Executes the box with the steps running inside; true when the window
    // showed, ran every step and closed by them.
    ::testing::AssertionResult ExecuteWith(std::vector<AboutDriver::TStep> steps, const std::wstring& caption = kCaption)
    {
        AboutDriver driver(std::move(steps), caption);
        box->Execute();
        if (!driver.Found())
            return ::testing::AssertionFailure() << "the about window never showed";
        if (!driver.RanAllSteps() || driver.TimedOut())
            return ::testing::AssertionFailure() << "the about window did not close by its steps";
        if (FindWindowW(nullptr, caption.c_str()))
            return ::testing::AssertionFailure() << "the about window is still there";
        return ::testing::AssertionSuccess();
    }

    std::unique_ptr<TForm> owner;
    TacQuickAboutBox* box = nullptr;  // owned by the owner form
    std::vector<std::string> opened;
    TAboutLinkOpener previousOpener;
};

TEST_F(QuickAboutBoxFixture, ShowsItsTextsModalToAndCentredOnItsOwner)
{
    const HWND ownerWindow = owner->Handle();
    EXPECT_TRUE(ExecuteWith({[&](HWND about) {
        EXPECT_EQ(TextOf(about), kCaption);
        EXPECT_EQ(GetWindow(about, GW_OWNER), ownerWindow);
        EXPECT_FALSE(IsWindowEnabled(ownerWindow));
        EXPECT_EQ(GetActiveWindow(), about);

        const RECT r = ScreenRect(about);
        EXPECT_EQ(r.right - r.left, 400);
        const RECT o = ScreenRect(ownerWindow);
        EXPECT_NEAR((r.left + r.right) / 2, (o.left + o.right) / 2, 1);
        EXPECT_NEAR((r.top + r.bottom) / 2, (o.top + o.bottom) / 2, 1);

        const std::vector<std::wstring> expected{
            L"Pendrel v 1.1",
            L"Copyright \u00A9 2024 Velmora Corporation",
            L"Pendrel times two events at once, each with its own start, pause and reset.",
            L"support@velmora.example",
            L"https://www.velmora.example/pendrel",
            L"OK",
        };
        EXPECT_EQ(VisibleTexts(about), expected);
        const HWND ok = ChildWithText(about, L"OK");
        EXPECT_EQ(ClassOf(ok), L"Button");
        EXPECT_EQ(GetFocus(), ok);
        SendKeys({VK_ESCAPE});
    }}));
    EXPECT_TRUE(IsWindowEnabled(ownerWindow));
    EXPECT_EQ(GetActiveWindow(), ownerWindow);
    EXPECT_TRUE(opened.empty());
}

TEST_F(QuickAboutBoxFixture, ClosesByEscapeEnterOkAndItsCloseBox)
{
    const struct {
        const char* how;
        AboutDriver::TStep close;
    } cases[] = {
        {"Escape", [](HWND) { SendKeys({VK_ESCAPE}); }},
        {"Enter", [](HWND) { SendKeys({VK_RETURN}); }},
        {"OK clicked", [](HWND about) { SendMessageW(ChildWithText(about, L"OK"), BM_CLICK, 0, 0); }},
        {"close box", [](HWND about) { PostMessageW(about, WM_SYSCOMMAND, SC_CLOSE, 0); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        EXPECT_TRUE(ExecuteWith({c.close}));
        EXPECT_TRUE(IsWindowEnabled(owner->Handle()));
    }
}

TEST_F(QuickAboutBoxFixture, LinksOpenTheirAddressesByKeyboardAndMouse)
{
    EXPECT_TRUE(ExecuteWith({
        [](HWND) { SendKeys({VK_SHIFT, VK_TAB}); },  // from OK back to the web site
        [](HWND) { SendKeys({VK_RETURN}); },          // opens it; the box stays
        [](HWND) { SendKeys({VK_SHIFT, VK_TAB}); },  // the e-mail address
        [](HWND) { SendKeys({VK_RETURN}); },
        [](HWND about) { Click(TextStart(ChildWithText(about, L"https://www.velmora.example/pendrel"))); },
        [](HWND) { SendKeys({VK_ESCAPE}); },
    }));
    EXPECT_EQ(opened, (std::vector<std::string>{kWebSite, "mailto:support@velmora.example", kWebSite}));
}

TEST_F(QuickAboutBoxFixture, LinksInTheTextsTakeTheirTurnOnTab)
{
    box->SetDescription("See [url=https://velmora.example/a]one[/url] and [mail=b@velmora.example]two[/mail].");
    box->SetEMail("");
    box->SetWebSite("");
    EXPECT_TRUE(ExecuteWith({
        [](HWND) { SendKeys({VK_TAB}); },  // OK is the last: Tab goes round to the first link
        [](HWND) { SendKeys({VK_RETURN}); },
        [](HWND) { SendKeys({VK_TAB}); },
        [](HWND) { SendKeys({VK_RETURN}); },
        [](HWND) { SendKeys({VK_TAB}); },  // on to OK, which Enter presses
        [](HWND) { SendKeys({VK_RETURN}); },
    }));
    EXPECT_EQ(opened, (std::vector<std::string>{"https://velmora.example/a", "mailto:b@velmora.example"}));
}

TEST_F(QuickAboutBoxFixture, OtherAddressesShowAsTextAndNeverOpen)
{
    box->SetWebSite("http://www.velmora.example");
    box->SetDescription("[url=http://velmora.example]old[/url] [url=file:///C:/Windows/notepad.exe]run[/url]");
    EXPECT_TRUE(ExecuteWith({
        [](HWND about) {
            EXPECT_EQ(VisibleTexts(about)[2], L"old run");
            const HWND site = ChildWithText(about, L"http://www.velmora.example");
            ASSERT_TRUE(site);
            EXPECT_FALSE(GetWindowLongW(site, GWL_STYLE) & WS_TABSTOP);
            Click(TextStart(site));
        },
        [](HWND about) { Click(TextStart(ChildWithText(about, L"old run"))); },
        [](HWND about) { SetFocus(ChildWithText(about, L"OK")); },
        [](HWND) { SendKeys({VK_SHIFT, VK_TAB}); },  // past the web site, to the e-mail address
        [](HWND) { SendKeys({VK_RETURN}); },
        [](HWND) { SendKeys({VK_ESCAPE}); },
    }));
    EXPECT_EQ(opened, std::vector<std::string>{"mailto:support@velmora.example"});
}

TEST_F(QuickAboutBoxFixture, BackgroundRunsFromColor1ToColor2)
{
    for (TacGradientDirection direction : {gdVertical, gdHorizontal}) {
        SCOPED_TRACE(direction == gdVertical ? "vertical" : "horizontal");
        box->GradientBackground()->Direction = direction;
        EXPECT_TRUE(ExecuteWith({
            [](HWND) {},  // one tick for the window to paint
            [direction](HWND about) {
                RECT client;
                GetClientRect(about, &client);
                const int right = client.right - 1;
                const int bottom = client.bottom - 1;
                if (direction == gdVertical) {
                    ExpectColorNear(ClientPixel(about, 2, 0), kColor1, "top");
                    ExpectColorNear(ClientPixel(about, 2, bottom), kColor2, "bottom");
                    ExpectColorNear(ClientPixel(about, right, 0), kColor1, "top right");
                } else {
                    ExpectColorNear(ClientPixel(about, 0, 2), kColor1, "left");
                    ExpectColorNear(ClientPixel(about, right, 2), kColor2, "right");
                    ExpectColorNear(ClientPixel(about, 0, bottom), kColor1, "bottom left");
                }
                // The texts paint the same background behind them.
                const HWND copyright = ChildWithText(about, L"Copyright \u00A9 2024 Velmora Corporation");
                RECT r = ScreenRect(copyright);
                MapWindowPoints(HWND_DESKTOP, about, reinterpret_cast<POINT*>(&r), 2);
                const int y = r.top + 1;
                const COLORREF behind = ClientPixel(about, r.right - 2, y);
                if (direction == gdVertical)
                    ExpectColorNear(behind, static_cast<TColor>(ClientPixel(about, 2, y)), "behind a text");
                else
                    ExpectColorNear(behind, static_cast<TColor>(ClientPixel(about, r.right + 1, y)), "behind a text");
                SendKeys({VK_ESCAPE});
            },
        }));
    }
}

TEST_F(QuickAboutBoxFixture, DescriptionFrameAndIcon)
{
    for (bool frames : {true, false}) {
        SCOPED_TRACE(frames ? "frames" : "no frames");
        box->SetShowFrames(frames);
        box->SetDescriptionColor(0x00FFFF);  // yellow shows where the fill is
        EXPECT_TRUE(ExecuteWith({
            [](HWND) {},
            [frames](HWND about) {
                // The icon's blue rim at its top, 32 pixels across.
                ExpectColorNear(ClientPixel(about, 14 + 16, 14 + 1), 0xC06000, "icon");
                ExpectColorNear(ClientPixel(about, 14 + 16, 14 + 30), 0xC06000, "icon");

                const HWND description = Children(about)[2];
                RECT r = ScreenRect(description);
                MapWindowPoints(HWND_DESKTOP, about, reinterpret_cast<POINT*>(&r), 2);
                const COLORREF inside = ClientPixel(about, r.left + 1, r.top + 3);  // left of the text
                if (frames) {
                    ExpectColorNear(inside, 0x00FFFF, "fill");
                    ExpectColorNear(ClientPixel(about, r.left, r.top + 3), static_cast<TColor>(GetSysColor(COLOR_BTNSHADOW)),
                                    "frame");
                } else {
                    ExpectColorNear(inside, static_cast<TColor>(ClientPixel(about, 2, r.top + 3)), "background");
                }
                SendKeys({VK_ESCAPE});
            },
        }));
    }
}

TEST_F(QuickAboutBoxFixture, AnEmptyTextLeavesItsPartOut)
{
    box->SetCopyright("");
    box->SetDescription("[b][/b]");
    box->SetEMail("");
    EXPECT_TRUE(ExecuteWith({[](HWND about) {
        EXPECT_EQ(VisibleTexts(about),
                  (std::vector<std::wstring>{L"Pendrel v 1.1", L"https://www.velmora.example/pendrel", L"OK"}));
        SendKeys({VK_ESCAPE});
    }}));
}

TEST_F(QuickAboutBoxFixture, LocalizationTextsNameTheWindowAndTheButton)
{
    box->Localization()->stAbout = "\xC3\x9C" "ber";
    box->Localization()->stOK = "Fenster schlie\xC3\x9F" "en";
    EXPECT_TRUE(ExecuteWith({[](HWND about) {
                                 EXPECT_EQ(VisibleTexts(about).back(), L"Fenster schlie\u00DFen");
                                 // Wide enough for its caption.
                                 const RECT button = ScreenRect(ChildWithText(about, L"Fenster schlie\u00DFen"));
                                 EXPECT_GT(button.right - button.left, 75);
                                 SendKeys({VK_RETURN});
                             }},
                            L"\u00DCber Pendrel v 1.1. . ."));
}

// The owner goes while the box shows: the window goes with it and Execute
// returns, with nothing left behind.
TEST_F(QuickAboutBoxFixture, OwnerGoingWhileItShowsEndsIt)
{
    const struct {
        const char* how;
        std::function<void(std::unique_ptr<TForm>& owner)> end;
    } cases[] = {
        {"owner window destroyed", [](std::unique_ptr<TForm>& o) { DestroyWindow(o->Handle()); }},
        {"owner form freed", [](std::unique_ptr<TForm>& o) { o.reset(); }},
        {"program ending", [](std::unique_ptr<TForm>&) { PostQuitMessage(3); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        if (!owner) {
            owner = std::make_unique<TForm>(nullptr);
            owner->SetBounds(300, 200, 500, 400);
            box = new TacQuickAboutBox(owner.get());
            box->SetCaption("Pendrel v 1.1");
        }
        owner->Show();
        SetForegroundWindow(owner->Handle());
        TacQuickAboutBox* const shown = box;
        bool found = false;
        {
            AboutDriver driver({[&](HWND) {
                found = true;
                c.end(owner);
            }});
            shown->Execute();  // may be freed inside: not touched after
        }
        EXPECT_TRUE(found);
        EXPECT_EQ(FindWindowW(nullptr, kCaption), nullptr);
        MSG msg;
        const bool quit = PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
        EXPECT_EQ(quit, std::string(c.how) == "program ending");
        if (quit) {
            EXPECT_EQ(msg.wParam, 3u);
        }
        if (owner && !owner->HandleAllocated())
            owner.reset();
    }
}

}  // namespace

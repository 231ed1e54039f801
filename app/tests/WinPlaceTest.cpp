#include "app/WinPlace.h"

#include <windows.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "framework/Application.h"
#include "framework/Form.h"
#include "framework/RegIniFile.h"
#include "framework/rtl/NumberText.h"

namespace {

using ::testing::HasSubstr;

constexpr char kSection[] = "Options";
constexpr char kIdentifier[] = "frmPendrel";
constexpr wchar_t kIdentifierW[] = L"frmPendrel";
// Where each test's form starts: a normal window at (100, 100)-(400, 300).
constexpr RECT kStart{100, 100, 400, 300};

WINDOWPLACEMENT PlacementOf(HWND wnd)
{
    WINDOWPLACEMENT p{};
    p.length = sizeof p;
    EXPECT_TRUE(GetWindowPlacement(wnd, &p));
    return p;
}

void Place(HWND wnd, UINT showCmd, RECT normal)
{
    WINDOWPLACEMENT p = PlacementOf(wnd);
    p.flags = 0;
    p.showCmd = showCmd;
    p.rcNormalPosition = normal;
    ASSERT_TRUE(SetWindowPlacement(wnd, &p));
}

// The ten stored fields, as a save writes them.
std::string TextOf(const WINDOWPLACEMENT& p)
{
    std::string text;
    for (const LONG n : {static_cast<LONG>(p.flags), static_cast<LONG>(p.showCmd), p.ptMinPosition.x,
                         p.ptMinPosition.y, p.ptMaxPosition.x, p.ptMaxPosition.y, p.rcNormalPosition.left,
                         p.rcNormalPosition.top, p.rcNormalPosition.right, p.rcNormalPosition.bottom})
        text += IntToStr(n) + " ";
    return text;
}

// An application with its main form "frmPendrel" shown at kStart, the form's
// placement store on a registry key of this test's own.
class WinPlaceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        path_ = std::string("Software\\PendrelTests\\WinPlace\\") + info->name() + "-" +
                std::to_string(GetCurrentProcessId());
        RegDeleteTreeW(HKEY_CURRENT_USER, WidePath().c_str());

        app_ = std::make_unique<TApplication>(nullptr);
        app_->Initialize();
        app_->CreateForm(form_);
        ASSERT_NE(form_, nullptr);
        form_->SetName(kIdentifier);
        form_->Show();
        Place(Wnd(), SW_SHOWNORMAL, kStart);
        place_ = MakeStore(form_);
    }
    void TearDown() override
    {
        app_.reset();
        RegDeleteTreeW(HKEY_CURRENT_USER, WidePath().c_str());
    }

    TWinPlace* MakeStore(TComponent* owner) const
    {
        auto* place = new TWinPlace(owner);
        place->SetIniFileName(path_);
        place->SetSection(kSection);
        place->SetIdentifier(kIdentifier);
        return place;
    }

    HWND Wnd() const { return form_->Handle(); }

    std::wstring WidePath() const
    {
        const std::string p = path_ + "\\" + kSection;
        return std::wstring(p.begin(), p.end());
    }

    void Store(const std::string& text)
    {
        const std::wstring w(text.begin(), text.end());
        PutRaw(REG_SZ, w.c_str(), static_cast<DWORD>((w.size() + 1) * sizeof(wchar_t)));
    }
    void PutRaw(DWORD type, const void* data, DWORD size)
    {
        ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, WidePath().c_str(), kIdentifierW, type, data, size),
                  ERROR_SUCCESS);
    }
    // The stored value when it is text.
    std::optional<std::string> Stored() const
    {
        wchar_t buffer[512] = {};
        DWORD size = sizeof buffer - sizeof(wchar_t);
        if (RegGetValueW(HKEY_CURRENT_USER, WidePath().c_str(), kIdentifierW, RRF_RT_REG_SZ, nullptr, buffer,
                         &size) != ERROR_SUCCESS)
            return std::nullopt;
        const std::wstring w(buffer);
        return std::string(w.begin(), w.end());
    }

    std::string path_;
    std::unique_ptr<TApplication> app_;
    TForm* form_ = nullptr;     // owned by app_
    TWinPlace* place_ = nullptr;  // owned by form_
};

TEST_F(WinPlaceTest, ConstructionTakesTheProgramAndTheOwnersName)
{
    TWinPlace fresh(form_);
    EXPECT_EQ(fresh.IniFileName(), "WinPlace.INI");
    EXPECT_EQ(fresh.Section(), app_->ExeName());
    EXPECT_EQ(fresh.Identifier(), kIdentifier);
    EXPECT_EQ(fresh.Delimiter(), " ");

    form_->SetDesigning(true);
    TWinPlace designed(form_);
    EXPECT_EQ(designed.Section(), "");
    form_->SetDesigning(false);
}

// The primary monitor's work area, the only one here.
RECT WorkArea()
{
    MONITORINFO info{};
    info.cbSize = sizeof info;
    EXPECT_TRUE(GetMonitorInfoW(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &info));
    return info.rcWork;
}

// A stored text and what the form then shows.
struct RestoreCase {
    const char* what;
    std::optional<std::string> text;  // nothing stored when empty
    bool applied;
    UINT showCmd;
    RECT normal;
    // A rectangle brought onto the work area: where it lands, for the work
    // area and the smallest window the system allows.
    RECT (*mended)(const RECT& work, SIZE smallest) = nullptr;
};

// The form starts each case at kStart, 200 pixels high: a stored height of
// zero or less takes that one.
const RestoreCase kRestoreCases[] = {
    {"example", "0 1 0 0 0 0 421 164 1112 716 ", true, SW_SHOWNORMAL, {421, 164, 1112, 716}},
    {"no stored value", std::nullopt, false, 0, {}},
    {"empty text", "", false, 0, {}},
    {"right edge on the left edge", "0 3 0 0 0 0 500 50 500 600 ", false, 0, {}},
    {"right edge left of the left edge", "0 1 0 0 0 0 500 50 20 600 ", false, 0, {}},
    {"right edge left of the left edge, far off", "0 1 0 0 0 0 2147483647 0 -2147483648 600 ", false, 0, {}},
    {"bottom edge on the top edge", "0 1 0 0 0 0 10 300 200 300 ", true, SW_SHOWNORMAL, {10, 300, 200, 500}},
    {"bottom edge above the top edge", "0 1 0 0 0 0 100 300 400 100 ", true, SW_SHOWNORMAL, {100, 300, 400, 500}},
    {"no final delimiter", "0 1 0 0 0 0 421 164 1112 716", true, SW_SHOWNORMAL, {421, 164, 1112, 716}},
    // Without a final delimiter the last number fills every field left.
    {"few numbers, no final delimiter", "0 1 0 0 0 0 0 0 700", true, SW_SHOWNORMAL, {0, 0, 700, 700}},
    // With one the fields left take their defaults: here bottom 0.
    {"few numbers, final delimiter", "0 1 0 0 0 0 0 0 700 ", true, SW_SHOWNORMAL, {0, 0, 700, 200}},
    {"few numbers, final delimiter, no width", "0 1 0 0 0 0 30 40 ", false, 0, {}},
    {"more than ten numbers", "0 1 0 0 0 0 421 164 1112 716 9 9 9 ", true, SW_SHOWNORMAL, {421, 164, 1112, 716}},
    {"two delimiters in a row", "0  0 0 0 0 421 164 1112 716 ", true, SW_SHOWNORMAL, {421, 164, 1112, 716}},
    {"not a number", "0 1 0 0 0 0 left 164 1112 716 ", true, SW_SHOWNORMAL, {0, 164, 1112, 716}},
    {"maximised", "0 3 -1 -1 -1 -1 50 60 350 260 ", true, SW_SHOWMAXIMIZED, {50, 60, 350, 260}},
    {"negative coordinates", "0 1 -32000 -32000 -1 -1 -100 -50 400 300 ", true, SW_SHOWNORMAL,
     {-100, -50, 400, 300}},
    {"past 32 bits", "0 1 0 0 0 0 4294967396 164 1112 716 ", true, SW_SHOWNORMAL, {0, 164, 1112, 716}},
    {"only delimiters", std::string(5000, ' '), false, 0, {}},
    {"thousands of digits", std::string(5000, '7'), false, 0, {}},
    {"a megabyte after the ten numbers", "0 1 0 0 0 0 421 164 1112 716 " + std::string(1 << 20, 'x'), true,
     SW_SHOWNORMAL, {421, 164, 1112, 716}},
    // Read up to the zero: the last number, 164, fills the fields left.
    {"a zero character inside", std::string("0 1 0 0 0 0 421 164") + '\0' + "1112 716 ", false, 0, {}},
    {"digits that are not ASCII", "0 1 0 0 0 0 \xB9\xB2 164 1112 716 ", true, SW_SHOWNORMAL, {0, 164, 1112, 716}},
    {"signs and prefixes without digits", "0 1 $ 0x - + 421 164 1112 716 ", true, SW_SHOWNORMAL,
     {421, 164, 1112, 716}},
    {"far right and below", "0 1 0 0 0 0 5000 6000 5300 6200 ", true, SW_SHOWNORMAL, {},
     [](const RECT& w, SIZE) { return RECT{w.right - 300, w.bottom - 200, w.right, w.bottom}; }},
    {"far left and above, maximised", "0 3 -1 -1 -1 -1 -50000 -40000 -49700 -39800 ", true, SW_SHOWMAXIMIZED, {},
     [](const RECT& w, SIZE) { return RECT{w.left, w.top, w.left + 300, w.top + 200}; }},
    {"at the 32-bit limit", "0 1 0 0 0 0 2147483000 2147483000 2147483647 2147483647 ", true, SW_SHOWNORMAL, {},
     [](const RECT& w, SIZE) { return RECT{w.right - 647, w.bottom - 647, w.right, w.bottom}; }},
    {"across all of 32 bits", "0 1 0 0 0 0 -2147483648 -2147483648 2147483647 2147483647 ", true, SW_SHOWNORMAL,
     {}, [](const RECT& w, SIZE) { return w; }},
    {"across all of 32 bits, no height", "0 1 0 0 0 0 -2147483648 300 2147483647 300 ", true, SW_SHOWNORMAL, {},
     [](const RECT& w, SIZE) { return RECT{w.left, 300, w.right, 500}; }},
    {"wider than the work area", "0 1 0 0 0 0 100 100 5100 300 ", true, SW_SHOWNORMAL, {},
     [](const RECT& w, SIZE) { return RECT{w.left, 100, w.right, 300}; }},
    {"smaller than a window can be", "0 1 0 0 0 0 10 10 11 11 ", true, SW_SHOWNORMAL, {},
     [](const RECT&, SIZE s) { return RECT{10, 10, 10 + s.cx, 10 + s.cy}; }},
};

// One window for the whole table: each case starts from the normal kStart.
TEST_F(WinPlaceTest, RestoreAppliesOnlyAStoredWidthAndKeepsTheWindowOnScreen)
{
    const RECT work = WorkArea();
    const SIZE smallest{GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
    ASSERT_GE(work.right - work.left, 700);
    ASSERT_GE(work.bottom - work.top, 700);
    for (const RestoreCase& c : kRestoreCases) {
        SCOPED_TRACE(c.what);
        Place(Wnd(), SW_SHOWNORMAL, kStart);
        RegDeleteKeyValueW(HKEY_CURRENT_USER, WidePath().c_str(), kIdentifierW);
        if (c.text)
            Store(*c.text);
        const WINDOWPLACEMENT before = PlacementOf(Wnd());

        place_->RestorePlacement();

        const WINDOWPLACEMENT after = PlacementOf(Wnd());
        if (!c.applied) {
            EXPECT_EQ(TextOf(after), TextOf(before));
            EXPECT_FALSE(IsZoomed(Wnd()));
            continue;
        }
        const RECT want = c.mended ? c.mended(work, smallest) : c.normal;
        EXPECT_EQ(after.showCmd, c.showCmd);
        EXPECT_EQ(after.rcNormalPosition.left, want.left);
        EXPECT_EQ(after.rcNormalPosition.top, want.top);
        EXPECT_EQ(after.rcNormalPosition.right, want.right);
        EXPECT_EQ(after.rcNormalPosition.bottom, want.bottom);
        EXPECT_EQ(IsZoomed(Wnd()) != FALSE, c.showCmd == SW_SHOWMAXIMIZED);
        EXPECT_TRUE(IsWindowVisible(Wnd()));
    }
}

// Every show state there is comes back as stored; anything that would hide
// the window shows it normally.
TEST_F(WinPlaceTest, RestoreNeverHidesTheWindow)
{
    enum class Shows { Normal, Minimised, Maximised };
    const std::pair<const char*, Shows> cases[] = {
        {"-1", Shows::Normal},        {"0", Shows::Normal},         {"1", Shows::Normal},
        {"2", Shows::Minimised},      {"3", Shows::Maximised},      {"4", Shows::Normal},
        {"5", Shows::Normal},         {"6", Shows::Minimised},      {"7", Shows::Minimised},
        {"8", Shows::Normal},         {"9", Shows::Normal},         {"10", Shows::Normal},
        {"11", Shows::Minimised},     {"12", Shows::Normal},        {"1000", Shows::Normal},
    };
    for (const auto& [stored, shows] : cases) {
        SCOPED_TRACE(std::string("show state ") + stored);
        Place(Wnd(), SW_SHOWNORMAL, kStart);
        Store(std::string("0 ") + stored + " 0 0 0 0 421 164 1112 716 ");

        place_->RestorePlacement();

        EXPECT_TRUE(IsWindowVisible(Wnd()));
        EXPECT_EQ(IsIconic(Wnd()) != FALSE, shows == Shows::Minimised);
        EXPECT_EQ(IsZoomed(Wnd()) != FALSE, shows == Shows::Maximised);
        const WINDOWPLACEMENT after = PlacementOf(Wnd());
        EXPECT_EQ(after.rcNormalPosition.left, 421);
        EXPECT_EQ(after.rcNormalPosition.bottom, 716);
    }
}

TEST_F(WinPlaceTest, SaveStoresTheTenFieldsAsTheSystemReportsThem)
{
    Place(Wnd(), SW_SHOWNORMAL, RECT{421, 164, 1112, 716});
    place_->SavePlacement();
    const std::optional<std::string> stored = Stored();
    ASSERT_TRUE(stored);
    EXPECT_EQ(*stored, TextOf(PlacementOf(Wnd())));
    EXPECT_THAT(*stored, ::testing::StartsWith("0 1 "));
    EXPECT_THAT(*stored, ::testing::EndsWith(" 421 164 1112 716 "));
}

TEST_F(WinPlaceTest, SavedPlacementsComeBack)
{
    struct Case {
        const char* what;
        UINT showCmd;
        RECT normal;
    };
    const Case cases[] = {
        {"normal", SW_SHOWNORMAL, {421, 164, 1112, 716}},
        {"maximised", SW_SHOWMAXIMIZED, {50, 60, 350, 260}},
        {"negative", SW_SHOWNORMAL, {-30, -20, 270, 180}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Place(Wnd(), c.showCmd, c.normal);
        const WINDOWPLACEMENT saved = PlacementOf(Wnd());
        place_->SavePlacement();
        EXPECT_EQ(Stored(), TextOf(saved));

        Place(Wnd(), SW_SHOWNORMAL, kStart);
        place_->RestorePlacement();
        EXPECT_EQ(TextOf(PlacementOf(Wnd())), TextOf(saved));
        EXPECT_EQ(IsZoomed(Wnd()) != FALSE, c.showCmd == SW_SHOWMAXIMIZED);
    }
}

TEST_F(WinPlaceTest, MinimisedApplicationIsStoredAsMinimised)
{
    app_->Minimize();
    ASSERT_TRUE(IsIconic(app_->Handle()));
    ASSERT_EQ(PlacementOf(Wnd()).showCmd, static_cast<UINT>(SW_SHOWNORMAL));
    place_->SavePlacement();
    EXPECT_THAT(*Stored(), ::testing::StartsWith("0 2 "));

    // Another form of a minimised application keeps its own show state.
    TForm* other = nullptr;
    app_->CreateForm(other);
    ASSERT_NE(other, nullptr);
    other->SetName("frmOther");
    TWinPlace* otherPlace = MakeStore(other);
    const UINT otherShow = PlacementOf(other->Handle()).showCmd;
    otherPlace->SavePlacement();
    EXPECT_THAT(*Stored(), ::testing::StartsWith("0 " + IntToStr(otherShow) + " "));
    app_->Restore();
}

TEST_F(WinPlaceTest, StoreWithoutAWindowFailsQuietly)
{
    TComponent notAWindow(nullptr);
    notAWindow.SetName(kIdentifier);
    for (TComponent* owner : {&notAWindow, static_cast<TComponent*>(nullptr)}) {
        TWinPlace place(owner);
        place.SetIniFileName(path_);
        place.SetSection(kSection);
        place.SetIdentifier(kIdentifier);
        try {
            place.SavePlacement();
            ADD_FAILURE() << "no abort raised";
        } catch (const EAbort& e) {
            EXPECT_EQ(e.Message(), "TWinPlace: Unable to retrieve window placement");
        }
        EXPECT_FALSE(Stored()) << "nothing is written";
        Store("0 1 0 0 0 0 421 164 1112 716 ");
        EXPECT_NO_THROW(place.RestorePlacement());
        RegDeleteTreeW(HKEY_CURRENT_USER, WidePath().c_str());
    }
    TWinPlace orphan(nullptr);
    EXPECT_EQ(orphan.Identifier(), "");
    EXPECT_EQ(orphan.Section(), app_->ExeName());
}

TEST_F(WinPlaceTest, ValueThatIsNotTextRaisesAndAppliesNothing)
{
    const BYTE binary[] = {'1', 0, 0, 0, 0, 0};
    const struct {
        DWORD type;
        DWORD size;
    } values[] = {{REG_DWORD, 4}, {REG_BINARY, 4}, {REG_BINARY, 0}, {REG_NONE, 0}, {REG_MULTI_SZ, 6}};
    for (const auto& [type, size] : values) {
        SCOPED_TRACE("type " + IntToStr(type) + ", " + IntToStr(size) + " bytes");
        PutRaw(type, binary, size);
        const WINDOWPLACEMENT before = PlacementOf(Wnd());
        try {
            place_->RestorePlacement();
            ADD_FAILURE() << "no error raised";
        } catch (const ERegistryException& e) {
            EXPECT_THAT(e.Message(), HasSubstr(kIdentifier));
        }
        EXPECT_EQ(TextOf(PlacementOf(Wnd())), TextOf(before));
    }
}

TEST_F(WinPlaceTest, FailedWriteLeavesSave)
{
    place_->SetIdentifier(std::string(16384, 'v'));  // longer than a value name may be
    EXPECT_THROW(place_->SavePlacement(), ERegistryException);
    place_->SetIdentifier(kIdentifier);
    place_->SetIniFileName(path_ + "\\" + std::string(300, 'k'));  // a key name too long
    try {
        place_->SavePlacement();
        ADD_FAILURE() << "no error raised";
    } catch (const ERegistryException& e) {
        EXPECT_THAT(e.Message(), HasSubstr(kSection));
    }
    EXPECT_NO_THROW(place_->RestorePlacement());
}

}  // namespace

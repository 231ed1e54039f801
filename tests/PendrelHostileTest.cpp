// The real program against stored data it never wrote and a registry that
// refuses it: values of every other type, huge or broken texts, numbers at
// and past their limits, placements no window can take, a key nobody may
// read or write, and two programs at once. Whatever is stored, the program
// opens on the screen at a usable size, Alt+1 starts the upper read-out,
// "Exit" ends it with code 0, and every value it leaves is text.
#include <windows.h>

#include <aclapi.h>
#include <sddl.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "ProgramHarness.h"

namespace {

constexpr COLORREF kNavy = 0x800000;
constexpr COLORREF kGreen = 0x00FF00;

std::string Narrow(const std::wstring& s)
{
    std::string narrow;
    for (wchar_t c : s)
        narrow += c < 0x80 ? static_cast<char>(c) : '?';
    return narrow;
}

// The ten settings, in the order a load reads them, and the placement.
const wchar_t* const kSettings[] = {L"StayOnTop",   L"ShowHours",   L"ShowTimer2",  L"Transparent", L"ShowButtons",
                                    L"ShowBorder",  L"ColorDigit1", L"ColorDigit2", L"ColorBack",   L"DigitSize"};
constexpr wchar_t kPlacement[] = L"frmPendrel";

// What an end with nothing loaded stores, the placement aside.
const std::map<std::wstring, std::wstring> kDefaults = {
    {L"FirstTime", L"first"},   {L"StayOnTop", L"1"},       {L"ShowHours", L"1"},  {L"ShowTimer2", L"1"},
    {L"Transparent", L"0"},     {L"ShowButtons", L"1"},     {L"ShowBorder", L"1"}, {L"ColorDigit1", L"65280"},
    {L"ColorDigit2", L"65535"}, {L"ColorBack", L"8388608"}, {L"DigitSize", L"15"},
};

// One value as the test stores it, with the raw registry API.
struct TRaw {
    std::wstring name;
    DWORD type;
    std::vector<BYTE> data;
};

std::vector<BYTE> BytesOf(const std::wstring& text)
{
    const auto* first = reinterpret_cast<const BYTE*>(text.data());
    return std::vector<BYTE>(first, first + text.size() * sizeof(wchar_t));
}

// A text value with its terminating zero.
TRaw Text(const std::wstring& name, const std::wstring& text)
{
    return TRaw{name, REG_SZ, BytesOf(text + L'\0')};
}

// Every value, the placement too, of one type and the same bytes.
std::vector<TRaw> Every(DWORD type, const std::vector<BYTE>& data)
{
    std::vector<TRaw> values;
    values.push_back(TRaw{kPlacement, type, data});
    for (const wchar_t* name : kSettings)
        values.push_back(TRaw{name, type, data});
    return values;
}

// The values as they are named, in the order the program reads them: the
// placement first (the start-up asks whether one is stored), then the
// settings.
std::vector<std::wstring> EveryName()
{
    std::vector<std::wstring> names{kPlacement};
    names.insert(names.end(), std::begin(kSettings), std::end(kSettings));
    return names;
}

void Store(const std::vector<TRaw>& values)
{
    for (const TRaw& value : values)
        StoreValue(value.name, value.type, value.data.data(), value.data.size());
}

std::vector<long long> NumbersOf(const std::wstring& text)
{
    std::vector<long long> numbers;
    std::wistringstream in(text);
    for (long long n; in >> n;)
        numbers.push_back(n);
    return numbers;
}

struct TMonitorSearch {
    RECT window;
    bool reachable = false;
};

// The window's top edge lies on the monitor's work area, and enough of the
// window around it to take a click.
BOOL CALLBACK Reaches(HMONITOR monitor, HDC, LPRECT, LPARAM lParam)
{
    auto* search = reinterpret_cast<TMonitorSearch*>(lParam);
    MONITORINFO info{};
    info.cbSize = sizeof info;
    GetMonitorInfoW(monitor, &info);
    RECT meets{};
    if (IntersectRect(&meets, &search->window, &info.rcWork) && meets.right - meets.left >= 40 &&
        meets.bottom - meets.top >= 20 && meets.top == search->window.top)
        search->reachable = true;
    return TRUE;
}

bool Reachable(const RECT& window)
{
    TMonitorSearch search{window};
    EnumDisplayMonitors(nullptr, nullptr, &Reaches, reinterpret_cast<LPARAM>(&search));
    return search.reachable;
}

// The upper read-out's display: the display control in the topmost panel.
HWND UpperDisplay(HWND form)
{
    HWND best = nullptr;
    for (HWND panel = FindWindowExW(form, nullptr, L"TPanel", nullptr); panel;
         panel = FindWindowExW(form, panel, L"TPanel", nullptr)) {
        HWND display = FindWindowExW(panel, nullptr, L"TCustomControl", nullptr);
        if (display && IsWindowVisible(display) && (!best || BoundsOf(display).top < BoundsOf(best).top))
            best = display;
    }
    return best;
}

bool IsRunningTime(const std::wstring& text)
{
    static const std::wregex time(L"\\d{2,}(:\\d\\d){1,3}");
    return std::regex_match(text, time);
}

// Opened on the screen, at a usable size, its upper display painted in its
// background and digit colours, and still working: Alt+1 starts the upper
// read-out, whose time the application title shows at the next tick.
void ExpectUsable(TPendrel& program, COLORREF background, COLORREF digits)
{
    const RECT bounds = BoundsOf(program.form);
    SCOPED_TRACE("window at " + Describe(bounds));
    EXPECT_FALSE(IsIconic(program.form) || IsIconic(program.app));
    EXPECT_TRUE(Reachable(bounds));
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(program.form, MONITOR_DEFAULTTONEAREST), &monitor);
    // A maximised window's frame lies outside the work area.
    const int frame = IsZoomed(program.form) ? 2 * GetSystemMetrics(SM_CXSIZEFRAME) : 0;
    EXPECT_GE(bounds.right - bounds.left, GetSystemMetrics(SM_CXMINTRACK));
    EXPECT_GE(bounds.bottom - bounds.top, GetSystemMetrics(SM_CYMINTRACK));
    EXPECT_LE(bounds.right - bounds.left, monitor.rcWork.right - monitor.rcWork.left + frame);
    EXPECT_LE(bounds.bottom - bounds.top, monitor.rcWork.bottom - monitor.rcWork.top + frame);

    HWND display = UpperDisplay(program.form);
    ASSERT_NE(display, nullptr);
    const RECT area = BoundsOf(display);
    const int pixels = (area.right - area.left) * (area.bottom - area.top);
    const auto painted = [&] { return CountOnScreen(display, background) + CountOnScreen(display, digits); };
    // The smallest window leaves its display no room.
    if (pixels > 0) {
        EXPECT_TRUE(WaitUntil([&] { return painted() > pixels * 3 / 4; }, 3000))
            << painted() << " of " << pixels << " pixels in the display's colours";
    }

    WaitUntil(
        [&] {
            SetForegroundWindow(program.form);
            return GetForegroundWindow() == program.form;
        },
        3000);
    SendKeys({VK_MENU, '1'});
    EXPECT_TRUE(WaitUntil([&] { return IsRunningTime(TextOf(program.app)); }, 3000))
        << "title " << Narrow(TextOf(program.app));
}

// Every value the program keeps is stored as text: the settings as
// expected, the placement as ten numbers, each followed by one blank, that
// make a rectangle. Gives the placement's numbers.
std::vector<long long> ExpectStoredAsText(const std::map<std::wstring, std::wstring>& settings)
{
    std::map<std::wstring, TStoredValue> stored = StoredValues();
    for (const auto& [name, value] : stored)
        EXPECT_TRUE(value.IsText()) << Narrow(name) << " is of type " << value.type;
    EXPECT_EQ(stored.count(kPlacement), 1u);
    const std::wstring placement = stored[kPlacement].Text();
    static const std::wregex tenNumbers(L"(-?\\d+ ){10}");
    EXPECT_TRUE(std::regex_match(placement, tenNumbers)) << Narrow(placement);
    const std::vector<long long> numbers = NumbersOf(placement);
    if (numbers.size() == 10) {
        EXPECT_GT(numbers[8], numbers[6]) << Narrow(placement);
        EXPECT_GT(numbers[9], numbers[7]) << Narrow(placement);
    }
    stored.erase(kPlacement);
    std::map<std::wstring, std::wstring> texts;
    for (const auto& [name, value] : stored)
        texts[name] = value.Text();
    EXPECT_EQ(texts, settings);
    return numbers;
}

// Each error box names its value, one box a value, in order.
void ExpectNamed(const TErrorBoxes& boxes, const std::vector<std::wstring>& names)
{
    ASSERT_EQ(boxes.size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i)
        EXPECT_NE(boxes[i].find(L"\"" + names[i] + L"\""), std::wstring::npos) << Narrow(boxes[i]);
}

struct Case {
    const char* what;
    std::vector<TRaw> stored;
    // The values whose error boxes start-up shows, in order.
    std::vector<std::wstring> named = {};
    // What the end stores, where it is not the default.
    std::map<std::wstring, std::wstring> saved = {};
    COLORREF background = kNavy;
    COLORREF digits = kGreen;
    // Opens minimised: restored as by its taskbar button (SC_RESTORE to
    // the application's window) before Alt+1.
    bool minimised = false;
};

std::map<std::wstring, std::wstring> DefaultsBut(const std::map<std::wstring, std::wstring>& changed)
{
    std::map<std::wstring, std::wstring> settings = kDefaults;
    for (const auto& [name, text] : changed)
        settings[name] = text;
    return settings;
}

void RunCase(const Case& c)
{
    SCOPED_TRACE(c.what);
    DeleteSettings();
    Store(c.stored);
    TErrorBoxes boxes;
    {
        TPendrel program;
        program.Start(&boxes);
        ASSERT_FALSE(testing::Test::HasFatalFailure());
        ExpectNamed(boxes, c.named);
        if (c.minimised) {
            EXPECT_TRUE(IsIconic(program.form) || IsIconic(program.app));
            PostMessageW(program.app, WM_SYSCOMMAND, SC_RESTORE, 0);
            WaitUntil([&] { return !IsIconic(program.form) && !IsIconic(program.app); }, 3000);
            // The restored place and size come with the same restore, after the state.
            program.WaitIdle();
        }
        ExpectUsable(program, c.background, c.digits);
        boxes.clear();
        EXPECT_EQ(program.Exit(&boxes), 0u);
        ExpectNamed(boxes, {});
    }
    ExpectStoredAsText(DefaultsBut(c.saved));
    DeleteSettings();
}

class HostileSettings : public testing::Test {
protected:
    void SetUp() override { DeleteSettings(); }
    void TearDown() override { DeleteSettings(); }
};

TEST_F(HostileSettings, ValuesOfAnotherTypeAreEachNamedOnceAndStoredAsTextAtTheEnd)
{
    const std::vector<BYTE> word{1, 0, 0, 0};
    const std::vector<BYTE> mebibyte(1u << 20, 0x31);
    const std::vector<BYTE> multi = BytesOf(std::wstring(L"1\0" L"0\0\0", 5));
    const Case cases[] = {
        {"every value REG_DWORD 1", Every(REG_DWORD, word), EveryName()},
        {"every value REG_BINARY, empty", Every(REG_BINARY, {}), EveryName()},
        {"every value REG_BINARY of 1 MiB", Every(REG_BINARY, mebibyte), EveryName()},
        {"every value REG_MULTI_SZ \"1\", \"0\"", Every(REG_MULTI_SZ, multi), EveryName()},
        {"every value REG_NONE", Every(REG_NONE, word), EveryName()},
    };
    for (const Case& c : cases)
        RunCase(c);
}

// A text of 1 MiB with its terminator: the text, led by zeros or followed
// by blanks.
std::wstring Mebibyte(const std::wstring& text, wchar_t fill)
{
    const std::size_t length = (1u << 20) / sizeof(wchar_t) - 1;
    return fill == L'0' ? std::wstring(length - text.size(), fill) + text : text + std::wstring(length - text.size(), fill);
}

TRaw Raw(const std::wstring& name, const std::wstring& bytes, std::size_t extra = 0)
{
    std::vector<BYTE> data = BytesOf(bytes);
    data.resize(data.size() + extra, '7');
    return TRaw{name, REG_SZ, data};
}

TEST_F(HostileSettings, BrokenTextsReadUpToTheirFirstZeroOrAsTheirDefault)
{
    using namespace std::string_literals;
    const Case cases[] = {
        {"every value a text of 1 MiB: the settings led by zeros, the placement followed by blanks",
         {Text(L"StayOnTop", Mebibyte(L"0", L'0')), Text(L"ShowHours", Mebibyte(L"0", L'0')),
          Text(L"ShowTimer2", Mebibyte(L"0", L'0')), Text(L"Transparent", Mebibyte(L"0", L'0')),
          Text(L"ShowButtons", Mebibyte(L"1", L'0')), Text(L"ShowBorder", Mebibyte(L"1", L'0')),
          Text(L"ColorDigit1", Mebibyte(L"255", L'0')), Text(L"ColorDigit2", Mebibyte(L"16711680", L'0')),
          Text(L"ColorBack", Mebibyte(L"4210752", L'0')), Text(L"DigitSize", Mebibyte(L"20", L'0')),
          Text(kPlacement, Mebibyte(L"0 1 0 0 0 0 100 120 791 672", L' '))},
         {},
         {{L"StayOnTop", L"0"}, {L"ShowHours", L"0"}, {L"ShowTimer2", L"0"}, {L"ColorDigit1", L"255"},
          {L"ColorDigit2", L"16711680"}, {L"ColorBack", L"4210752"}, {L"DigitSize", L"20"}},
         0x404040,
         0x0000FF},
        {"texts with zeros inside: read up to the first",
         {Raw(L"StayOnTop", L"0\0" L"1\0"s), Raw(L"ColorDigit1", L"255\0" L"65280\0"s),
          Raw(L"ColorBack", L"\0" L"255\0"s), Raw(L"DigitSize", L"20\0" L"x\0"s),
          Raw(kPlacement, L"0 1 0 0 0 0 100 120 791 672 \0" L"9 9 9 9\0"s)},
         {},
         {{L"StayOnTop", L"0"}, {L"ColorDigit1", L"255"}, {L"DigitSize", L"20"}},
         kNavy,
         0x0000FF},
        {"texts without a terminator, one with an odd byte after it, one of no bytes",
         {Raw(L"StayOnTop", L"0"), Raw(L"ColorDigit1", L"255"), Raw(L"DigitSize", L"20", 1), Raw(L"ShowHours", L""),
          Raw(kPlacement, L"0 1 0 0 0 0 100 120 791 672")},
         {},
         {{L"StayOnTop", L"0"}, {L"ColorDigit1", L"255"}, {L"DigitSize", L"20"}},
         kNavy,
         0x0000FF},
        {"texts of non-ASCII characters, a lone surrogate among them: their defaults",
         {Text(L"StayOnTop", L"\uFF10"), Text(L"ShowHours", L"0\u0301"), Text(L"ShowTimer2", L"\xD800"),
          Text(L"Transparent", L"\u0661"), Text(L"ShowButtons", L"\u00E9"), Text(L"ShowBorder", L"\xDC00" L"0"),
          Text(L"ColorDigit1", L"255\u00A0"), Text(L"ColorDigit2", L"255"), Text(L"ColorBack", L"\U0001F3A8"),
          Text(L"DigitSize", L"\u00B2"), Text(kPlacement, L"0 1 0 0 0 0 100 120 791 672 \u2713\xD800 ")},
         {},
         {{L"ColorDigit2", L"255"}}},
    };
    for (const Case& c : cases)
        RunCase(c);
}

TEST_F(HostileSettings, NumbersAtAndPastTheirLimits)
{
    const Case cases[] = {
        {"numbers at the 32-bit limits, digit size 2147483647",
         {Text(L"StayOnTop", L"-2147483648"), Text(L"ShowHours", L"$FFFFFFFF"), Text(L"ShowTimer2", L"0x00000000"),
          Text(L"ColorDigit1", L"2147483647"), Text(L"ColorDigit2", L"-2147483648"),
          Text(L"ColorBack", L"-$7FFFFFFF"), Text(L"DigitSize", L"2147483647")},
         {},
         {{L"ShowTimer2", L"0"}, {L"ColorDigit1", L"2147483647"}, {L"ColorDigit2", L"-2147483648"},
          {L"ColorBack", L"-2147483647"}, {L"DigitSize", L"2147483647"}},
         0x000001,
         0xFFFFFF},
        {"numbers past the 32-bit limits, 2 to the 64 among them: their defaults",
         {Text(L"StayOnTop", L"2147483648"), Text(L"ShowHours", L"0"), Text(L"ShowTimer2", L"-2147483649"),
          Text(L"Transparent", L"4294967296"), Text(L"ShowButtons", L"18446744073709551616"),
          Text(L"ShowBorder", L"0x1FFFFFFFF"), Text(L"ColorDigit1", L"$100000000"),
          Text(L"ColorDigit2", L"-18446744073709551617"), Text(L"ColorBack", L"99999999999999999999"),
          Text(L"DigitSize", L"-9223372036854775809")},
         {},
         {{L"ShowHours", L"0"}}},
        {"signs and prefixes without digits: their defaults",
         {Text(L"StayOnTop", L"$"), Text(L"ShowHours", L"0x"), Text(L"ShowTimer2", L"-"), Text(L"Transparent", L"+"),
          Text(L"ShowButtons", L" -"), Text(L"ShowBorder", L"x"), Text(L"ColorDigit1", L"-$"),
          Text(L"ColorDigit2", L"+0x"), Text(L"ColorBack", L"  "), Text(L"DigitSize", L"--1"),
          Text(kPlacement, L"$ 0x - + x -$ +0x 0X $$ -- ")}},
    };
    for (const Case& c : cases)
        RunCase(c);
}

// Each show state with another placement no window should take; the ones
// that minimise are restored as by the taskbar button.
TEST_F(HostileSettings, PlacementsOpenOnTheScreenAtAUsableSize)
{
    const Case cases[] = {
        {"show state 0 (hidden), digit size 0", {Text(kPlacement, L"0 0 0 0 0 0 100 120 791 672 "), Text(L"DigitSize", L"0")},
         {}, {{L"DigitSize", L"0"}}},
        {"show state 1, nine numbers", {Text(kPlacement, L"0 1 0 0 0 0 100 120 791")}},
        {"show state 2 (minimised), digit size -1",
         {Text(kPlacement, L"0 2 0 0 0 0 100 120 791 672 "), Text(L"DigitSize", L"-1")}, {}, {{L"DigitSize", L"-1"}},
         kNavy, kGreen, true},
        {"show state 3 (maximised), minimised and maximised positions at the limits",
         {Text(kPlacement, L"0 3 -2147483648 -2147483648 2147483647 2147483647 100 120 791 672 ")}},
        {"show state 4, far above and left of every monitor",
         {Text(kPlacement, L"0 4 0 0 0 0 -30000 -30000 -29309 -29448 ")}},
        {"show state 5, far below and right of every monitor",
         {Text(kPlacement, L"0 5 0 0 0 0 100000 100000 100691 100552 ")}},
        {"show state 6 (minimise), zero height, digit size 10000",
         {Text(kPlacement, L"0 6 0 0 0 0 100 120 791 120 "), Text(L"DigitSize", L"10000")}, {},
         {{L"DigitSize", L"10000"}}, kNavy, kGreen, true},
        {"show state 7 (minimised, not active), negative height",
         {Text(kPlacement, L"0 7 0 0 0 0 100 500 791 100 ")}, {}, {}, kNavy, kGreen, true},
        {"show state 8, a rectangle as large as 32 bits go",
         {Text(kPlacement, L"0 8 0 0 0 0 -2147483648 -2147483648 2147483647 2147483647 ")}},
        {"show state 9, more than ten numbers", {Text(kPlacement, L"0 9 0 0 0 0 100 120 791 672 5 6 7 8 ")}},
        {"show state 10, 1 x 1 pixel: the smallest window, whose width thins the digits",
         {Text(kPlacement, L"0 10 0 0 0 0 100 120 101 121 ")}, {}, {{L"DigitSize", L"4"}}},
        {"show state 11 (force minimise)", {Text(kPlacement, L"0 11 0 0 0 0 100 120 791 672 ")}, {}, {}, kNavy, kGreen, true},
        {"show state 1000, at the 32-bit edge", {Text(kPlacement, L"0 1000 0 0 0 0 2147483000 2147483000 2147483647 2147483647 ")}},
        {"every number 2147483647: no width", {Text(kPlacement, L"2147483647 2147483647 2147483647 2147483647 2147483647 2147483647 2147483647 2147483647 2147483647 2147483647 ")}},
        {"negative width", {Text(kPlacement, L"0 1 0 0 0 0 791 120 100 672 ")}},
    };
    for (const Case& c : cases)
        RunCase(c);
}

// The key "Options" with an access list that denies everyone one right,
// set through a handle opened before, which keeps the right to put the old
// list back at the end.
class TDeniedOptions {
public:
    explicit TDeniedOptions(DWORD denied)
    {
        EXPECT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, OptionsKey().c_str(), 0, nullptr, 0, READ_CONTROL | WRITE_DAC,
                                  nullptr, &key_, nullptr),
                  ERROR_SUCCESS);
        DWORD size = 0;
        RegGetKeySecurity(key_, DACL_SECURITY_INFORMATION, nullptr, &size);
        previous_.resize(size);
        EXPECT_EQ(RegGetKeySecurity(key_, DACL_SECURITY_INFORMATION, previous_.data(), &size), ERROR_SUCCESS);
        PSECURITY_DESCRIPTOR sd = nullptr;
        const std::wstring sddl = L"D:(D;;" + std::to_wstring(denied) + L";;;WD)(A;;KA;;;WD)";
        EXPECT_TRUE(ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl.c_str(), SDDL_REVISION_1, &sd, nullptr));
        EXPECT_EQ(RegSetKeySecurity(key_, DACL_SECURITY_INFORMATION, sd), ERROR_SUCCESS);
        LocalFree(sd);
    }
    TDeniedOptions(const TDeniedOptions&) = delete;
    TDeniedOptions& operator=(const TDeniedOptions&) = delete;
    ~TDeniedOptions()
    {
        EXPECT_EQ(RegSetKeySecurity(key_, DACL_SECURITY_INFORMATION, previous_.data()), ERROR_SUCCESS);
        RegCloseKey(key_);
    }

private:
    HKEY key_ = nullptr;
    std::vector<BYTE> previous_;
};

const std::map<std::wstring, std::wstring> kChanged = {
    {L"StayOnTop", L"0"}, {L"ColorBack", L"4210752"}, {L"DigitSize", L"20"}};
constexpr wchar_t kPlaced[] = L"0 1 0 0 0 0 100 120 791 672 ";

void StoreChanged()
{
    for (const auto& [name, text] : DefaultsBut(kChanged))
        Store({Text(name, text)});
    Store({Text(kPlacement, kPlaced)});
}

// Nobody may write: the probe's message comes at the end, then the error of
// the next write, which ends the save; what was stored stays.
TEST_F(HostileSettings, OptionsNobodyMayWriteKeepWhatWasStored)
{
    StoreChanged();
    TErrorBoxes boxes;
    {
        const TDeniedOptions denied(KEY_SET_VALUE);
        TPendrel program;
        program.Start(&boxes);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_TRUE(boxes.empty());
        EXPECT_EQ(Describe(BoundsOf(program.form)), Describe(RECT{100, 120, 791, 672}));
        ExpectUsable(program, 0x404040, kGreen);
        EXPECT_EQ(program.Exit(&boxes), 0u);
    }
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0], L"Ostrevant is attempting to save your settings in the registry under the key "
                        L"HKEY_CURRENT_USER\\Software\\Velmora Corporation\\Pendrel.  Perhaps an anti-virus program "
                        L"is disallowing legitimate use of the windows registry?\n");
    EXPECT_NE(boxes[1].find(L"\"" + OptionsKey() + L"\""), std::wstring::npos) << Narrow(boxes[1]);
    const std::vector<long long> placement = ExpectStoredAsText(DefaultsBut(kChanged));
    EXPECT_EQ(placement, NumbersOf(kPlaced));
}

// Nobody may read: the defaults, centred; the end stores them.
TEST_F(HostileSettings, OptionsNobodyMayReadGiveTheDefaults)
{
    StoreChanged();
    RECT bounds{};
    {
        const TDeniedOptions denied(KEY_QUERY_VALUE);
        TPendrel program;
        TErrorBoxes boxes;
        program.Start(&boxes);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_TRUE(boxes.empty());
        bounds = BoundsOf(program.form);
        const int left = (GetSystemMetrics(SM_CXSCREEN) - 691) / 2;
        const int top = (GetSystemMetrics(SM_CYSCREEN) - 552) / 2;
        EXPECT_EQ(Describe(bounds), Describe(RECT{left, top, left + 691, top + 552}));
        ExpectUsable(program, kNavy, kGreen);
        EXPECT_EQ(program.Exit(&boxes), 0u);
        EXPECT_TRUE(boxes.empty());
    }
    const std::vector<long long> placement = ExpectStoredAsText(kDefaults);
    EXPECT_EQ(std::vector<long long>(placement.begin() + 6, placement.end()),
              (std::vector<long long>{bounds.left, bounds.top, bounds.right, bounds.bottom}));
}

// Two runs at once, each with its own digit size and place: each end
// stores its own run's values, whole and as text.
TEST_F(HostileSettings, TwoRunsAtOnceEachStoreTheirOwnValues)
{
    TPendrel first;
    TPendrel second;
    first.Start();
    second.Start();
    ASSERT_FALSE(HasFatalFailure());
    SetWindowPos(second.form, nullptr, 300, 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    struct Run {
        TPendrel& program;
        WORD key;              // thicker or thinner digits
        const wchar_t* digitSize;
    };
    const Run runs[] = {{first, VK_F1, L"17"}, {second, VK_F2, L"13"}};
    for (const Run& run : runs) {
        // Before the read-out runs, its digits are drawn again only when
        // they grow thicker or thinner; a press lost on its way (Wine's
        // focus can lag behind the foreground) is made once more.
        const auto foreground = [&] {
            SetForegroundWindow(run.program.form);
            return GetForegroundWindow() == run.program.form;
        };
        WaitUntil(foreground, 3000);
        run.program.WaitIdle();
        HWND display = UpperDisplay(run.program.form);
        const int lit = CountOnScreen(display, kGreen);
        const auto changed = [&] {
            run.program.WaitIdle();
            return CountOnScreen(display, kGreen) != lit;
        };
        for (int press = 0; press < 2 && (press == 0 || !changed()); ++press) {
            WaitUntil(foreground, 3000);
            SendKeys({VK_CONTROL, run.key});
            WaitUntil(changed, 1500);
        }
        ExpectUsable(run.program, kNavy, kGreen);
    }
    for (const Run& run : runs) {
        SCOPED_TRACE(Narrow(run.digitSize));
        const RECT bounds = BoundsOf(run.program.form);
        EXPECT_EQ(run.program.Exit(), 0u);
        const std::vector<long long> placement = ExpectStoredAsText(DefaultsBut({{L"DigitSize", run.digitSize}}));
        EXPECT_EQ(std::vector<long long>(placement.begin() + 6, placement.end()),
                  (std::vector<long long>{bounds.left, bounds.top, bounds.right, bounds.bottom}));
    }
}

}  // namespace

// The timer window's settings on the real registry, in a key of the test's
// own: what stored texts load as, what a save writes, the probe's message,
// values of another type than text, and the start-up's placement and
// shut-down's save around them.
#include <windows.h>
#include <sddl.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/MainTimer.h"
#include "app/MainTimerPublish.h"
#include "app/WinPlace.h"
#include "app/core/SettingsRules.h"
#include "app/tests/ScopedProgramKey.h"
#include "framework/Application.h"
#include "framework/MenuItem.h"
#include "framework/MessageDialogs.h"
#include "framework/Panel.h"
#include "framework/RegIniFile.h"
#include "framework/Timer.h"
#include "lcd/LCD99.h"

// gtest's printer finds it beside TSettings.
void PrintTo(const TSettings& s, std::ostream* os)
{
    *os << "marks " << s.StayOnTop << s.ShowHours << s.ShowTimer2 << s.Transparent << s.ShowButtons << s.ShowBorder
        << ", colours " << s.ColorDigit1 << " " << s.ColorDigit2 << " " << s.ColorBack << ", digit size "
        << s.DigitSize;
}

namespace {

using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::StartsWith;

constexpr char kOptions[] = "Options";

std::wstring Wide(const std::string& s)
{
    return std::wstring(s.begin(), s.end());
}

std::string Narrow(const std::wstring& s)
{
    return std::string(s.begin(), s.end());
}

// A value as the registry holds it.
struct Stored {
    DWORD type = REG_NONE;
    std::string text;  // for REG_SZ

    bool operator==(const Stored&) const = default;
};

void PrintTo(const Stored& v, std::ostream* os)
{
    *os << "type " << v.type << " \"" << v.text << "\"";
}

Stored Text(const std::string& text)
{
    return Stored{REG_SZ, text};
}

// The window as the program makes it, in a key of the test's own, with
// every message box captured; Close frees it as the program's end does.
class SettingsWindow : public testing::Test {
protected:
    SettingsWindow()
    {
        RegisterMainTimerClasses();
        previousHook_ = SetMessageBoxHook([this](const TMessageBoxRecord& box) {
            boxes.push_back(box);
            return IDOK;
        });
    }
    ~SettingsWindow() override
    {
        Close();
        SetMessageBoxHook(std::move(previousHook_));
    }

    TfrmMainTimer& Open()
    {
        app_ = std::make_unique<TApplication>(nullptr);
        app_->CreateForm(form_, "TFRMMAINTIMER");
        EXPECT_NE(form_, nullptr);
        return *form_;
    }
    void Close()
    {
        app_.reset();
        form_ = nullptr;
    }

    void Put(const std::string& name, DWORD type, const void* data, DWORD size)
    {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, key_.Wide(kOptions).c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                                  nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        EXPECT_EQ(RegSetValueExW(key, Wide(name).c_str(), 0, type, static_cast<const BYTE*>(data), size),
                  ERROR_SUCCESS);
        RegCloseKey(key);
    }
    void PutText(const std::string& name, const std::string& text)
    {
        const std::wstring w = Wide(text);
        Put(name, REG_SZ, w.c_str(), static_cast<DWORD>((w.size() + 1) * sizeof(wchar_t)));
    }
    void PutDword(const std::string& name, DWORD value) { Put(name, REG_DWORD, &value, sizeof value); }
    void ClearOptions() { RegDeleteTreeW(HKEY_CURRENT_USER, key_.Wide(kOptions).c_str()); }

    // Every value of the settings' subkey.
    std::map<std::string, Stored> Values() const
    {
        std::map<std::string, Stored> values;
        HKEY key = nullptr;
        if (RegOpenKeyExW(HKEY_CURRENT_USER, key_.Wide(kOptions).c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
            return values;
        for (DWORD i = 0;; ++i) {
            wchar_t name[256];
            DWORD nameLength = 256;
            BYTE data[1024];
            DWORD size = sizeof data;
            DWORD type = 0;
            if (RegEnumValueW(key, i, name, &nameLength, nullptr, &type, data, &size) != ERROR_SUCCESS)
                break;
            Stored v{type, {}};
            if (type == REG_SZ)
                v.text = Narrow(std::wstring(reinterpret_cast<const wchar_t*>(data)));
            values[Narrow(name)] = v;
        }
        RegCloseKey(key);
        return values;
    }

    // Lets everyone read the settings' subkey and nobody write it, or gives
    // all access back.
    void LockOptions(bool locked)
    {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, key_.Wide(kOptions).c_str(), 0, nullptr, 0, WRITE_DAC, nullptr,
                                  &key, nullptr),
                  ERROR_SUCCESS);
        PSECURITY_DESCRIPTOR sd = nullptr;
        ASSERT_TRUE(ConvertStringSecurityDescriptorToSecurityDescriptorW(locked ? L"D:(A;;KR;;;WD)" : L"D:(A;;KA;;;WD)",
                                                                         SDDL_REVISION_1, &sd, nullptr));
        EXPECT_EQ(RegSetKeySecurity(key, DACL_SECURITY_INFORMATION, sd), ERROR_SUCCESS);
        LocalFree(sd);
        RegCloseKey(key);
    }

    ScopedProgramKey key_;
    std::vector<TMessageBoxRecord> boxes;

private:
    TMessageBoxHook previousHook_;
    std::unique_ptr<TApplication> app_;
    TfrmMainTimer* form_ = nullptr;
};

// What a load left in the window: the marks, the colours by the displays
// and surfaces that show them, the upper display's digit size.
TSettings Loaded(TfrmMainTimer& f)
{
    TSettings s;
    s.StayOnTop = f.StayonTop1->Checked();
    s.ShowHours = f.Showhours1->Checked();
    s.ShowTimer2 = f.ShowTimer21->Checked();
    s.Transparent = f.Transparent1->Checked();
    s.ShowButtons = f.Showbuttons1->Checked();
    s.ShowBorder = f.ShowBorder1->Checked();
    s.ColorDigit1 = f.LCD1->OnColor();
    s.ColorDigit2 = f.LCD2->OnColor();
    s.ColorBack = f.LCD1->Color();
    s.DigitSize = f.LCD1->SegmentSize();
    return s;
}

TSettings With(std::initializer_list<std::pair<std::int32_t TSettings::*, std::int32_t>> numbers,
               std::initializer_list<std::pair<bool TSettings::*, bool>> marks = {})
{
    TSettings s;
    for (auto [member, value] : numbers)
        s.*member = value;
    for (auto [member, value] : marks)
        s.*member = value;
    return s;
}

TEST_F(SettingsWindow, StoredTextsLoadAsTheirSettings)
{
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> stored;
        TSettings loaded;
        int snap;
    };
    using S = TSettings;
    const Case cases[] = {
        {"nothing stored", {}, S{}, 20},
        {"booleans: any number but 0 is true",
         {{"Transparent", "2"}, {"StayOnTop", "-1"}, {"ShowHours", "0"}, {"ShowButtons", " 0"}},
         With({}, {{&S::Transparent, true}, {&S::ShowHours, false}, {&S::ShowButtons, false}}), 20},
        {"booleans: a word or an empty text is the default",
         {{"Transparent", "yes"}, {"ShowHours", ""}, {"ShowTimer2", "false"}, {"ShowBorder", "1 "}}, S{}, 20},
        {"no border: the snap distance is 2", {{"ShowBorder", "0"}}, With({}, {{&S::ShowBorder, false}}), 2},
        {"integers with blanks, $ and 0x",
         {{"DigitSize", "  42"}, {"ColorDigit2", "$FF00"}, {"ColorBack", "0xff"}, {"ColorDigit1", "X80"}},
         With({{&S::DigitSize, 42}, {&S::ColorDigit2, 65280}, {&S::ColorBack, 255}, {&S::ColorDigit1, 128}}), 20},
        {"integers followed by letters are the default", {{"DigitSize", "12ab"}, {"ColorBack", "255 "}}, S{}, 20},
        {"digit size 0", {{"DigitSize", "0"}}, With({{&S::DigitSize, 0}}), 20},
        {"digit size negative", {{"DigitSize", "-7"}}, With({{&S::DigitSize, -7}}), 20},
        {"colours 0, 65535, 0", {{"ColorDigit1", "0"}, {"ColorDigit2", "65535"}, {"ColorBack", "0"}},
         With({{&S::ColorDigit1, 65280}, {&S::ColorDigit2, 65535}, {&S::ColorBack, 1}}), 20},
        {"colours 255, 65535, 255", {{"ColorDigit1", "255"}, {"ColorDigit2", "65535"}, {"ColorBack", "255"}},
         With({{&S::ColorDigit1, 65280}, {&S::ColorDigit2, 65535}, {&S::ColorBack, 1}}), 20},
        {"colours 65280, 8388608, 8388608: the lower one turns green",
         {{"ColorDigit1", "65280"}, {"ColorDigit2", "8388608"}, {"ColorBack", "8388608"}},
         With({{&S::ColorDigit1, 65280}, {&S::ColorDigit2, 65280}, {&S::ColorBack, 1}}), 20},
        {"colours 255, 0, 255: the second rule meets the background already 0",
         {{"ColorDigit1", "255"}, {"ColorDigit2", "0"}, {"ColorBack", "255"}},
         With({{&S::ColorDigit1, 65280}, {&S::ColorDigit2, 65280}, {&S::ColorBack, 1}}), 20},
        {"colours 1, 65535, 0: the rules run once",
         {{"ColorDigit1", "1"}, {"ColorDigit2", "65535"}, {"ColorBack", "0"}},
         With({{&S::ColorDigit1, 1}, {&S::ColorDigit2, 65535}, {&S::ColorBack, 1}}), 20},
        {"a black background alone", {{"ColorBack", "0"}}, With({{&S::ColorBack, 1}}), 20},
    };

    TfrmMainTimer& f = Open();
    // The first start found nothing: the key is there, empty.
    EXPECT_EQ(Loaded(f), TSettings{});
    EXPECT_EQ(f.SnapBuffer(), 20);
    EXPECT_TRUE(Values().empty());

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClearOptions();
        for (const auto& [name, text] : c.stored)
            PutText(name, text);
        // A window left with other settings by the case before.
        f.SetSnapBuffer(5);
        f.LoadSettings();
        EXPECT_EQ(Loaded(f), c.loaded);
        EXPECT_EQ(f.SnapBuffer(), c.snap);
        // The background reaches the strips and the window too.
        EXPECT_EQ(f.Panel1->Color(), c.loaded.ColorBack);
        EXPECT_EQ(f.Panel2->Color(), c.loaded.ColorBack);
        EXPECT_EQ(f.Color(), c.loaded.ColorBack);
    }
    EXPECT_TRUE(boxes.empty());
}

// A save writes the settings of the moment, every one as text, and the
// probe; the next load reads them back.
TEST_F(SettingsWindow, SaveWritesElevenTextValuesThatLoadBack)
{
    PutText("ColorDigit1", "255");
    PutText("ColorDigit2", "16711680");
    PutText("ColorBack", "$808080");
    PutText("Transparent", "1");
    PutText("Unrelated", "kept");
    TfrmMainTimer& f = Open();
    f.StayonTop1->SetChecked(false);
    f.ShowTimer21->SetChecked(false);
    f.ShowBorder1->SetChecked(false);
    f.LCD1->SetSegmentSize(23);
    f.SaveSettings();

    const std::map<std::string, Stored> expected = {
        {"FirstTime", Text("first")},   {"StayOnTop", Text("0")},          {"ShowHours", Text("1")},
        {"Transparent", Text("1")},     {"ShowButtons", Text("1")},        {"ShowBorder", Text("0")},
        {"ShowTimer2", Text("0")},      {"ColorDigit1", Text("255")},      {"ColorDigit2", Text("16711680")},
        {"ColorBack", Text("8421504")}, {"DigitSize", Text("23")},         {"Unrelated", Text("kept")},
    };
    EXPECT_EQ(Values(), expected);
    EXPECT_TRUE(boxes.empty());

    const TSettings saved = Loaded(f);
    f.LCD1->SetSegmentSize(3);
    f.StayonTop1->SetChecked(true);
    f.LoadSettings();
    EXPECT_EQ(Loaded(f), saved);
}

// The write probe fails on a subkey that nobody may write: its message
// names the key, once; the next write's failure ends the save.
TEST_F(SettingsWindow, ProbeFailureIsShownOnceAndTheNextWriteRaises)
{
    TfrmMainTimer& f = Open();
    LockOptions(true);
    try {
        f.SaveSettings();
        ADD_FAILURE() << "the save went on past a refused write";
    } catch (const ERegistryException& e) {
        EXPECT_THAT(e.Message(), HasSubstr(key_.Key() + "\\Options"));
    }
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Caption, "Error");
    EXPECT_EQ(boxes[0].Text, "Ostrevant is attempting to save your settings in the registry under the key "
                             "HKEY_CURRENT_USER\\" + key_.Key() +
                                 ".  Perhaps an anti-virus program is disallowing legitimate use of the windows "
                                 "registry?");
    EXPECT_EQ(boxes[0].Type & (MB_TYPEMASK | MB_ICONMASK), static_cast<unsigned>(MB_OK | MB_ICONERROR));
    EXPECT_TRUE(Values().empty());
    LockOptions(false);
}

// A stored value of another type than text (a hand-edited REG_DWORD): its
// error, naming it, is shown once; it counts as not stored; start-up goes
// on to its end, the tick and the placement included; the save at the end
// writes it as text again.
TEST_F(SettingsWindow, ValueOfAnotherTypeIsShownOnceAndHealedByTheNextSave)
{
    struct Case {
        const char* value;
        bool centred;   // the placement counts as none
        TColor back;    // the background loaded
        bool stayOnTop;
    };
    const Case cases[] = {
        {"ColorBack", false, 0x800000, false},
        {"StayOnTop", false, 0x0000FF, true},
        {"frmPendrel", true, 0x0000FF, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        ClearOptions();
        boxes.clear();
        PutText("ColorBack", "255");
        PutText("StayOnTop", "0");
        PutText("frmPendrel", "0 1 0 0 0 0 100 120 791 672 ");
        PutDword(c.value, 1);

        TfrmMainTimer& f = Open();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].Caption, "Error");
        EXPECT_THAT(boxes[0].Text, HasSubstr(std::string("\"") + c.value + "\""));
        EXPECT_EQ(f.StayonTop1->Checked(), c.stayOnTop);
        // The later steps: the background everywhere, the tick, the placement.
        EXPECT_EQ(f.LCD1->Color(), c.back);
        EXPECT_EQ(f.LCD2->OffColor(), c.back);
        EXPECT_EQ(f.pnlBottom->Color(), c.back);
        EXPECT_EQ(f.TransparentColorValue(), c.back);
        EXPECT_TRUE(f.Timer1->Enabled());
        EXPECT_EQ(f.Position(), c.centred ? poScreenCenter : poDesigned);
        RECT bounds;
        GetWindowRect(f.Handle(), &bounds);
        const RECT placed = c.centred ? RECT{421, 164, 421 + 691, 164 + 552} : RECT{100, 120, 791, 672};
        EXPECT_TRUE(EqualRect(&bounds, &placed)) << bounds.left << "," << bounds.top << " " << bounds.right << ","
                                                 << bounds.bottom;

        Close();
        EXPECT_EQ(boxes.size(), 1u) << "shown once";
        const std::map<std::string, Stored> values = Values();
        ASSERT_TRUE(values.count(c.value));
        EXPECT_EQ(values.at(c.value).type, static_cast<DWORD>(REG_SZ));
        if (c.value != std::string("frmPendrel")) {
            TRegIniFile ini(key_.Key());
            EXPECT_EQ(ini.ReadInteger(kOptions, "ColorBack", 0), c.back);
        }
    }
}

// The start-up's own look for a placement: none stored centres the window;
// one whose right edge is not right of its left is no placement either,
// but is stored, so the window keeps the layout's place.
TEST_F(SettingsWindow, StartUpCentresOnlyWhenNoPlacementIsStored)
{
    struct Case {
        const char* what;
        std::optional<std::string> stored;
        TPosition position;
        RECT bounds;
    };
    const Case cases[] = {
        {"none stored", std::nullopt, poScreenCenter, {421, 164, 421 + 691, 164 + 552}},
        {"an empty text", "", poScreenCenter, {421, 164, 421 + 691, 164 + 552}},
        {"no width", "0 1 0 0 0 0 500 300 500 700 ", poDesigned, {421, 164, 421 + 691, 164 + 552}},
        {"a placement", "0 1 0 0 0 0 30 40 530 440 ", poDesigned, {30, 40, 530, 440}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClearOptions();
        if (c.stored)
            PutText("frmPendrel", *c.stored);
        TfrmMainTimer& f = Open();
        EXPECT_EQ(f.WinPlace1->IniFileName(), key_.Key());
        EXPECT_EQ(f.Position(), c.position);
        RECT bounds;
        GetWindowRect(f.Handle(), &bounds);
        EXPECT_TRUE(EqualRect(&bounds, &c.bounds)) << bounds.left << "," << bounds.top << " " << bounds.right
                                                   << "," << bounds.bottom;
        Close();
    }
    EXPECT_TRUE(boxes.empty());
}

// Where the system has no layered windows the "Transparent" item is hidden,
// but its mark is still loaded and saved.
TEST_F(SettingsWindow, HiddenTransparentItemKeepsItsMark)
{
    const int major = Win32MajorVersion;
    Win32MajorVersion = 4;
    PutText("Transparent", "1");
    TfrmMainTimer& f = Open();
    Win32MajorVersion = major;
    EXPECT_FALSE(f.Transparent1->Visible());
    EXPECT_TRUE(f.Transparent1->Checked());
    f.SaveSettings();
    EXPECT_EQ(Values().at("Transparent"), Text("1"));
    Close();

    TfrmMainTimer& again = Open();
    EXPECT_TRUE(again.Transparent1->Visible());
}

// The end of the program saves the settings, then the placement.
TEST_F(SettingsWindow, ShutDownSavesTheSettingsAndThePlacement)
{
    TfrmMainTimer& f = Open();
    f.SetBounds(60, 70, 600, 500);
    f.Showhours1->SetChecked(false);
    Close();
    const std::map<std::string, Stored> values = Values();
    EXPECT_EQ(values.size(), 12u);
    EXPECT_EQ(values.at("ShowHours"), Text("0"));
    // The minimised and maximised positions are the system's.
    EXPECT_THAT(values.at("frmPendrel").text, StartsWith("0 1 "));
    EXPECT_THAT(values.at("frmPendrel").text, EndsWith(" 60 70 660 570 "));
    EXPECT_TRUE(boxes.empty());
}

}  // namespace

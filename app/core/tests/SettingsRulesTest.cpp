#include "app/core/SettingsRules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

std::vector<std::string> NamesOf(const std::array<TSettingSlot, 10>& order)
{
    std::vector<std::string> names;
    for (const TSettingSlot& slot : order)
        names.emplace_back(slot.Name);
    return names;
}

void Change(bool& b)
{
    b = !b;
}

void Change(std::int32_t& n)
{
    ++n;
}

TEST(SettingsRules, LoadAndSaveOrdersCoverTheSameTenSettings)
{
    EXPECT_EQ(NamesOf(kLoadOrder),
              (std::vector<std::string>{"StayOnTop", "ShowHours", "ShowTimer2", "Transparent", "ShowButtons",
                                        "ShowBorder", "ColorDigit1", "ColorDigit2", "ColorBack", "DigitSize"}));
    EXPECT_EQ(NamesOf(kSaveOrder),
              (std::vector<std::string>{"StayOnTop", "ShowHours", "Transparent", "ShowButtons", "ShowBorder",
                                        "ShowTimer2", "ColorDigit1", "ColorDigit2", "ColorBack", "DigitSize"}));
    EXPECT_EQ(std::string(kProbeName), "FirstTime");

    // Each name goes with the same member in both orders, and every member
    // has a name: a setting written from one member and read into another
    // would swap two settings at every start.
    for (const TSettingSlot& saved : kSaveOrder) {
        SCOPED_TRACE(std::string(saved.Name));
        const auto loaded = std::find_if(kLoadOrder.begin(), kLoadOrder.end(),
                                         [&](const TSettingSlot& s) { return s.Name == saved.Name; });
        ASSERT_NE(loaded, kLoadOrder.end());
        EXPECT_EQ(loaded->Member, saved.Member);
    }
    // Changing each member through its slot changes every member once.
    TSettings changed;
    for (const TSettingSlot& slot : kLoadOrder)
        std::visit([&](auto member) { Change(changed.*member); }, slot.Member);
    EXPECT_EQ(changed, (TSettings{false, false, false, true, false, false, 65281, 65536, 8388609, 16}));
}

TEST(SettingsRules, DefaultsAreThoseOfAFreshStart)
{
    EXPECT_EQ(TSettings{}, (TSettings{true, true, true, false, true, true, 65280, 65535, 8388608, 15}));
}

TEST(SettingsRules, ColourRulesRunOnceInTheirOrder)
{
    struct Case {
        TColor digit1, digit2, back;
        TColor wantDigit1, wantDigit2, wantBack;
    };
    const Case cases[] = {
        {65280, 65535, 8388608, 65280, 65535, 8388608},  // nothing to correct
        {0, 65535, 0, 65280, 65535, 1},
        {255, 65535, 255, 65280, 65535, 1},
        {65280, 8388608, 8388608, 65280, 65280, 1},      // the lower read-out turns green
        {255, 0, 255, 65280, 65280, 1},                   // compared with the background already 0
        {1, 65535, 0, 1, 65535, 1},                       // once only: ends equal to the background
        {65280, 65535, 0, 65280, 65535, 1},               // black is never used
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.digit1 << ", " << c.digit2 << ", " << c.back);
        TSettings s;
        s.ColorDigit1 = c.digit1;
        s.ColorDigit2 = c.digit2;
        s.ColorBack = c.back;
        ApplyColorRules(s);
        EXPECT_EQ(s.ColorDigit1, c.wantDigit1);
        EXPECT_EQ(s.ColorDigit2, c.wantDigit2);
        EXPECT_EQ(s.ColorBack, c.wantBack);
    }
}

TEST(SettingsRules, ProbeFailureMessageNamesTheKey)
{
    EXPECT_EQ(ProbeFailureMessage(kProgramKey),
              "Ostrevant is attempting to save your settings in the registry under the key "
              "HKEY_CURRENT_USER\\Software\\Velmora Corporation\\Pendrel.  Perhaps an anti-virus program is "
              "disallowing legitimate use of the windows registry?");
}

}  // namespace

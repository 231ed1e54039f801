#include "framework/core/Names.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

// FoldName gives the keys of the maps by name, so it must agree with
// SameName on every pair.
TEST(Names, AsciiLettersAloneCompareWithoutCase)
{
    struct Case {
        std::string_view a, b;
        bool same;
    };
    const Case cases[] = {
        {"LCD1", "lcd1", true},
        {"TfrmMainTimer", "TFRMMAINTIMER", true},
        {"_Tag_9", "_tAG_9", true},
        {"", "", true},
        {"LCD1", "LCD2", false},
        {"Tag", "Tags", false},
        {"@", "`", false},                // one bit apart like 'A' and 'a'
        {"[", "{", false},
        {"\xC3\x89", "\xC3\xA9", false},  // É and é: not letters of ASCII
        {"\xC3", "\xE3", false},          // Ã and ã as single bytes of Latin-1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + std::string(c.b));
        EXPECT_EQ(SameName(c.a, c.b), c.same);
        EXPECT_EQ(FoldName(c.a) == FoldName(c.b), c.same);
    }
    EXPECT_EQ(FoldName("TfrmMain_9@[\xC3\x89"), "tfrmmain_9@[\xC3\x89");
}

}  // namespace

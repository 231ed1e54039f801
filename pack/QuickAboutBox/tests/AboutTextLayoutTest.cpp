#include "pack/QuickAboutBox/AboutTextLayout.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// 10 pixels a character, 20 in bold.
int Measure(const TMarkupRun& run, std::string_view text)
{
    int chars = 0;
    for (char c : text)
        chars += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return chars * (run.Bold ? 20 : 10);
}

// The lines as "text@x" pieces joined by "|", one line after another
// joined by "/".
std::string Describe(const TMarkup& markup, const TTextLayout& layout)
{
    std::string out;
    int line = 0;
    bool first = true;
    for (const TPlacedPiece& p : layout.Pieces) {
        for (; line < p.Line; ++line, first = true)
            out += '/';
        if (!first)
            out += '|';
        first = false;
        out += markup.Runs[static_cast<std::size_t>(p.Run)].Text.substr(p.Begin, p.Length) + '@' + std::to_string(p.X);
    }
    for (; line + 1 < layout.LineCount; ++line)
        out += '/';
    return out;
}

TEST(AboutTextLayout, LinesInAWidth)
{
    const struct {
        const char* markup;
        int width;
        const char* lines;
        int lineCount;
    } cases[] = {
        {"", 100, "", 0},
        {"one two", 100, "one two@0", 1},
        {"one two three", 75, "one two@0/three@0", 2},
        {"one two three", 130, "one two three@0", 1},
        {"one  two", 45, "one@0/two@0", 2},                          // blanks at a line's end take no room
        {"  indented", 100, "indented@0", 1},                        // nor at its start
        {"a\nb", 100, "a@0/b@0", 2},
        {"a\n", 100, "a@0/", 2},
        {"\n\n", 100, "//", 3},
        {"ab[b]cd[/b] ef", 70, "ab@0|cd@20/ef@0", 2},                // a word spans runs
        {"ab[b]cd[/b] ef", 90, "ab@0|cd@20| ef@60", 1},
        {"abcdefgh", 35, "abc@0/def@0/gh@0", 3},                     // too wide: broken
        {"x abcdefgh", 35, "x@0/abc@0/def@0/gh@0", 4},
        {"abc", 0, "a@0/b@0/c@0", 3},                                // at least one a line
        {"\xC3\xA4\xC3\xB6\xC3\xBC", 25, "\xC3\xA4\xC3\xB6@0/\xC3\xBC@0", 2},  // whole characters
        {"go [url=https://a.example]to the site[/url]", 200, "go @0|to the site@30", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.markup << "\" in " << c.width);
        const TMarkup m = ParseMarkup(c.markup);
        const TTextLayout layout = LayoutMarkup(m, c.width, Measure);
        EXPECT_EQ(Describe(m, layout), c.lines);
        EXPECT_EQ(layout.LineCount, c.lineCount);
    }
}

TEST(AboutTextLayout, PiecesCarryTheirWidthAndLine)
{
    const TMarkup m = ParseMarkup("ab [b]cd[/b]\nef");
    const TTextLayout layout = LayoutMarkup(m, 100, Measure);
    ASSERT_EQ(layout.Pieces.size(), 3u);
    EXPECT_EQ(layout.Pieces[0].Width, 30);  // "ab "
    EXPECT_EQ(layout.Pieces[1].Run, 1);
    EXPECT_EQ(layout.Pieces[1].Width, 40);
    EXPECT_EQ(layout.Pieces[2].Line, 1);
    EXPECT_EQ(layout.Pieces[2].Begin, 1u);  // after the line break
}

}  // namespace

/*
 * Checks the markup parser and its helpers against fixed inputs. The table kCases pairs a markup
 * text with the exact runs and links it must give, and MarkupCases runs one test for each entry.
 * Separate tests cover the plain text, the addresses that may be opened and the markup made from a
 * bare address. Failed comparisons print runs through PrintTo, which has to stand outside the
 * unnamed namespace to be found.
 */
#include "pack/QuickAboutBox/AboutMarkup.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

// Found by GoogleTest through the run's namespace, so not file-local.
void PrintTo(const TMarkupRun& r, std::ostream* os)
{
    *os << '{' << testing::PrintToString(r.Text) << (r.Bold ? " bold" : "") << (r.Italic ? " italic" : "")
        << " link " << r.Link << '}';
}

namespace {

// The braces fill text, bold, italic and link in that order; a link of -1 means the run belongs to
// none.
TMarkupRun Plain(std::string text) { return {std::move(text), false, false, -1}; }
TMarkupRun Bold(std::string text) { return {std::move(text), true, false, -1}; }
TMarkupRun Italic(std::string text) { return {std::move(text), false, true, -1}; }
TMarkupRun BoldItalic(std::string text) { return {std::move(text), true, true, -1}; }
// link is an index into the case's links, so the second link of a text is 1.
TMarkupRun Link(std::string text, int link, bool bold = false) { return {std::move(text), bold, false, link}; }

// Runs are compared as a whole list, so how the text is split counts too: "[b]a[b]b[/b]c[/b]" must
// give one bold run "abc", not three.
struct TCase {
    const char* name;
    std::string markup;
    std::vector<TMarkupRun> runs;
    std::vector<std::string> links;
};

const TCase kCases[] = {
    {"empty", "", {}, {}},
    {"plain", "Pendrel times two events", {Plain("Pendrel times two events")}, {}},
    {"bold", "a [b]bold[/b] c", {Plain("a "), Bold("bold"), Plain(" c")}, {}},
    {"italic inside bold", "[b]x[i]y[/i][/b]z", {Bold("x"), BoldItalic("y"), Plain("z")}, {}},
    {"tag names in any case", "[B]x[/b][I]y[/I]", {Bold("x"), Italic("y")}, {}},
    {"same tag nested", "[b]a[b]b[/b]c[/b]", {Bold("abc")}, {}},
    {"web link", "see [url=https://velmora.example/pendrel]the site[/url].",
     {Plain("see "), Link("the site", 0), Plain(".")}, {"https://velmora.example/pendrel"}},
    {"mail link", "[mail=support@velmora.example]write to us[/mail]", {Link("write to us", 0)},
     {"mailto:support@velmora.example"}},
    {"link without text shows its address", "[url=https://velmora.example][/url]",
     {Link("https://velmora.example", 0)}, {"https://velmora.example"}},
    {"mail without text shows the bare address", "[mail=a@b.example][b][/b][/mail]", {Link("a@b.example", 0)},
     {"mailto:a@b.example"}},
    {"bold inside a link", "[url=https://a.example]go [b]now[/b][/url]", {Link("go ", 0), Link("now", 0, true)},
     {"https://a.example"}},
    {"two links", "[url=https://a.example]a[/url] [mail=x@y.example]b[/mail]",
     {Link("a", 0), Plain(" "), Link("b", 1)}, {"https://a.example", "mailto:x@y.example"}},
    {"http is no link", "[url=http://velmora.example]site[/url]", {Plain("site")}, {}},
    {"a file is no link", "[url=file:///C:/x.exe]run[/url]", {Plain("run")}, {}},
    {"an address with a blank is no link", "[url=https://a .example]x[/url]", {Plain("x")}, {}},
    {"a link inside a link is text", "[url=https://a.example]x[url=https://b.example]y[/url][/url]",
     {Link("x[url=https://b.example]y", 0), Plain("[/url]")}, {"https://a.example"}},
    {"unknown tags", "[x]y[/x] [br]", {Plain("[x]y[/x] [br]")}, {}},
    {"url without address", "[url]https://a.example[/url]", {Plain("[url]https://a.example[/url]")}, {}},
    {"url with an empty address", "[url=]x[/url]", {Plain("[url=]x[/url]")}, {}},
    {"unclosed tag", "[b]bold", {Plain("[b]bold")}, {}},
    {"unclosed link", "[url=https://a.example]x", {Plain("[url=https://a.example]x")}, {}},
    {"closing tag alone", "bold[/b] and [/url]", {Plain("bold[/b] and [/url]")}, {}},
    {"crossed tags: the outer one is text", "[b][i]x[/b][/i]", {Plain("[b]"), Italic("x[/b]")}, {}},
    {"literal brackets", "[[b]] and a] [[", {Plain("[b]] and a] [")}, {}},
    {"brackets that open no tag", "[ [b [", {Plain("[ [b [")}, {}},
    {"a bracket inside a tag is text", "[b [b]x[/b]", {Plain("[b "), Bold("x")}, {}},
    {"a line break inside a tag is text", "[url=https://a\n.example]x[/url]",
     {Plain("[url=https://a\n.example]x[/url]")}, {}},
    {"line breaks kept, returns dropped, tabs and controls blank", "a\r\nb\tc\x01", {Plain("a\nb c ")}, {}},
    {"only tags", "[b][/b][i][/i]", {}, {}},
};

class MarkupCases : public testing::TestWithParam<TCase> {};

// EXPECT rather than ASSERT, so a case with wrong runs still reports its links.
TEST_P(MarkupCases, Parse)
{
    const TCase& c = GetParam();
    const TMarkup m = ParseMarkup(c.markup);
    EXPECT_EQ(m.Runs, c.runs);
    EXPECT_EQ(m.Links, c.links);
}

// GoogleTest takes only letters, digits and underscores in a test name, so "web link" becomes
// "web_link". Two names that differ only in punctuation would become the same, and duplicates are
// refused.
INSTANTIATE_TEST_SUITE_P(Markup, MarkupCases, testing::ValuesIn(kCases), [](const auto& info) {
    std::string name;
    // The cast matters because isalnum is undefined for a negative char.
    for (const char* p = info.param.name; *p; ++p)
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
});

TEST(Markup, PlainTextIsTheTextAsItReads)
{
    // Tags vanish, the link reads as its text and not its address, and "[[1]" reads as "[1]".
    EXPECT_EQ(ParseMarkup("[b]Pendrel[/b] by [url=https://v.example]Velmora[/url] [[1]").PlainText(),
              "Pendrel by Velmora [1]");
}

TEST(Markup, OpenableAddresses)
{
    // The scheme matches in any case, but something must follow it, and "https:" needs its two
    // slashes. A blank at the front or inside, a quote or the control character 0x7F makes the
    // whole address unfit.
    const struct {
        const char* address;
        bool openable;
    } cases[] = {
        {"https://velmora.example", true}, {"HTTPS://VELMORA.EXAMPLE", true}, {"mailto:a@b.example", true},
        {"MailTo:a@b.example", true},      {"https://", false},               {"mailto:", false},
        {"http://velmora.example", false}, {"https:velmora.example", false},  {"ftp://velmora.example", false},
        {"file:///C:/x.exe", false},       {"C:\\Windows\\notepad.exe", false}, {"javascript:alert(1)", false},
        {" https://a.example", false},     {"https://a.example b", false},    {"https://a.example\"", false},
        {"https://a\x7f", false},          {"", false},
    };
    // The address is added to the message, since all the cases share this one expectation.
    for (const auto& c : cases)
        EXPECT_EQ(IsOpenableAddress(c.address), c.openable) << c.address;
}

TEST(Markup, LinkMarkupIsALinkOnlyForAnOpenableAddress)
{
    // The first argument is the text shown and the second the address it opens, here with the
    // "mailto:" that the text leaves out.
    const TMarkup mail = LinkMarkup("support@velmora.example", "mailto:support@velmora.example");
    EXPECT_EQ(mail.Runs, std::vector<TMarkupRun>{Link("support@velmora.example", 0)});
    EXPECT_EQ(mail.Links, std::vector<std::string>{"mailto:support@velmora.example"});

    // An address that may not be opened still shows, as a plain run with no entry in Links.
    const TMarkup http = LinkMarkup("http://velmora.example", "http://velmora.example");
    EXPECT_EQ(http.Runs, std::vector<TMarkupRun>{Plain("http://velmora.example")});
    EXPECT_TRUE(http.Links.empty());

    // Without text there is nothing to click, so even an openable address leaves neither a run nor
    // a link.
    EXPECT_TRUE(LinkMarkup("", "https://velmora.example").Empty());
    EXPECT_TRUE(LinkMarkup("", "https://velmora.example").Links.empty());
}

}  // namespace

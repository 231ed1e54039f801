/*
 * Checks ReadLayout by giving it small sources and comparing the tree, the single value or the
 * error that comes back. Tests of one value go through ReadValue, which wraps it in a root block,
 * while the tree, line and error tests pass whole sources. The tables run each row under
 * SCOPED_TRACE, so a failure shows the source behind it. Error rows check line, source name, block
 * path and a part of the message one by one, and the last test compares one message in full.
 */
#include "framework/core/LayoutReader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

using Kind = TLayoutValue::Kind;

// One property of the root block, read from "Root r { <text> }".
TLayoutValue ReadValue(const std::string& value)
{
    const TLayoutNode root = ReadLayout("TRoot r { P = " + value + " }", "t");
    EXPECT_EQ(root.properties.size(), 1u);
    // The size check above does not end the test when it fails, so at() is used: with no property
    // it throws instead of reading outside the vector.
    return root.properties.at(0).value;
}

TEST(LayoutReader, ReadsTheTreeWithItsLines)
{
    const TLayoutNode root = ReadLayout(
        "// a form\n"
        "TTestForm frmTest {\n"
        "  Caption = \"Test\"\n"
        "  Font.Color = clNavy\n"
        "  OnCreate = FormCreate\n"
        "  TPanel pnlTop {\n"
        "    Anchors = [akLeft, akTop]\n"
        "    TSpeedButton btStart {\n"
        "      Glyph = image \"BTSTART\"\n"
        "    }\n"
        "  }\n"
        "  TTimer Timer1 { Enabled = FALSE Interval = 1000 }\n"
        "}\n",
        "t");

    EXPECT_EQ(root.className, "TTestForm");
    EXPECT_EQ(root.name, "frmTest");
    EXPECT_EQ(root.line, 2);
    // Sizes are asserted before an index is used, so a list that came out short ends the test
    // instead of being read past its end.
    ASSERT_EQ(root.properties.size(), 3u);
    EXPECT_EQ(root.properties[0].Name(), "Caption");
    EXPECT_EQ(root.properties[0].value.kind, Kind::Text);
    EXPECT_EQ(root.properties[0].value.text, "Test");
    // A dotted name stays one property of the root with its parts in order; it opens no block of
    // its own.
    EXPECT_EQ(root.properties[1].path, (std::vector<std::string>{"Font", "Color"}));
    EXPECT_EQ(root.properties[1].line, 4);
    EXPECT_EQ(root.properties[1].value.kind, Kind::Identifier);
    EXPECT_EQ(root.properties[1].value.text, "clNavy");
    EXPECT_EQ(root.properties[2].value.text, "FormCreate");

    ASSERT_EQ(root.children.size(), 2u);
    const TLayoutNode& panel = root.children[0];
    EXPECT_EQ(panel.className, "TPanel");
    EXPECT_EQ(panel.line, 6);
    ASSERT_EQ(panel.properties.size(), 1u);
    EXPECT_EQ(panel.properties[0].value.kind, Kind::Set);
    EXPECT_EQ(panel.properties[0].value.items, (std::vector<std::string>{"akLeft", "akTop"}));
    ASSERT_EQ(panel.children.size(), 1u);
    const TLayoutValue& glyph = panel.children[0].properties.at(0).value;
    EXPECT_EQ(glyph.kind, Kind::Image);
    EXPECT_EQ(glyph.text, "BTSTART");
    EXPECT_EQ(glyph.line, 9);

    // The timer's two properties share a line with nothing but a blank between them, so neither a
    // line break nor a separator is needed. FALSE in capitals is still a Boolean.
    const TLayoutNode& timer = root.children[1];
    EXPECT_EQ(timer.line, 12);
    ASSERT_EQ(timer.properties.size(), 2u);
    EXPECT_EQ(timer.properties[0].value.kind, Kind::Boolean);
    EXPECT_FALSE(timer.properties[0].value.boolean);
    EXPECT_EQ(timer.properties[1].value.integer, 1000);
}

TEST(LayoutReader, Integers)
{
    struct Case {
        const char* text;
        std::int64_t value;
        bool hex;
    };
    // A "$" starts a hexadecimal number and a minus goes before it, so "-$10" is -16. The flag is
    // kept beside the value because a property setter treats the two notations differently. The
    // last two rows are the limits: 9223372036854775808 is accepted only with its minus, and the
    // error table has it without one.
    const Case cases[] = {
        {"0", 0, false},
        {"421", 421, false},
        {"-4", -4, false},
        {"$800000", 0x800000, true},
        {"$ff00000f", 0xFF00000F, true},
        {"-$10", -16, true},
        {"9223372036854775807", std::numeric_limits<std::int64_t>::max(), false},
        {"-9223372036854775808", std::numeric_limits<std::int64_t>::min(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const TLayoutValue v = ReadValue(c.text);
        EXPECT_EQ(v.kind, Kind::Integer);
        EXPECT_EQ(v.integer, c.value);
        EXPECT_EQ(v.hexadecimal, c.hex);
    }
}

TEST(LayoutReader, TextsAndEscapes)
{
    struct Case {
        const char* text;
        const char* value;
    };
    const Case cases[] = {
        {R"("")", ""},
        {R"("Pendrel - times 2")", "Pendrel - times 2"},
        {R"("say \"hi\"")", "say \"hi\""},
        {R"("a\\b")", "a\\b"},
        {R"("tab\there\nnext")", "tab\there\nnext"},
        {R"("\u{263A}")", "\xE2\x98\xBA"},
        {R"("\u{1F600}\u{e9}")", "\xF0\x9F\x98\x80\xC3\xA9"},
        {"\"caf\xC3\xA9\"", "caf\xC3\xA9"},  // raw UTF-8
        {R"("// not a comment")", "// not a comment"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const TLayoutValue v = ReadValue(c.text);
        EXPECT_EQ(v.kind, Kind::Text);
        EXPECT_EQ(v.text, c.value);
    }
}

TEST(LayoutReader, NamesBooleansAndSets)
{
    EXPECT_TRUE(ReadValue("True").boolean);
    EXPECT_EQ(ReadValue("True").kind, Kind::Boolean);
    EXPECT_FALSE(ReadValue("false").boolean);
    EXPECT_EQ(ReadValue("bsSizeToolWin").kind, Kind::Identifier);
    // "image" is an image only before a text.
    EXPECT_EQ(ReadValue("image").kind, Kind::Identifier);
    // Empty brackets are a value in their own right, a Set without items, whereas a missing value
    // is an error.
    EXPECT_EQ(ReadValue("[]").kind, Kind::Set);
    EXPECT_TRUE(ReadValue("[]").items.empty());
    EXPECT_EQ(ReadValue("[ seBefore ]").items, (std::vector<std::string>{"seBefore"}));
}

TEST(LayoutReader, CountsLinesAcrossCrLfCommentsAndBom)
{
    const TLayoutNode root = ReadLayout("\xEF\xBB\xBF// one\r\n\r\nTRoot r {   // three\r\n  A = 1\r\n}", "t");
    EXPECT_EQ(root.line, 3);
    EXPECT_EQ(root.properties.at(0).line, 4);
}

TEST(LayoutReader, ErrorsNameTheLineAndTheBlock)
{
    struct Case {
        std::string text;
        int line;
        std::string path;
        const char* what;  // part of the message
    };
    std::string deep, deepPath;
    for (int i = 0; i <= kMaxLayoutDepth; ++i) {
        deep += "TA a" + std::to_string(i) + " {\n";
        if (i < kMaxLayoutDepth)
            deepPath += (i ? ".a" : "a") + std::to_string(i);
    }
    // The line is that of the token that did not fit, so "A =" followed by "}" on the next line
    // reports the line of the brace; a text left open reports the line of its opening quote. The
    // path names the blocks open at that point: a block counts as soon as its name is read, even
    // before its "{", and no longer once it is closed.
    const Case cases[] = {
        {"", 1, "", "expected a class name"},
        {"TRoot r {\n  A = 1\n", 3, "r", "expected a property, a component or '}'"},
        {"TRoot {\n}", 1, "", "expected the component's name"},
        {"TRoot r\n A = 1 }", 2, "r", "expected '{'"},
        {"TRoot r {\n A 1 }", 2, "r", "expected '=' after A"},
        {"TRoot r {\n A =\n}", 3, "r", "expected a value for A"},
        {"TRoot r {\n Font. = 1 }", 2, "r", "expected a property name after '.'"},
        {"TRoot r {\n A = [x y] }", 2, "r", "expected ',' or ']'"},
        {"TRoot r {\n A = [x,] }", 2, "r", "expected a name in the set"},
        {"TRoot r {\n TC c {\n  B = #\n }\n}", 3, "r.c", "unexpected character (byte $23)"},
        {"TRoot r {\n A = \"open\n}", 2, "r", "text without its closing quote"},
        {"TRoot r {\n A = \"\\q\" }", 2, "r", "unknown escape \\q"},
        {"TRoot r {\n A = \"\\u{D800}\" }", 2, "r", "not a character"},
        {"TRoot r {\n A = \"\\u{110000}\" }", 2, "r", "not a character"},
        {"TRoot r {\n A = \"\\u{}\" }", 2, "r", "malformed \\u"},
        {"TRoot r {\n A = \"\xC0\xAF\" }", 2, "r", "not valid UTF-8"},  // overlong '/'
        {"TRoot r {\n A = \"\xED\xA0\x80\" }", 2, "r", "not valid UTF-8"},  // surrogate
        {"TRoot r {\n A = \"a\tb\" }", 2, "r", "control character"},
        {"TRoot r {\n A = 9223372036854775808 }", 2, "r", "number out of range"},
        {"TRoot r {\n A = $10000000000000000 }", 2, "r", "number out of range"},
        {"TRoot r {\n A = 12ab }", 2, "r", "malformed number"},
        {"TRoot r {\n A = - }", 2, "r", "malformed number"},
        {"TRoot r {\n A = image \"\" }", 2, "r", "image without a resource name"},
        {"TRoot r {\n TC c { }\n A = 1 }", 3, "r", "property A after a child component"},
        {"TRoot r {\n Font.Color = 1\n font.COLOR = 2 }", 3, "r", "property font.COLOR given twice"},
        {"TRoot r { }\nTRoot s { }", 2, "r", "after the end of the layout"},
        {"TRoot r {\n A.B.C.D.E.F.G.H.I = 1 }", 2, "r", "more than 8 parts"},
        {"TRoot r {\n " + std::string(kMaxNameLength + 1, 'n') + " = 1 }", 2, "r", "name longer than"},
        {deep, kMaxLayoutDepth + 1, deepPath, "nested more than"},
        {std::string(kMaxLayoutSize + 1, ' '), 1, "", "larger than"},
    };
    for (const Case& c : cases) {
        // The trace is cut because the last row's source is longer than kMaxLayoutSize and would
        // flood the output.
        SCOPED_TRACE(c.text.substr(0, 80));
        try {
            ReadLayout(c.text, "Test.layout");
            // Reached only when ReadLayout returns. ADD_FAILURE records that and lets the
            // remaining rows run, where FAIL would leave the test.
            ADD_FAILURE() << "no error";
        } catch (const ELayoutError& e) {
            EXPECT_EQ(e.Line(), c.line);
            EXPECT_EQ(e.Source(), "Test.layout");
            EXPECT_NE(e.What().find(c.what), std::string::npos) << e.What();
            EXPECT_EQ(e.Path(), c.path);
        }
    }
}

TEST(LayoutReader, MessageCarriesSourceLineAndPath)
{
    try {
        ReadLayout("TRoot frmTest {\n  TPanel pnlTop {\n    A 1\n  }\n}", "TestForm.layout");
        FAIL() << "no error";
    } catch (const ELayoutError& e) {
        EXPECT_EQ(e.Message(), "TestForm.layout(3): frmTest.pnlTop: expected '=' after A, found a number");
    }
}

}  // namespace

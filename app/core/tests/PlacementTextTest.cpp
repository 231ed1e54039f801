#include "app/core/PlacementText.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <ostream>
#include <string>

namespace {

using Fields = std::array<std::int32_t, 10>;

// The defaults of a placement record's fields: the show state 1, all else 0.
constexpr Fields kDefaults = {0, 1, 0, 0, 0, 0, 0, 0, 0, 0};

Fields ReadFields(std::string text, std::string_view delimiter)
{
    Fields out{};
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = ReadNextNumber(text, kDefaults[i], delimiter);
    return out;
}

struct ReadCase {
    const char* what;
    std::string text;
    std::string delimiter;
    Fields expected;
};

void PrintTo(const ReadCase& c, std::ostream* os)
{
    *os << c.what;
}

class ReadFieldsTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadFieldsTest, GivesEachFieldItsNumberOrDefault)
{
    EXPECT_EQ(ReadFields(GetParam().text, GetParam().delimiter), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    PlacementText, ReadFieldsTest,
    ::testing::Values(
        ReadCase{"Example", "0 1 0 0 0 0 421 164 1112 716 ", " ", {0, 1, 0, 0, 0, 0, 421, 164, 1112, 716}},
        ReadCase{"Empty", "", " ", kDefaults},
        ReadCase{"NoFinalDelimiter", "0 3 -1 -1 -8 -8 10 20 300 400", " ", {0, 3, -1, -1, -8, -8, 10, 20, 300, 400}},
        ReadCase{"FewWithoutFinalDelimiterRepeatTheLast", "2 3 7", " ", {2, 3, 7, 7, 7, 7, 7, 7, 7, 7}},
        ReadCase{"FewWithFinalDelimiterTakeDefaults", "2 3 7 ", " ", {2, 3, 7, 0, 0, 0, 0, 0, 0, 0}},
        ReadCase{"TwoDelimitersInARow", "2  5 6 7 8 9 10 11 12 ", " ", {2, 1, 5, 6, 7, 8, 9, 10, 11, 12}},
        ReadCase{"OnlyDelimiters", std::string(5000, ' '), " ", kDefaults},
        ReadCase{"NegativeCoordinates", "0 1 -32000 -32000 -1 -1 -1200 -40 -700 300 ", " ",
                 {0, 1, -32000, -32000, -1, -1, -1200, -40, -700, 300}},
        ReadCase{"PastThirtyTwoBits", "4294967296 2147483648 2147483647 -2147483648 -2147483649 ", " ",
                 {0, 1, 2147483647, -2147483647 - 1, 0, 0, 0, 0, 0, 0}},
        ReadCase{"TokensConvertAsWholeNumbers", " 5 $10 0x1F 1a 1.5 ", " ", {0, 5, 16, 31, 0, 0, 0, 0, 0, 0}},
        ReadCase{"EmbeddedZero", std::string("3\0 4 5 ", 7), " ", {0, 4, 5, 0, 0, 0, 0, 0, 0, 0}},
        ReadCase{"LongerDelimiter", "1, 2, 3, -4, ", ", ", {1, 2, 3, -4, 0, 0, 0, 0, 0, 0}},
        // An empty delimiter never occurs: each field reads the whole text.
        ReadCase{"EmptyDelimiterOneNumber", "12", "", {12, 12, 12, 12, 12, 12, 12, 12, 12, 12}},
        ReadCase{"EmptyDelimiterNoNumber", "0 1 0 0 0 0 421 164 1112 716 ", "", kDefaults}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.what); });

TEST(PlacementText, NoDelimiterLeavesTheTextAsItIs)
{
    std::string text = "716";
    EXPECT_EQ(ReadNextNumber(text, 0, " "), 716);
    EXPECT_EQ(text, "716");
}

TEST(PlacementText, RestIsCutTo255Characters)
{
    std::string text = "1 " + std::string(300, '2');
    EXPECT_EQ(ReadNextNumber(text, 0, " "), 1);
    EXPECT_EQ(text, std::string(255, '2'));

    // Characters, not bytes: U+00E9 takes two bytes in UTF-8.
    std::string wide = "1 ";
    for (int i = 0; i < 300; ++i)
        wide += "\xC3\xA9";
    ReadNextNumber(wide, 0, " ");
    EXPECT_EQ(wide.size(), 2 * 255u);

    // Stray continuation bytes still count, so the rest stays small.
    std::string stray = "1 " + std::string(5000, '\x80');
    ReadNextNumber(stray, 0, " ");
    EXPECT_LE(stray.size(), 4 * 255u);
}

TEST(PlacementText, ThousandsOfNumbersReadOnlyTheFirstTen)
{
    std::string text;
    for (int i = 0; i < 3000; ++i)
        text += std::to_string(i) + " ";
    EXPECT_EQ(ReadFields(text, " "), (Fields{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST(PlacementText, AddAppendsDecimalAndDelimiter)
{
    const Fields example = {0, 1, 0, 0, 0, 0, 421, 164, 1112, 716};
    std::string text;
    for (std::int32_t n : example)
        text = AddPlacementNumber(text, n, " ");
    EXPECT_EQ(text, "0 1 0 0 0 0 421 164 1112 716 ");
    EXPECT_EQ(text.size(), 29u);

    EXPECT_EQ(AddPlacementNumber("a", -2147483647 - 1, ";"), "a-2147483648;");
    EXPECT_EQ(AddPlacementNumber("", -5, ""), "-5");
}

TEST(PlacementText, WrittenFieldsReadBack)
{
    const Fields extremes = {3, 2, -32000, -32000, -2147483647 - 1, 2147483647, -1, -1, 0, 0};
    for (std::string_view delimiter : {" ", ";", "<>"}) {
        std::string text;
        for (std::int32_t n : extremes)
            text = AddPlacementNumber(text, n, delimiter);
        EXPECT_EQ(ReadFields(text, delimiter), extremes) << "delimiter \"" << delimiter << "\"";
    }
}

}  // namespace

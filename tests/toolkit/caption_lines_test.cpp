/*
 * Checks how caption text and running text are broken into lines. Both functions under test take
 * the text, the width or widths, and a function that measures a line; the tests pass one that
 * counts bytes, so expected breaks can be worked out by hand without a font. Two tables of cases
 * feed two parameterized tests, one for wrapWords and one for wrapParagraph, and each case
 * compares the complete list of lines.
 */
#include "toolkit/caption_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One unit of width per byte: the breaks fall where the text's lengths put them.
int byteWidth(const std::string& line) {
    return static_cast<int>(line.size());
}

// The name becomes part of the test's name, so it must be unique in its table and use only
// letters, digits and underscores.
struct WrapCase {
    const char* name;
    const char* text;
    int width;
    std::vector<std::string> lines;
};

// GoogleTest finds this by the argument's type and prints the case's name instead of a dump of its
// bytes.
void PrintTo(const WrapCase& c, std::ostream* os) {
    *os << c.name;
}

class WrapWords : public testing::TestWithParam<WrapCase> {};

TEST_P(WrapWords, BreaksAtSpacesWithinTheWidth) {
    const WrapCase& c = GetParam();
    EXPECT_EQ(wrapWords(c.text, c.width, byteWidth), c.lines);
}

// In the first colon case "her result is random:" is exactly 21 bytes and would fit, yet "random:"
// moves down to stay with "1.". A joined pair is not split even when too wide: "so: 12345" takes 9
// bytes at width 4.
INSTANTIATE_TEST_SUITE_P(
    Cases, WrapWords,
    testing::Values(
        WrapCase{"Empty", "", 10, {}},
        WrapCase{"FitsOnOneLine", "one two", 7, {"one two"}},
        WrapCase{"BreaksBeforeTheWordThatOverflows", "one two three", 8, {"one two", "three"}},
        WrapCase{"RunsOfSpacesBecomeOne", "  one   two  ", 20, {"one two"}},
        WrapCase{"AWordWiderThanTheLineStandsAlone", "a wonderful day", 5, {"a", "wonderful", "day"}},
        // "random:" would end the first line; it moves down with the value it introduces.
        WrapCase{"AColonStaysWithItsNumber", "her result is random: 1. She sends", 21,
                 {"her result is", "random: 1. She sends"}},
        WrapCase{"AColonStaysWithItsQuotation", "she sends \"10\" and Bob reads: \"10\".", 30,
                 {"she sends \"10\" and Bob", "reads: \"10\"."}},
        WrapCase{"AColonStaysWithItsSign", "detector 1 gives: + and", 17, {"detector 1", "gives: + and"}},
        WrapCase{"AColonBeforeWordsMayEndALine", "Next: the photons pass", 5, {"Next:", "the", "photons", "pass"}},
        WrapCase{"AColonAndValueWiderThanTheLineStandAlone", "so: 12345", 4, {"so: 12345"}}),
    [](const testing::TestParamInfo<WrapCase>& info) { return std::string(info.param.name); });

// Running text, line i no wider than widths[i] (the last holds for further lines).
struct ParagraphCase {
    const char* name;
    const char* text;
    // With {2, 5, 8} the fourth line, "gg", is again allowed 8.
    std::vector<int> widths;
    std::vector<std::string> lines;
};

void PrintTo(const ParagraphCase& c, std::ostream* os) {
    *os << c.name;
}

class WrapParagraph : public testing::TestWithParam<ParagraphCase> {};

TEST_P(WrapParagraph, BreaksRunningTextWithinTheWidths) {
    const ParagraphCase& c = GetParam();
    EXPECT_EQ(wrapParagraph(c.text, c.widths, byteWidth), c.lines);
}

// Unlike wrapWords, runs of spaces inside a line are kept and count towards its width: "one  two"
// fills all 8 bytes. In the closing mark case "en 1984" would fit in 8, but with " ;" it needs 9,
// so the number moves down with its mark.
INSTANTIATE_TEST_SUITE_P(
    Paragraphs, WrapParagraph,
    testing::Values(
        ParagraphCase{"BreaksBeforeTheWordThatOverflows", "one two three", {8}, {"one two", "three"}},
        ParagraphCase{"EachLineTakesItsWidthAndTheLastHoldsOn", "aa bb cc dd ee ff gg", {2, 5, 8},
                      {"aa", "bb cc", "dd ee ff", "gg"}},
        ParagraphCase{"KeepsTheSpacesWithinALine", "a state  is  made", {20}, {"a state  is  made"}},
        ParagraphCase{"DropsTheSpacesWhereALineBreaks", "  one  two   three ", {8}, {"one  two", "three"}},
        // "J." would end the first line, "S." the second.
        ParagraphCase{"InitialsStayWithTheName", "test follows J. S. Bell", {15}, {"test follows", "J. S. Bell"}},
        ParagraphCase{"ALoneDashKeepsItsNeighbours", "a |H> - |V>", {5}, {"a", "|H> - |V>"}},
        ParagraphCase{"AClosingMarkStaysWithTheWordBefore", "en 1984 ; le test", {8}, {"en", "1984 ;", "le test"}},
        ParagraphCase{"AColonStaysWithItsNumber", "her result is random: 1. She sends", {21},
                      {"her result is", "random: 1. She sends"}},
        ParagraphCase{"AJoinedGroupWiderThanTheLineStandsAlone", "see J. S. Bell now", {5},
                      {"see", "J. S. Bell", "now"}}),
    [](const testing::TestParamInfo<ParagraphCase>& info) { return std::string(info.param.name); });

} // namespace

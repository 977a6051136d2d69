/*
 * Runs BreakLines over a table of texts and line lengths, compares the broken text and the number
 * of breaks counted in it, and checks the cap on the text's length.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/gui/Font/LineBreak.h"

namespace gui_test {
namespace {

using Tamber::GUI::BreakLines;
using Tamber::GUI::CountBreaks;

// `breaks` also counts the breaks the text came with: "one\ntwo three" at 5 gives 2, one kept and
// one put in.
struct BreakCase {
    const wchar_t* text;
    int maxPerLine;
    const wchar_t* lines;
    int breaks;
};

class LineBreakTest : public ::testing::TestWithParam<BreakCase> {};

// A break replaces a character, so the length stays the same: "hello world foo bar" at 10 turns
// two of its three spaces into breaks, as "world foo" fits with nine characters.
TEST_P(LineBreakTest, BreaksAtTheLastSpaceOrCutsTheWord) {
    const BreakCase& c = GetParam();
    const std::wstring lines = BreakLines(c.text, c.maxPerLine);
    EXPECT_EQ(lines, c.lines);
    EXPECT_EQ(CountBreaks(lines), c.breaks);
}

INSTANTIATE_TEST_SUITE_P(Cases, LineBreakTest,
                         ::testing::Values(BreakCase{L"hello world foo bar", 10, L"hello\nworld foo\nbar", 2},
                                           // A word longer than a line: the fourth, seventh and tenth letters
                                           // become the breaks.
                                           BreakCase{L"ABCDEFGHIJKL", 4, L"ABC\nEF\nHI\nKL", 3},
                                           BreakCase{L"one\ntwo three", 5, L"one\ntwo\nthree", 2},
                                           BreakCase{L"short", 20, L"short", 0},
                                           // A line length below 1 is taken as 1 rather than writing before
                                           // the text.
                                           BreakCase{L"ab cd", 0, L"\nb\ncd", 2},
                                           BreakCase{L"ab cd", -3, L"\nb\ncd", 2},
                                           BreakCase{L"ab cd", 1, L"\nb\ncd", 2}));

TEST(LineBreakLimitTest, OnlyTheFirst2048CharactersAreBroken) {
    // The line length exceeds the text, so no break is due and the size shows the cut alone.
    const std::wstring text(3000, L'x');
    EXPECT_EQ(BreakLines(text, 5000).size(), 2048u);
}

}  // namespace
}  // namespace gui_test

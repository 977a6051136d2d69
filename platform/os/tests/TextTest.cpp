/*
 * Pins down the text helpers: UTF-8 conversion, ASCII case folding, word splitting and the line
 * walker built for word files. The walker's test records what its callback is given, which shows
 * both the lines that are skipped and the numbers the others carry.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/os/Text.h"

TEST(Text, Utf8RoundTripsWideText) {
    // Beyond ASCII, the three characters take two, three and four bytes in UTF-8, so each
    // multi-byte length is covered.
    const std::wstring text = L"Level 1 \u00e9\u4e2d\U0001F600";
    EXPECT_EQ(platform::os::FromUtf8(platform::os::ToUtf8(text)), text);
    EXPECT_EQ(platform::os::ToUtf8(L"\u00e9"), "\xC3\xA9");
}

TEST(Text, BrokenUtf8DecodesToReplacementCharacters) {
    // C3 opens a two-byte sequence that the end of the text cuts off.
    EXPECT_EQ(platform::os::FromUtf8("a\xC3"), L"a\uFFFD");
    // The literal is split because a hex escape would otherwise take the "b" as another digit.
    EXPECT_EQ(platform::os::FromUtf8("\xFF"
                                     "b"),
              L"\uFFFDb");
}

TEST(Text, CaseFoldingTouchesOnlyAsciiLetters) {
    // "[" directly follows "Z" in ASCII, which tests the upper end of the folded range.
    EXPECT_EQ(platform::os::AsciiLower(L"AbC\u00C9Z["), L"abc\u00C9z[");
    EXPECT_TRUE(platform::os::EqualsIgnoringAsciiCase(L"Textures", L"TEXTURES"));
    EXPECT_FALSE(platform::os::EqualsIgnoringAsciiCase(L"Texture", L"Textures"));
}

TEST(Text, WordsAreRunsBetweenSpacesTabsAndCarriageReturns) {
    using Words = std::vector<std::string_view>;
    EXPECT_EQ(platform::os::SplitWords("  texture \tGrass.tga\r"), (Words{"texture", "Grass.tga"}));
    EXPECT_EQ(platform::os::SplitWords("one"), (Words{"one"}));
    EXPECT_TRUE(platform::os::SplitWords(" \t\r ").empty());
    EXPECT_TRUE(platform::os::SplitWords("").empty());
}

TEST(Text, WordLinesSkipCommentsAndBlankLinesAndCountEveryLine) {
    std::vector<std::pair<int, std::string>> seen;
    std::string error;
    const auto record = [&](const std::vector<std::string_view>& words, int line) {
        std::string joined;
        for (std::string_view word : words) {
            joined += std::string(word) + "|";
        }
        seen.emplace_back(line, joined);
        // Reading the first word needs no check, since lines without words are not handed over.
        return words[0] == "bad" ? std::string("a bad line") : std::string();
    };
    EXPECT_TRUE(platform::os::ReadWordLines("size 4 4\n\n# all comment\r\n  \ncolour 1 2 # the rest\nlast",
                                            "a.txt", record, error));
    EXPECT_EQ(seen,
              (std::vector<std::pair<int, std::string>>{{1, "size|4|4|"}, {5, "colour|1|2|"}, {6, "last|"}}));
    EXPECT_TRUE(error.empty());

    seen.clear();
    EXPECT_FALSE(platform::os::ReadWordLines("one\nbad two\nthree\n", "b.txt", record, error));
    EXPECT_EQ(error, "b.txt:2: a bad line");
    // The faulty line is recorded before its fault is returned, and "three" is never reached.
    EXPECT_EQ(seen.size(), 2u);
}

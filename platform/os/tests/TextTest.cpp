#include <gtest/gtest.h>

#include "platform/os/Text.h"

TEST(Text, Utf8RoundTripsWideText) {
    const std::wstring text = L"Level 1 \u00e9\u4e2d\U0001F600";
    EXPECT_EQ(platform::os::FromUtf8(platform::os::ToUtf8(text)), text);
    EXPECT_EQ(platform::os::ToUtf8(L"\u00e9"), "\xC3\xA9");
}

TEST(Text, BrokenUtf8DecodesToReplacementCharacters) {
    EXPECT_EQ(platform::os::FromUtf8("a\xC3"), L"a\uFFFD");
    EXPECT_EQ(platform::os::FromUtf8("\xFF"
                                     "b"),
              L"\uFFFDb");
}

TEST(Text, CaseFoldingTouchesOnlyAsciiLetters) {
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
